#pragma once

#include <string>

#include "config/array.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct FortressItem;
struct FortressLevelItem;
struct FortressSkillItem;
}  // namespace wk::Configs

namespace wk {

/// A level skill of the fortress at a level: icon, level, what it does, and the level that opens it.
class FortPanelSkillItem : public ListItem {
public:
    /// `showLv` below 1 shows the skill at the player's level of it. `justShowDesc` shows the text alone, without the
    /// level-up button or what opens the skill.
    void SetData(int skillId, int fort, int showLv, bool justShowDesc);

    /// Called with the skill and the world position of "tipPos" when the skill's icon is tapped; none by default.
    Delegate<int, Vec3> OnClickTip;

private:
    /// Binds the buttons once; the list gives each cell its owner's resources (the cell's Init).
    void OnInit() override;

    int fortSkillId = 0;
    int fortId = 0;
};

/// The fortress window; the fortress panel fills it.
class FortView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
};

/// The fortress in use: its level, wall hit points and damage reduction, what the next level adds, and the level-up.
class FortPanel : public UIPanel {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    /// The fortress in use becomes the one shown.
    void OnFortressUseChange();
    void RefreshAll();
    void RefreshSelection();
    void RefreshLevel(const Configs::FortressLevelItem& now);
    void RefreshCost(int level);
    void RefreshUnlockTip(const Configs::FortressItem& fort, int level);
    void OnBtnLvUp();
    void OnBtnUnlock();
    /// The neighbouring skin by id; one that is owned is put in use.
    void OnBtnMove(int step);

    void RefreshSkills();

    int curSelectFort = 0;
    int curUseFort = 0;
    bool btnCanClick = true;
    /// The level skills; the list keeps one cell a row (its itemsDic) and refills them as it scrolls.
    CellList<FortPanelSkillItem> mListView{this, "Win/Scroll View", "Item"};
};

/// A level skill now and at its next level, with the price of the next. It listens to nothing, so it has no
/// AddEventListener or RemoveEventListener steps.
class FortLvUpView : public UIWindowBase {
public:
    void RefreshAll();
    /// One [item, count] price on a text and an image; the fortress panel draws its prices the same way.
    void RefreshOneCost(const Configs::Array<int>& cost, const std::string& text, const std::string& image);
    void OnBtnLvUpClick();
    void SendLvUpReq();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    int fortSkillId = 0;
    /// The fortress whose panel opened it.
    int fortId = 0;
    int nowLv = 0;
    Child<FortPanelSkillItem> now_{this, "Win/ItemNow"};
    Child<FortPanelSkillItem> next_{this, "Win/ItemNext"};
};

}  // namespace wk

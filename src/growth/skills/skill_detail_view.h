#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/array.h"
#include "growth/skills/skill_preview_item.h"
#include "growth/skills/skill_ui_item.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct SkillBaseItem;
struct SkillLevelItem;
}  // namespace wk::Configs

namespace wk {

/// The value of one attribute by source (1 base, 2 levels, 3 equipment).
using AttriParts = std::map<int, float>;

/// One attribute of a skill: its value now and what the next level adds. A tap shows where the value comes from.
/// The skill, attribute and level (skillId, attriId, lv) are SetData's arguments: only the values are read later.
class SkillDetailAttriItem : public UIResBase {
public:
    void SetData(int skillId, int attriId, int lv);

    Delegate<const AttriParts&, Vec3> onClickCallBack;
    AttriParts values;

private:
    void OnInit() override;
};

/// A level of a skill that has something to tell, locked until the skill reaches it. Its link handler
/// (onClickLinks) comes with each fill, from the view that shows the cell.
class SkillDetailDescItem : public UIResBase {
public:
    void SetData(const Configs::SkillLevelItem& row, Delegate<const std::vector<std::string>&> onClickLinks);
};

/// One lobby skill: its attributes now and at the next level, its described levels, and its upgrade.
class SkillDetailView : public UIWindowBase {
public:
    /// Opens the preview of the battle skill that a text links to ("BattleSkillID|id"): the OnClickLinks of this view
    /// and of `SkillLvUpSuccessView`.
    static void ShowLinkedSkill(SkillPreviewItem& preview, const std::vector<std::string>& parts);

    void RefreshData();
    void RefreshAll();
    void RefreshCostUI();
    void RefreshOneCost(const char* image, const char* text, const Configs::Array<int>& cost);
    void OnSkillDetailAttriItemClick(const AttriParts& parts, Vec3 position);
    /// Any skill's level-up re-reads this one's data: the id is not compared.
    void OnUpgradeSkill(int skillId);
    void OnItemCountChange(int itemId, int count);
    /// Sends the request in every case (SendLvUpReq): the server decides.
    void OnBtnLvUpClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;

    void RefreshAttributes();
    void RefreshDescriptions();

    int skillId = 1;
    int nowLevel = 0;
    int maxLevel = 1;
    const Configs::SkillBaseItem* baseCfg = nullptr;
    const Configs::SkillLevelItem* levelCfg = nullptr;
    const Configs::SkillLevelItem* nextLevelCfg = nullptr;
    std::vector<Ref<SkillDetailAttriItem>> attriItems;
    /// Copies of the list's template, they go with the window: nothing empties them on destroy.
    std::vector<Ref<SkillDetailDescItem>> descItems;
    Child<SkillPreviewItem> preview_{this, "rectSkillPreview"};
};

/// A lobby skill has just gained a level by quick study.
class SkillLvUpSuccessView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    int skillId = 0;
    Child<SkillUIItem> item{this, "SkillUIItem"};
    Child<SkillPreviewItem> preview_{this, "rectSkillPreview"};
};

}  // namespace wk

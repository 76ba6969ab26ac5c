#pragma once

#include <optional>
#include <vector>

#include "battle/view/widgets/auto_pick_timer.h"
#include "battle/view/widgets/skill_card.h"
#include "core/analytics/ta_value.h"
#include "net/platform/platform_types.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The choice of one of three skills or upgrades. Its argument is called after the pick, and resumes the battle.
class BattleSkillOptionsPanel : public UIPanel {
public:
    static constexpr int kOptionsNum = 3;

private:
    /// A card, with the level that the pick leads to and the combinations that it is a step towards.
    class OptionItem : public SkillCard {
    public:
        /// Returns the number of combinations listed.
        int Show(const SkillOption& option, const Delegate<int>& onPreview);
        /// Puts the stars and combinations away; their cells wait for the next draw.
        void Clear();

    private:
        void ShowStars(SkillID skill);

        /// The stars under the starGroup, each painted in its tier's style: no starPrefabList is kept.
        CellList<> imgStarList{this, "StarsGroup"};
        /// Copies of the combineSkillPrefab, each a CombineBuffSkillItem.
        CellList<> CombineSkillList{this, "SkillCombineGroup"};
        Child<> imgNormalBg{this, "ImgBG/ImgNormal"};
        Child<> imgCombineSkillBg{this, "ImgBG/ImgCombineSkill"};
    };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;

    void ShowOptions();
    /// Puts away every card's stars and combinations, as a hide does.
    void ClearCards();
    /// An index that names no option picks nothing, and still ends the choice.
    void Pick(int index);
    void RefreshButtons();
    void OnVideoEnd(VideoAdResult result);
    Task<> BuyRefresh();
    void OnRefreshGranted();
    /// The draw's analytics, with the picked option's id in its place when there is one.
    TAProperties DrawProperties(std::optional<int> pickedId = {}) const;

    /// Copies of the card template, the _optionalPrefab.
    CellList<OptionItem> optionItems{this, "OptionsGroup"};
    /// The auto-pick switch, _toggleAutoSelectSkill, is the title bar's.
    Child<AutoPickTimer> _cdGroupObj{this, "CDGroup"};
    Child<> _bottomGroupTrans{this, "BottomGroup"};
    /// The bottom row's buttons, the _refreshSkillData (RefreshSkillData) of the panel.
    Child<> btnADRefresh{this, "BottomGroup/BtnADRefresh"};
    Child<> btnDiamondRefresh{this, "BottomGroup/BtnDiamondRefresh"};
    Child<> textDiamond{this, "BottomGroup/BtnDiamondRefresh/TextDiamond"};
    Child<> btnMonsterInfo{this, "BottomGroup/BtnMonsterInfo"};
    std::vector<SkillOption> _curOptions;
    Action _callBack;
    PlayVideoParam curVideoParam_;
    /// A second tap while the paid refresh is out would pay twice for one refresh.
    bool isBuyingRefresh_ = false;
};

}  // namespace wk

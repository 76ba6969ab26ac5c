#include "modes/backpack/battle_bag_select_skill_panel.h"

#include "battle/battle_round.h"
#include "battle/round/bag_round.h"
#include "battle/skills/skill_id.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "engine/ui/dropdown.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kRows = 35;
constexpr char kContent[] = "Scroll View/Viewport/Content";
const std::vector<std::string> kLevels = {"1", "2", "3", "4"};

/// How a skill shows in the list: its name (empty for one that has none) and its picture.
struct SkillLook {
    std::string name;
    std::string icon;
};

SkillLook LookOf(int skillId) {
    if (const auto* row = Configs::SkillBase().Find(skillId)) return {row->NameKey, row->Icon};
    if (skillId == ToInt(SkillID::BagCoinMaker)) return {"钱袋", "BackpackSyn/goods_coin_maker"};
    if (skillId == ToInt(SkillID::BagShieldMaker)) return {"护盾", "BackpackSyn/goods_shield"};
    return {};
}

}  // namespace

class BattleBagSelectSkillPanel::Item : public ViewItem {
public:
    /// `slot` is the row's number in the list, from 1.
    void Setup(const BagRound* round, int slot) {
        SetText("card/textSlot", ToText(slot));
        std::vector<std::string> names{"无"};
        ids_ = {0};
        icons_ = {""};
        for (const int id : round ? round->ItemSkillIds() : std::vector<int>()) {
            SkillLook look = LookOf(id);
            if (look.name.empty()) continue;
            names.push_back(std::move(look.name));
            ids_.push_back(id);
            icons_.push_back(std::move(look.icon));
        }
        skillDropDown = Get<Dropdown>("DropdownSkill");
        skillDropDown->SetOptions(names);
        skillDropDown->onValueChanged.Add({this, [this](int option) {
                                               skillId = ids_.at(option);
                                               ShowCard();
                                           }});
        levelDropDown = Get<Dropdown>("DropdownLevel");
        levelDropDown->SetOptions(kLevels);
        levelDropDown->onValueChanged.Add({this, [this](int option) {
                                               skillLv = option + 1;
                                               ShowCard();
                                           }});
        BindClick("btnClear", [this] {
            skillDropDown->SetValueWithoutNotify(0);
            levelDropDown->SetValueWithoutNotify(0);
            skillId = 0;
            skillLv = 1;
            ShowCard();
        });
        ShowCard();
    }

    int skillId = 0;
    int skillLv = 1;

private:
    /// The row's card: the chosen skill's picture in the frame of its level, or an empty slot.
    void ShowCard() {
        const bool chosen = skillId > 0;
        SetActive("card/imgIcon", chosen);
        SetActive("card/imgEmpty", !chosen);
        SetActive("card/textLv", chosen);
        if (chosen) SetSprite("card/imgIcon", icons_.at(skillDropDown->Value()));
        SetText("card/textLv", Format("Lv.{0}", skillLv));
        // Levels 1 to 4 wear the frames of the qualities 2 to 5; the empty slot the plainest.
        SetSprite("card/imgFrame", QualityFramePath(chosen ? skillLv + 1 : 1));
    }

    std::vector<int> ids_;
    std::vector<std::string> icons_;
    Ref<Dropdown> skillDropDown;
    Ref<Dropdown> levelDropDown;
};

void BattleBagSelectSkillPanel::OnInit(const Args& args) {
    if (args.size() > 0) callBack = args.GetOr<Action>(0);
}

void BattleBagSelectSkillPanel::OnLoadComplete() {
    BindClick("btnStart", &BattleBagSelectSkillPanel::OnClickStart);
    SetActive(std::string(kContent) + "/Item", false);
    const BagRound* round = BattleRound::bagRound();
    for (int i = 0; i < kRows; ++i) {
        nowItems.push_back(GetWidget<Item>(Instantiate(std::string(kContent) + "/Item")));
        nowItems.back()->Setup(round, i + 1);
    }
}

void BattleBagSelectSkillPanel::OnShow() {
    const BagRound* round = BattleRound::bagRound();
    SetText("textNowCoin", "背包币:" + ToText(round ? round->Coin() : 0.0f));
}

void BattleBagSelectSkillPanel::OnClickStart() {
    std::vector<BagRound::ItemSkill> pairs;
    for (const Ref<Item>& row : nowItems) {
        if (row->skillId > 0) pairs.push_back({row->skillId, row->skillLv});
    }
    if (BagRound* round = BattleRound::bagRound()) round->StartOneStage(std::move(pairs));
    if (const Action done = std::exchange(callBack, {})) done();
    HideSelf();
}

}  // namespace wk

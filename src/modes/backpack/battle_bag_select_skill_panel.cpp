#include "modes/backpack/battle_bag_select_skill_panel.h"

#include <optional>

#include "battle/battle_round.h"
#include "battle/round/bag_round.h"
#include "battle/skills/skill_id.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "engine/ui/dropdown.h"

namespace wk {
namespace {

constexpr int kRows = 35;
/// The content of the `scroll` list, where the rows go.
constexpr char kContent[] = "Scroll View/Viewport/Content";
const std::vector<std::string> kLevels = {"1", "2", "3", "4"};

/// A skill's label in the list; none for an id that has no name, which the list leaves out.
std::optional<std::string> LabelOf(int skillId) {
    if (const auto* row = Configs::SkillBase().Find(skillId)) return row->NameKey;
    if (skillId == ToInt(SkillID::BagCoinMaker)) return "钱袋";
    if (skillId == ToInt(SkillID::BagShieldMaker)) return "护盾";
    return std::nullopt;
}

}  // namespace

class BattleBagSelectSkillPanel::Item : public ViewItem {
public:
    void Setup(const BagRound* round) {
        std::vector<std::string> names{"无"};
        ids_ = {0};
        for (const int id : round ? round->ItemSkillIds() : std::vector<int>()) {
            std::optional<std::string> label = LabelOf(id);
            if (!label) continue;
            names.push_back(std::move(*label));
            ids_.push_back(id);
        }
        skillDropDown = Get<Dropdown>("DropdownSkill");
        skillDropDown->SetOptions(names);
        skillDropDown->onValueChanged.Add({this, [this](int option) { skillId = ids_.at(option); }});
        levelDropDown = Get<Dropdown>("DropdownLevel");
        levelDropDown->SetOptions(kLevels);
        levelDropDown->onValueChanged.Add({this, [this](int option) { skillLv = option + 1; }});
        BindClick("btnClear", [this] {
            skillDropDown->SetValueWithoutNotify(0);
            levelDropDown->SetValueWithoutNotify(0);
            skillId = 0;
            skillLv = 1;
        });
    }

    int skillId = 0;
    int skillLv = 1;

private:
    std::vector<int> ids_;
    Ref<Dropdown> skillDropDown;
    Ref<Dropdown> levelDropDown;
};

void BattleBagSelectSkillPanel::OnInit(const Args& args) {
    if (args.size() > 0) callBack = args.GetOr<Action>(0);
}

void BattleBagSelectSkillPanel::OnLoadComplete() {
    BindClick("btnStart", &BattleBagSelectSkillPanel::OnClickStart);
    SetActive(std::string(kContent) + "/Item", false);
    // Outside a bag battle there is no round: the rows offer only "无", the purse reads 0 and the start only resumes.
    const BagRound* round = BattleRound::bagRound();
    for (int i = 0; i < kRows; ++i) {
        nowItems.push_back(GetWidget<Item>(Instantiate(std::string(kContent) + "/Item")));
        nowItems.back()->Setup(round);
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
    // Taken, not copied: a second start must not resume the battle twice.
    if (const Action done = std::exchange(callBack, {})) done();
    HideSelf();
}

}  // namespace wk

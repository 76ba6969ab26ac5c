#include "lobby/levels/level_info_view.h"

#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_ab_text_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/language_cn.h"
#include "config/tables/monster.h"
#include "core/format.h"
#include "lobby/player/ab_test_manager.h"

namespace wk {
namespace {

constexpr int kTipsTitleText = 50000;
constexpr int kTipsText = 50001;
/// In percent.
constexpr int kSmallestBonusShown = 2;

struct LevelFacts {
    int hp = 0;  ///< Percent of the monsters' own, as is `damage`.
    int damage = 0;
    Configs::Array<int> monsters;
    Configs::Array<Configs::Array<int>> rewards;
};

/// As the battle will have them: an A/B test without a row for the level changes nothing.
LevelFacts FactsOf(int level, LobbyLevelType type) {
    const auto of = [](const auto& row) {
        return LevelFacts{row.EnemyHp, row.EnemyDamage, row.MonsterInfo, row.RewardInfo};
    };
    // Read afresh for each level: the elite row (`mEliteCfg`), or the normal one and its A/B variant.
    if (type == LobbyLevelType::Elite) return of(Configs::EliteEpisodeConfig().At(level));

    const auto& mCfg = Configs::EpisodeConfig().At(level);
    LevelFacts facts = of(mCfg);
    const auto* mABTestCfg = Configs::EpisodeABTextConfig().Find(level);
    if (!mABTestCfg) return facts;
    const ABTestManager& tests = ABTestManager::Instance();
    const bool inABTestAllChange = tests.IsInABTest(EABTestFunc::BattleLevelCFGAllChange);
    const bool inABTestLevelDifficult = tests.IsInABTest(EABTestFunc::BattleLevelDifficult);
    if (inABTestAllChange) facts.monsters = mABTestCfg->MonsterInfo;
    if (inABTestAllChange || inABTestLevelDifficult) {
        facts.hp = mABTestCfg->EnemyHp;
        facts.damage = mABTestCfg->EnemyDamage;
    }
    return facts;
}

}  // namespace

void LevelInfoView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    level = args.Get<int>(0);
    levelInfoType = args.size() > 1 ? args.Get<LobbyLevelType>(1) : LobbyLevelType::Normal;
}

void LevelInfoView::OnLoadComplete() {
    BindClick("btnMask", &LevelInfoView::CloseSelf);
    BindClick("Win/btnClose", &LevelInfoView::CloseSelf);
    slots_.Create(SlotHost::LevelInfo, *this);
}

void LevelInfoView::SelectLevel(int index, LobbyLevelType mode) {
    level = index + 1;
    levelInfoType = mode;
    OnRefresh();
}

void LevelInfoView::OnRefresh() {
    // The ranking is asked for first, so that it still comes when the level's rows cannot be read.
    slots_.Refresh();
    const LevelFacts facts = FactsOf(level, levelInfoType);
    ShowBonus("Win/textHpAdd", "敌人血量增加{0}%", facts.hp);
    ShowBonus("Win/textActAdd", "敌人攻击力增加{0}%", facts.damage);
    // A cell of no monster (an id below 1) is cleared too, not left as it was: cells are reused, and it would go on
    // showing the monster of the level shown before.
    monsterListView.Show(facts.monsters, [](MonsterItem& cell, int id) {
        cell.showName = false;
        cell.SetData(id);
    });
    // A pair without an item gets no cell, rather than a blank one among the rewards.
    itemListView->ShowEntries(facts.rewards);
    SetText("Win/textPerfrectPass", Format("完美通关:{0}人", 0));
    ShowTips(facts.monsters);
}

// A bonus too small to show hides its line rather than leaving it empty, so that the lines below close up.
void LevelInfoView::ShowBonus(const char* label, const char* text, int percent) {
    SetActive(label, percent - 100 >= kSmallestBonusShown);
    SetText(label, Format(text, percent - 100));
}

void LevelInfoView::ShowTips(const Configs::Array<int>& monsters) {
    const auto text = [](int id) { return Configs::Language_CN().At(id).Text; };
    std::string tips;
    for (const int id : monsters) {
        const auto* monster = Configs::Monster().Find(id);
        if (!monster || monster->MonsterTips < 1 || text(monster->MonsterTips).empty()) continue;
        // Each tip starts a line of its own below the heading's text, the first one too.
        tips += "\n" + text(monster->MonsterTips);
    }
    SetText("Win/tipsNode/desc2", tips);
    // Hidden without tips, like the bonus lines, rather than kept as an empty line.
    SetActive("Win/tipsNode/desc2", !tips.empty());
    for (const auto& [path, id] :
         {std::pair{"Win/tipsNode/title", kTipsTitleText}, {"Win/tipsNode/desc1", kTipsText}}) {
        if (const std::string& line = text(id); !line.empty()) SetText(path, line);
    }
}

}  // namespace wk

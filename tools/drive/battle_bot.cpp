#include "tools/drive/battle_bot.h"

#include "battle/actors/map_obj.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "modes/arena/arena_manager.h"
#include "tools/drive/failure.h"
#include "tools/drive/sight.h"

namespace wk::drive {
namespace {

// In virtual seconds.
constexpr float kGlance = 0.4f;
constexpr float kLongestBattle = 1500;
constexpr float kLongestStandstill = 60;

/// Buttons that only let the battle go on, or end it.
constexpr const char* kProceedButtons[] = {
    "BattleSummaryPanel/BtnSure",
    "CommonMsgPopView/btnSure",
    "BattleBossSkillOptionPanel/BtnSkip",
    "BattleBossSkillOptionPanel/BtnClose",
    "BattleChallengeLevelInfoPanel/BtnSure",
    "BattleNormalRoundNewBiePanel/UIButton",
    "UIBattleChallengeReviveView/BtnOverGame",
    "BattleSummaryPanel/BtnTrophies",
    "BattleTrophiesBoxRewardView/btnCancle",
    "BattleTrophiesBoxRewardView/btnContinue",
    "BattleTrophiesBoxRewardView/imgClose",
    "CommonRewardView/btnMask",
    "ShortPointSummaryView/Win/btnSure",
};
constexpr size_t kCardsPerTurn = 2;

std::vector<Vec2> ReachablePoints(std::string_view target) {
    std::vector<Vec2> points;
    for (const Ref<Node>& node : FindTargets(target)) {
        if (const auto point = ReachablePoint(node)) points.push_back(*point);
    }
    return points;
}

/// Taps up to `count` of the nodes that the target names; false when none is within reach.
bool TapFirst(Driver& driver, std::string_view target, size_t count = 1) {
    const std::vector<Vec2> points = ReachablePoints(target);
    for (size_t i = 0; i < std::min(count, points.size()); ++i) driver.TapAt(points[i]);
    return !points.empty();
}

/// Hears the battle's end while the battle still stands.
class Bot : public Object {
public:
    void OnOverGame(bool isWin, bool) {
        played.won = isWin;
        played.seconds = BattleRound::curRoundTime();
        played.wallHp = BattleRound::mainPlayerMap->wallData.wallHp;
        for (const auto& [monster, kills] : BattleRound::killMonsterDic) played.kills += kills;
        isOver = true;
    }

    void Act(Driver& driver) {
        for (const char* button : kProceedButtons) {
            if (TapFirst(driver, button)) return;
        }
        if (TapFirst(driver, "BattleSkillOptionsPanel/OptionalItem")) {
            ++played.picks;
        } else if (!ReachablePoints("OptionalItemChallenge").empty()) {
            // A tap toggles its card, so one that missed while the cards pop in would never be made good.
            driver.Advance(kGlance);
            TapFirst(driver, "OptionalItemChallenge", kCardsPerTurn);
            ++played.picks;
            TapFirst(driver, "BtnChallengeSure");
        }
    }

    PlayedBattle played;
    bool isOver = false;
};

}  // namespace

PlayedBattle PlayBattle(Driver& driver) {
    const LogicSceneManager& scenes = LogicSceneManager::Instance();
    const auto bot = std::make_shared<Bot>();
    EventDispatcher::Add(kOverGame, {bot.get(), &Bot::OnOverGame});
    driver.WaitUntil("the battle to begin", [&] { return scenes.CurIsBattleScene() && BattleMain::isInit; });
    bot->played = {BattleMain::curBattleMode, BattleSceneData::curLevelNum, BattleRound::battleRoundId};

    float standstill = 0;
    const auto play = [&] {
        const float clock = BattleRound::curRoundTime();
        const int picks = bot->played.picks;
        bot->Act(driver);
        driver.Advance(kGlance);
        standstill = clock == BattleRound::curRoundTime() && picks == bot->played.picks ? standstill + kGlance : 0;
        if (standstill > kLongestStandstill) throw Failure("the battle stands still at:\n" + driver.Tree());
        return scenes.CurIsLobbyScene() && !driver.IsOpen(WindowModel::BattleToLobbyLoadingView);
    };
    driver.WaitUntil("the battle to end", play, kLongestBattle);
    if (!bot->isOver) throw Failure("the battle was left before its end");
    return bot->played;
}

void StartArenaDuel(Driver& driver) {
    auto& arena = ArenaManager::Instance();
    if (!driver.Await(ArenaManager::ReqEnterArena()) || !driver.Await(arena.ReqArenaMatchEnemy())) {
        throw Failure("the arena refused the sign-up or the match");
    }
    const ArenaMatchData& match = arena.ArenaInfo().MatchData;
    LobbyBattleLevelManager::StartArenaBattle(match.EnemyInfo.UID(), match.AiParam);
}

}  // namespace wk::drive

#include "tools/drive/battle_bot.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "modes/arena/arena_manager.h"
#include "modes/backpack/backpack_grid_views.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "tools/drive/failure.h"
#include "tools/drive/in_view.h"
#include "tools/drive/sight.h"

namespace wk::drive {
namespace {

// In virtual seconds.
constexpr int kFramesPerGlance = 12;
constexpr float kGlance = kFramesPerGlance * Driver::kFrame;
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

constexpr char kBagStart[] = "BackpackSynPlayMainPanel/startBtn";
constexpr char kBagRefresh[] = "BackpackSynPlayMainPanel/refreshBtn";
/// How far a check cell may stand from a square's centre and still be on it.
constexpr float kOnSquare = 20;

bool BagHoldsAttackItem() {
    BackpackPlayMgr& bag = BackpackPlayMgr::Instance();
    return std::ranges::any_of(bag.ItemCellMgr()->GetAllItemEntityIDsInCell(), [&bag](int id) {
        const auto* item = bag.ItemMgr()->GetBackpackItemLogicByID(id);
        return item && item->Data()->IsAttackItem();
    });
}

/// The centres of the free squares of the bag.
std::vector<Vec2> FreeSquares() {
    std::vector<Vec2> free;
    for (const auto& square : BackpackPlayMgr::Instance().ItemCellMgr()->GetBackpackItemCellLogicList()) {
        if (square->Data()->IsEmpty() && square->View()) free.emplace_back(square->View()->GetNode()->Position());
    }
    return free;
}

}  // namespace

bool DragAttackItemIntoBag(Driver& driver) {
    const std::vector<Vec2> free = FreeSquares();
    const auto isFree = [&free](Vec2 point) {
        return std::ranges::any_of(free, [point](Vec2 square) { return glm::distance(square, point) < kOnSquare; });
    };
    for (const BackpackItemLogic* item : BackpackPlayMgr::Instance().ItemMgr()->ItemsInSpawn()) {
        if (!item->Data()->IsAttackItem() || item->Data()->IsLock() || !item->View()) continue;
        const Ref<Node> view = item->View()->GetNode();
        const Vec2 centre = view->Position();
        // An offered item may be drawn shrunk onto its slot; picked up, it has its size in the bag again.
        const float shrink = view->LocalScale().x;
        std::vector<Vec2> tray;
        for (const auto& cell : view->Get("grid")->Children()) {
            if (cell->ActiveSelf()) tray.emplace_back(cell->Position());
        }
        if (tray.empty()) continue;
        const auto inBag = [&](Vec2 cell) { return centre + (cell - centre) / shrink; };
        const Vec2 press = inBag(tray[0]);
        for (const Vec2& target : free) {
            const bool fits =
                std::ranges::all_of(tray, [&](Vec2 cell) { return isFree(target + inBag(cell) - press); });
            if (!fits) continue;
            // The item's centre follows the finger.
            driver.DragFrom(tray[0], target - (press - centre) - tray[0]);
            return true;
        }
    }
    return false;
}

namespace {

/// Hears the battle's end while the battle still stands.
class Bot : public Object {
public:
    void OnOverGame(bool isWin, bool) {
        played.won = isWin;
        played.seconds = BattleRound::curRoundTime();
        played.wallHp = BattleRound::mainPlayerMap->wallData.wallHp;
        played.wallFull = BattleRound::mainPlayerMap->wallData.maxWallHp;
        for (const auto& [monster, kills] : BattleRound::killMonsterDic) played.kills += kills;
        isOver = true;
    }

    void Act(Driver& driver) {
        for (const char* button : kProceedButtons) {
            if (TapFirst(driver, button)) return;
        }
        if (ArrangeBag(driver)) return;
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

    /// Once a frame: the battle's time since the last frame goes to each of the player's bosses that stands in view.
    void WatchBosses() {
        const float clock = BattleRound::curRoundTime();
        const float passed = clock - std::exchange(lastClock_, clock);
        for (const auto& [id, monster] : MonsterMgr::monsters) {
            if (!monster->IsBoss() || !monster->isOwnMainPlayer || monster->IsGone()) continue;
            const auto [seen, isNew] = bossSlots_.try_emplace(id, played.bossesInView.size());
            if (isNew) played.bossesInView.push_back(0);
            if (passed > 0 && IsWhollyInView(*monster)) played.bossesInView[seen->second] += passed;
        }
    }

    PlayedBattle played;
    bool isOver = false;

private:
    /// Between the waves of a bag battle: an attack item into the bag, then the next wave.
    bool ArrangeBag(Driver& driver) {
        if (ReachablePoints(kBagStart).empty()) return false;
        if (BagHoldsAttackItem()) {
            TapFirst(driver, kBagStart);
            ++played.picks;
        } else if (!DragAttackItemIntoBag(driver)) {
            TapFirst(driver, kBagRefresh);
        }
        return true;
    }

    float lastClock_ = 0;
    /// Each boss's place in `played.bossesInView`, by instance id.
    std::map<int, size_t> bossSlots_;
};

}  // namespace

PlayedBattle PlayBattle(Driver& driver, const std::function<void()>& glance) {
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
        for (int frame = 0; frame < kFramesPerGlance; ++frame) {
            driver.Step();
            bot->WatchBosses();
        }
        if (glance && !bot->isOver) glance();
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

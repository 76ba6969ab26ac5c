// The console's tests of the client's own paths: none of them sends a debug command.

#include "activities/story/lobby_story_manager.h"
#include "battle/battle_scene_data.h"
#include "battle/query/battle_helper.h"
#include "config/tables/episode_config.h"
#include "config/tables/story.h"
#include "core/log/log.h"
#include "debug/lobby_gm_view.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTestGoods = 1000100;
/// The one font the game ships; the system's font is the same face.
constexpr const char* kFontName = "默认字体";
/// Enemy stages hold [start, end, monster, count, monster, count, ...].
constexpr int kFirstMonster = 2;

}  // namespace

void LobbyGMView::BindLocalActions() {
    BindClick(Row("vec0/btnTest1"), &LobbyGMView::onTest1);
    BindClick(Row("vec0/btnTest2"), &LobbyGMView::onTest2);
    BindClick(Row("vec0/btnTest3"), &LobbyGMView::onTest3);
    BindClick(Row("vec0/btnTest4"), &LobbyGMView::onTest4);
    BindClick(Row("vec0/btnTest5"), &LobbyGMView::onTest5);
    BindClick(Row("vec0_2/btnTest1"), &LobbyGMView::onbtnTest1_0);
    BindClick(Row("vec7/btnShowStory"), &LobbyGMView::ShowStory);
    BindClick(Row("vec7/btnSetShowStory"), [] { LobbyStoryManager::UpdateRoleStoryIdReq(-1); });
    BindClick(Row("vec10/btnPlayLittleGame"), &LobbyGMView::PlayLittleGame);
    BindClick(Row("vec11/btnFontExchange"), &LobbyGMView::SwapFont);
    BindClick(Row("vec12/BtnPlayTraningLevel"), &LobbyGMView::PlayTrainingLevel);
    BindClick(Row("vec15/btnSet"), &LobbyGMView::SetUnfinished);
    BindClick(Row("vec21/btnCalculate"), &LobbyGMView::CountLevelMonsters);
    BindClick(Row("vec38"), &LobbyGMView::vec38);
    SetText(Row("vec11/textFontLoadCompelete"), kFontName);
}

/// A waiting mask that stays until something else closes it.
void LobbyGMView::onTest1() {
    UIManager::OpenWindow(WindowModel::CommonWattingView, {std::string("重连中..."), false});
}

void LobbyGMView::onTest2() {
    PurchaseManager::PayHandleFlow({.goodsId = kTestGoods, .goodsQuantity = 1, .checkCoinStone = true});
}

void LobbyGMView::onTest3() { PlatformManager::TryUpdateUserInfo(); }

void LobbyGMView::onTest5() { PlatformManager::EnterCustomerService(); }

void LobbyGMView::onbtnTest1_0() { BattleHelper::EnterPvpTestScene(false); }  // `isStoryIn` false

void LobbyGMView::ShowStory() {
    const std::optional<int> id = Number("vec7/inputStoryId");
    if (!id) return;
    if (*id <= 0 || !Configs::Story().Find(*id)) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"id异常!"});
        return;
    }
    UIManager::OpenWindow(WindowModel::StoryPlayView, {*id});
}

void LobbyGMView::PlayLittleGame() {
    const std::optional<int> id = Number("vec10/inputLittleGameId");
    if (!id) return;
    if (*id < 1) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"id异常!"});
        return;
    }
    UIManager::OpenWindow(WindowModel::StoryLittleGameView, {*id});
}

/// The system's font (`GetSystemFont`) is the default one, so swapping the font of `inputFont` keeps the face and
/// shows its name again.
void LobbyGMView::SwapFont() { SetText(Row("vec11/textFontLoadCompelete"), kFontName); }

void LobbyGMView::PlayTrainingLevel() {
    const std::optional<int> level = Number("vec12/InputLevelId");
    if (!level) return;
    if (*level <= 0) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"id异常!"});
        return;
    }
    BattleSceneData::isTrainning = true;
    LobbyBattleLevelManager::StartBattleLevel(*level, {}, LobbyBattleLevelManager::kSimpleLevel, {}, "");
}

void LobbyGMView::SetUnfinished() {
    const std::optional<int> n = Number("vec15/inputVal");
    if (!n) return;
    UIManager::OpenWindow(WindowModel::CommonMsgView, {*n < 0 ? "num异常!" : "还没做!"});
}

/// Logs the number of monsters and bosses of a level and when its last stage begins.
void LobbyGMView::CountLevelMonsters() {
    const std::optional<int> id = Number("vec21/inputVal");
    if (!id) return;
    const auto* level = Configs::EpisodeConfig().Find(*id);
    if (!level) {  // a level that does not exist has nothing to count
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"id异常!"});
        return;
    }
    int total = 0;
    for (const auto& stage : level->EnemyConfig) {
        for (int at = kFirstMonster + 1; at < stage.Count(); at += 2) total += stage[at];
    }
    const int bosses = level->BossConfig.Count();
    total += bosses;
    const int spawnTime = level->EnemyConfig.empty() ? 0 : level->EnemyConfig.back().ValueOr(1, 0);
    Log::LogError("当前关卡怪物总数:{0},其中BOSS数{1}, 怪物产出总时间:{2}+", total, bosses, spawnTime);
}

void LobbyGMView::vec38() {
    UIManager::OpenWindow(WindowModel::CombatValUpgradView, {true});
    CloseSelf();
}

}  // namespace wk

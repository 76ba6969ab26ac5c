#include "lobby/pop_pipeline/pop_pipeline_system.h"

#include "config/tables/interstitial_pop.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/task/waits.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr double kConditionTimeout = 2.5;
/// Begins every line that the pipeline logs.
constexpr std::string_view PopPipelineLog = "PopPipelineSystem";

PopPipeLineDataManager& Data() { return PopPipeLineDataManager::Instance(); }

/// "{0} {1}    =>>>  onStartCtrl ", "{0} {1}    =>>>  执行中 " and "{0} {1}    =>>>  跳过 ".
void Trace(const PopPipelineDataCell& cell, std::string_view step) {
    Log::LogInfo("{0} {1}    =>>>  {2} ", PopPipelineLog, PopName(cell.popID), step);
}

void OnSkipHandle(const PopPipelineDataCell& cell) { Trace(cell, "跳过"); }

/// A series must not open its pop-ups over a battle: it ends there.
// This line comes before the series' end line, which the series writes as it winds up after the cell.
bool HandleInBattleScene() {
    if (!LogicSceneManager::Instance().CurIsBattleScene()) return false;
    Log::LogInfo("{0} 进入了战斗场景，弹出流程强制结束 ! ", PopPipelineLog);
    return true;
}

/// The condition's time: a later answer counts as no.
Task<> awaitTime() { return Delay(kConditionTimeout); }

/// A condition that is late, or that fails, counts as no.
Task<bool> Wants(std::shared_ptr<PopPipelineBaseCtrl> controller) {
    if (controller->popData->GetIsRelatePay() && !PlatformManager::IsSupportPay()) co_return false;
    try {
        const Task<bool> condition = controller->onCondition();
        const int winner = co_await WhenAny({IgnoreResult(condition), awaitTime()});
        Log::LogInfo("{0} onStartCtrl {1} ", PopPipelineLog, winner);
        co_return winner == 0 && condition.Result();
    } catch (...) {
        LogException(std::current_exception());
        co_return false;
    }
}

// A start that throws ends its own turn, so that one broken pop-up cannot hold up the rest of the series.
Task<> Play(std::shared_ptr<PopPipelineBaseCtrl> controller, TaskSource<bool> ended) {
    try {
        co_await controller->onStart();
    } catch (...) {
        LogException(std::current_exception());
    }
    ended.SetResult(false);
}

}  // namespace

void PopPipelineSystem::init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_LOBBY_PUSH_DATA>({this, &PopPipelineSystem::OnLobbyPushDataNotice});
    EventDispatcher::Add(kOnChangeLogicScene,
                         [this](const std::string& from, const std::string&) { OnSceneChange(from); });
    // Quitting closes the open pop-up before the scene changes, and the next must not ask a server that has gone.
    EventDispatcher::Add(kBeforeQuitGameToLogin, [this] { OnAllComplete(); });
}

void PopPipelineSystem::TriggerPopFlow(md::PUSH_REQ_TYPE trigger) {
    if (series_) return;
    series_ = std::make_shared<Object>();
    RunSeries(trigger);
}

void PopPipelineSystem::OnAllComplete() {
    series_.reset();
    Data().ClearData();
    if (showing_) onCtrlComplete(showing_->id);
}

void PopPipelineSystem::onCtrlComplete(PopId popId, bool isForceComplete) {
    if (!showing_ || showing_->id != popId) return;
    const TaskSource<bool> ended = showing_->ended;
    ended.SetResult(isForceComplete);
}

Task<> PopPipelineSystem::RunSeries(md::PUSH_REQ_TYPE trigger) {
    while (true) {
        EventDispatcher::Fire(kStartPopPipeLine);
        Data().InitPopDataList(trigger);
        if (!co_await TryExcuteNextPop(trigger)) co_return;
        Log::LogInfo("{0}: {1} 所有弹出流程结束 ! ", PopPipelineLog, md::PUSH_REQ_TYPE_Name(trigger));
        if (std::exchange(trigger, md::PUSH_REQ_LOGIN) != md::PUSH_REQ_EARLYLOGIN) break;
    }
    OnAllComplete();
}

Task<bool> PopPipelineSystem::TryExcuteNextPop(md::PUSH_REQ_TYPE trigger) {
    const Ref<Object> series = series_;
    while (const auto cell = Data().getNextExcutePopData(trigger)) {
        const bool goesOn = co_await onStartCtrl(cell, trigger);
        if (!series) co_return false;
        if (!goesOn) break;
    }
    co_return true;
}

Task<bool> PopPipelineSystem::onStartCtrl(PopPipeLineDataManager::Cell cell, md::PUSH_REQ_TYPE trigger) {
    cell->SetIsExcute(false);
    const auto controller = PopPipelineCtrlFactory::getPipelineCtrl(cell);
    if (!controller) co_return true;
    if (HandleInBattleScene()) co_return false;
    Trace(*cell, "onStartCtrl");
    controller->m_PreSceneType = trigger;
    const Ref<Object> series = series_;
    if (co_await Wants(controller) && series) co_return co_await Show(controller);
    OnSkipHandle(*cell);
    co_return true;
}

Task<bool> PopPipelineSystem::Show(std::shared_ptr<PopPipelineBaseCtrl> controller) {
    const PopPipelineDataCell& cell = *controller->popData;
    controller->HandleClashIDs();
    const TaskSource<bool> ended = showing_.emplace(cell.popID).ended;
    const Task<> playing = Play(controller, ended);
    // A start that reports its end at once is still logged as showing before its end, and the next cell starts after.
    Trace(cell, "执行中");
    const bool forced = co_await ended.GetTask();
    showing_.reset();
    playing.Stop();
    // A pop-up closed by a return to login is not reported: there is no session left to tell.
    if (ServerManager::isLoginSuccess) Data().TryAddLobbyPushCount(cell.popID, cell.info);
    Log::LogInfo("{0} {1}   =>>>  结束", PopPipelineLog, PopName(cell.popID));
    const bool rejectsOthers = controller->getRejectOther();
    if (rejectsOthers) {
        Log::LogInfo("{0} 当前控制器： {1}   =>>>  其他控制器被跳过! ", PopPipelineLog, PopName(cell.popID));
    } else if (forced) {
        Log::LogInfo("{0} 当前控制器： {1} 强制结束   =>>>  其他控制器被跳过!", PopPipelineLog, PopName(cell.popID));
    }
    co_return !rejectsOthers && !forced;
}

// Takes neither status nor packet: the socket hands a handler only a notice that came with status 0 and decoded, and
// the notice's body is not read.
Task<> PopPipelineSystem::OnLobbyPushDataNotice() {
    // News that comes during a series is not shown; rebuilding its list then would reset a notice series being run.
    if (series_ || !LogicSceneManager::Instance().CurIsLobbyScene()) co_return;
    Data().InitOnLobbyNoticeDataList();
    co_await Data().GetLobbyPushData(md::PUSH_REQ_NOTICE_LOBBY_PUSH);
    // A reply that comes after the lobby was left would open its pop-ups over the login screen.
    if (LogicSceneManager::Instance().CurIsLobbyScene()) TriggerPopFlow(md::PUSH_REQ_NOTICE_LOBBY_PUSH);
}

void PopPipelineSystem::OnSceneChange(const std::string& oldScene) {
    // Or the rest of the series would open over the battle or the login screen, and hold up the next.
    if (oldScene == SceneType::Lobby) OnAllComplete();
}

}  // namespace wk

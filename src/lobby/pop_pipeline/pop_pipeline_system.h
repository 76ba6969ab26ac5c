#pragma once

#include "core/event.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"

namespace wk {

inline const Event<> kStartPopPipeLine{"StartPopPipeLine"};

/// Shows a series of pop-ups, one after another, after login, after a battle and when the server has news.
class PopPipelineSystem : public Singleton<PopPipelineSystem> {
public:
    void init();

    /// Starts a series, unless one is running: PushReqLogin after login, PushReqBattleFinish after a battle,
    /// PushReqNoticeLobbyPush on the server's news.
    void TriggerPopFlow(md::PUSH_REQ_TYPE trigger);
    /// Ends the pop-up that is showing, if it has this id. Forcing drops the rest of the series.
    void onCtrlComplete(PopId popId, bool isForceComplete = false);
    bool IsRunning() const { return series_ != nullptr; }
    /// A series is asking whether its next pop-up wants to show: one may open in a moment.
    bool IsChoosing() const { return series_ != nullptr && !showing_; }

private:
    struct Showing {
        PopId id;
        /// Its value tells whether the end was forced.
        TaskSource<bool> ended;
    };

    void OnAllComplete();
    Task<> RunSeries(md::PUSH_REQ_TYPE trigger);
    /// Runs the list's cells in order until one ends it; false when the series was ended meanwhile.
    Task<bool> TryExcuteNextPop(md::PUSH_REQ_TYPE trigger);
    /// These two tell whether the series goes on.
    Task<bool> onStartCtrl(PopPipeLineDataManager::Cell cell, md::PUSH_REQ_TYPE trigger);
    Task<bool> Show(std::shared_ptr<PopPipelineBaseCtrl> controller);
    Task<> OnLobbyPushDataNotice();
    void OnSceneChange(const std::string& oldScene);

    /// Lives as long as the series: what resumes after a wait checks that it is still the same one. The series task
    /// holds its list, cell and controller where `curExcutePopDataList`, `curExcutePopData`, `m_CurrentControl` and
    /// `curPopScene` would, `series_` stands for `isExcuteIng`, and `onStartCtrl` makes the controller (`GetCtrlIns`)
    /// and leaves its cell (`OnCurPopComplete`) itself.
    std::shared_ptr<Object> series_;
    std::optional<Showing> showing_;
};

}  // namespace wk

#pragma once

#include <functional>

#include "core/args.h"
#include "lobby/pop_pipeline/pop_pipeline_data_manager.h"
#include "ui/framework/view_ids.h"

namespace wk {

/// One run of one kind of pop-up. A feature derives its own and registers it with `PopPipelineCtrlFactory`.
// The pipeline's series task knows where a run has got to, so a controller has no status (EPopPipelineCtrlStatus,
// m_Status, getStatus, setStatus); the pipeline sets `popData` and `m_PreSceneType` itself (onInit, setPreSceneType),
// and the end of `onStart` is the controller's end, with no onPass or onEnd, which no controller had a use for.
class PopPipelineBaseCtrl : public Object {
public:
    // Both are left to each kind, with no do-nothing default: every kind has its own test and its own show.
    /// Whether to show. An answer that takes longer than the pipeline waits counts as no.
    virtual Task<bool> onCondition() = 0;
    /// Shows the pop-up, which lasts until the task ends: `return ShowWindow(WindowModel::X);`.
    virtual Task<> onStart() = 0;

    int GetFunctionID() const;
    PopId getPopID() const;
    /// Whether the row ends the series once this pop-up has been shown.
    bool getRejectOther() const;
    /// Marks the pop-ups that this one's row clashes with as run, so that the series leaves them out. The pipeline
    /// calls it and then `onStart` (StartHandle).
    void HandleClashIDs() const;

    PopPipeLineDataManager::Cell popData;
    /// The trigger of the series.
    md::PUSH_REQ_TYPE m_PreSceneType = md::PUSH_REQ_UNKNOWN;

protected:
    bool IsAfterBattle() const { return m_PreSceneType == md::PUSH_REQ_BATTLE_FINISH; }
    /// Opens a window, and ends when it has closed.
    Task<> ShowWindow(WindowModel window, Args args = {});
    /// For a flow that tells of its end through `PopPipelineSystem::onCtrlComplete`.
    Task<> UntilReported() const { return never_.GetTask(); }

private:
    TaskSource<> never_;
};

/// Makes the controller of a pop-up id. Each feature registers its own as it starts, so no Init fills the table.
class PopPipelineCtrlFactory {
public:
    using Maker = std::function<std::shared_ptr<PopPipelineBaseCtrl>()>;

    template <std::derived_from<PopPipelineBaseCtrl> Ctrl>
    static void Register(PopId id) {
        Register(id, [] { return std::make_shared<Ctrl>(); });
    }
    static void Register(PopId id, Maker maker);
    /// The commonest kind: a window without arguments, shown when a condition holds.
    static void RegisterWindow(PopId id, WindowModel window, std::function<Task<bool>()> condition);

    /// Null, and an error, for an id that nobody has registered.
    static std::shared_ptr<PopPipelineBaseCtrl> getPipelineCtrl(const PopPipeLineDataManager::Cell& cell);
};

}  // namespace wk

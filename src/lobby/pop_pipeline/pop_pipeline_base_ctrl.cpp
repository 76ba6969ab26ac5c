/*
 * Turns a queued cell into a controller: the maker registered for the cell's id is called, and the
 * result is handed the cell. The controller then reads its id and rules from that cell. Makers sit
 * in one shared map, so an id must be registered before its cell is run.
 */
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"

#include "config/tables/interstitial_pop.h"
#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "engine/task/waits.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

struct PopPipelineCtrlMap : std::map<PopId, PopPipelineCtrlFactory::Maker> {};

class WindowCtrl : public PopPipelineBaseCtrl {
public:
    WindowCtrl(WindowModel window, std::function<Task<bool>()> condition)
        : window_(window), condition_(std::move(condition)) {}

    Task<bool> onCondition() override { return condition_(); }
    Task<> onStart() override { return ShowWindow(window_); }

private:
    WindowModel window_;
    std::function<Task<bool>()> condition_;
};

}  // namespace

int PopPipelineBaseCtrl::GetFunctionID() const { return popData ? popData->GetFunctionID() : -1; }

// A controller runs one cell, so its id is the cell's: the makers take no id (popID) to keep beside it.
PopId PopPipelineBaseCtrl::getPopID() const { return popData ? popData->popID : PopId{}; }

bool PopPipelineBaseCtrl::getRejectOther() const { return popData && popData->IsCurrentPopRejectOther(); }

void PopPipelineBaseCtrl::HandleClashIDs() const {
    if (!popData) return;
    // An id with no queued cell is passed over, and a cell queued for it later still starts out
    // pending.
    for (const int clashing : popData->GetClashIds())
        PopPipeLineDataManager::Instance().SetDataIsExcuteStatus(clashing, false);
}

Task<> PopPipelineBaseCtrl::ShowWindow(WindowModel window, Args args) {
    co_await UIManager::OpenWindow(window, std::move(args));
    // Opening is awaited first, or this wait could find the window not yet open and end at once.
    co_await WaitUntil([window] { return !UIManager::IsOpen(window); });
}

// Registering an id again replaces its earlier maker.
void PopPipelineCtrlFactory::Register(PopId id, Maker maker) { Immortal<PopPipelineCtrlMap>()[id] = std::move(maker); }

void PopPipelineCtrlFactory::RegisterWindow(PopId id, WindowModel window, std::function<Task<bool>()> condition) {
    Register(id, [=] { return std::make_shared<WindowCtrl>(window, condition); });
}

std::shared_ptr<PopPipelineBaseCtrl> PopPipelineCtrlFactory::getPipelineCtrl(const PopPipeLineDataManager::Cell& cell) {
    const Maker* maker = FindValue(Immortal<PopPipelineCtrlMap>(), cell->popID);
    // The pipeline has already marked the cell as run, so null skips it and the series goes on.
    if (!maker) {
        Log::LogError("{0}未定义弹出控制器! name: {1}", "PopPipelineSystem", PopName(cell->popID));
        return nullptr;
    }
    const auto controller = (*maker)();
    // Set only after construction, so a controller's constructor cannot read its cell, but
    // onCondition can.
    controller->popData = cell;
    return controller;
}

}  // namespace wk

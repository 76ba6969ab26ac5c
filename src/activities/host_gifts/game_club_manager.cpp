/*
 * Keeps the progress of a fixed set of club tasks and passes the host platform's club data on to
 * the server. When the game returns to the foreground or the account session updates, and the gift
 * window is showing, the data is read from the platform and reported. A successful report fetches
 * the task list, which updates the stored entries and then fires an event; a claim leads to the
 * same fetch. Init must run first, because it makes the entries that replies are matched against.
 */
#include "activities/host_gifts/game_club_manager.h"

#include "activities/framework/activity_task_store.h"
#include "config/enums/error_code.h"
#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/ordered_map.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_channelsystem.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kClubTasks[] = {200001, 200002, 200004};

}  // namespace

std::string GameClubItemData::getDesc() const {
    return Format("{0}({1}/{2})", cfg->TaskDescription, getCurProgress(), getTargetProgress());
}

// Before any record the row's id is the one the server will answer with.
int64_t GameClubItemData::getTaskID() const { return info ? info->taskid() : cfg->Id; }
const Configs::Array<Configs::Array<int>>& GameClubItemData::getTaskRewards() const { return cfg->TaskRewards; }
// The target is the first number of NumberOfTask, or 0 when the row lists none.
int GameClubItemData::getTargetProgress() const { return cfg->NumberOfTask.ValueOr(0, 0); }

void GameClubManager::Init() {
    EventDispatcher::Add(kGameEnterForeground, {this, &GameClubManager::onTryUpdateClubData});
    EventDispatcher::Add(kAccountSessionUpdate, {this, &GameClubManager::onTryUpdateClubData});
    EventDispatcher::Add(kOnBackToLogIn, {this, &GameClubManager::Forget});
    initData();
}

/// Kept, the next account would be shown this one's progress and claimed marks until its own task list comes.
void GameClubManager::Forget() {
    // Only the server's records go; the entries stay, as they come from the table and serve the
    // next account too.
    for (const auto& task : taskDataList) task->forgetInfo();
}

// Meant to run once: it appends to taskDataList without clearing it, so a second run would list
// each task twice.
void GameClubManager::initData() {
    taskIDList.assign(std::begin(kClubTasks), std::end(kClubTasks));
    for (const int id : taskIDList) {
        const auto* row = Configs::TaskList().Find(id);
        // An id without a row gets no entry but stays in taskIDList, so it is still asked for.
        if (!row) continue;
        taskDataList.push_back(std::make_shared<GameClubItemData>(*row));
        taskDataDic[id] = taskDataList.back();
    }
}

void GameClubManager::GetTaskListDataReq(std::function<void(bool)> callback) {
    FetchChannelTasks(
        taskIDList,
        [this](const md::GetTaskListDataRsp& reply) {
            // The entries are updated before the event fires, so its listeners already read the
            // new progress.
            updateListData(reply);
            EventDispatcher::Fire(kGetGameClubInfoSuccee);
        },
        std::move(callback));
}

void GameClubManager::updateListData(const md::GetTaskListDataRsp& reply) {
    for (const md::TaskData& record : reply.tasklistdata()) {
        // Records for ids without an entry are skipped.
        if (const auto* task = FindValue(taskDataDic, record.taskid())) (*task)->updateWithInfo(record);
    }
}

void GameClubManager::GetTaskReward(int64_t taskId) {
    // The claim changes no entry here; the new state comes with the list fetched afterwards.
    ClaimChannelTask(taskId, [this] { GetTaskListDataReq(); });
}

void GameClubManager::updateClubData() {
    PlatformManager::CurPlatform().getGameClubData([](const GameClubData* data) {
        // Null data means there is nothing to report, and the chain ends here.
        if (data) GameClubManager::Instance().ReportGameClubData(*data);
    });
}

/// A window still loading reports on its own show.
void GameClubManager::onTryUpdateClubData() {
    const Ref<UIWindowBase> window = UIManager::GetWindow(WindowModel::WXClubGiftView);
    if (window && window->IsShow()) updateClubData();
}

/// The host's texts go on unread; an expired channel login is renewed, and the renewal reports again.
void GameClubManager::ReportGameClubData(const GameClubData& data) {
    md::ReportGameClubData request;
    request.set_signature(data.signature);
    request.set_encrypteddata(data.encryptedData);
    request.set_iv(data.iv);
    SocketManager::SendPbMsg<md::CMD_REPORT_GAME_CLUB_DATA>(
        request, {this, [this](const Reply<md::ReportGameClubDataRsp>& reply) {
                      // Progress is not taken from this reply but from the task list asked for
                      // next. A failure other than an expired session ends here, leaving the
                      // entries as they were.
                      if (reply) return GetTaskListDataReq();
                      if (reply.status == Configs::ERROR_CODE_SDK_SESSION_EXPIRED)
                          PurchaseManager::RenewChannelSession();
                  }});
}

}  // namespace wk

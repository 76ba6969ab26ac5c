#include "activities/story/lobby_story_manager.h"

#include <algorithm>

#include "config/tables/function.h"
#include "config/tables/rescue.h"
#include "config/tables/story.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/math.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The first of a story's unlock conditions, when the second is the id of a task.
constexpr int kUnlockedByTask = 2;

}  // namespace

void LobbyStoryManager::Init() {
    SocketManager::RegisteHandler<md::CMD_SELECT_ADDITION_ATTRIBUTE>(
        {this, &LobbyStoryManager::OnSelectAdditionAttributeRsp});
    SocketManager::RegisteHandler<md::CMD_SELECT_ASSIST_PLAYER_BAG>(
        {this, &LobbyStoryManager::OnSelectAssistPlayerBagRsp});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyStoryManager::Forget});
}

// Another account's rescue record would otherwise grant its bonus and icons to the next one.
void LobbyStoryManager::Forget() {
    data.reset();
    taskList.clear();
    UpdateRed();
}

void LobbyStoryManager::UpdateRoleStoryIdReq(int storyId) {
    md::UpdateRole request;
    request.mutable_roleinfo()->set_playstory(storyId);
    SocketManager::SendPbMsg<md::CMD_UPDATE_ROLE>(request);
}

std::vector<int> LobbyStoryManager::CheckTaskTriggerStorys(const TaskIds& taskIds) {
    std::vector<int> stories;
    for (const auto& story : Configs::Story()) {
        const auto& unlock = story.UnlockConditions;
        // A row with the kind alone names no task, and its missing second element is not read.
        if (unlock.size() >= 2 && unlock[0] == kUnlockedByTask && std::ranges::count(taskIds, unlock[1]) > 0) {
            stories.push_back(story.Id);
        }
    }
    return stories;
}

// Awaitable rather than given a callback: what it completes with (true once the record has come, false on a
// refusal) is what that callback would be told.
Task<bool> LobbyStoryManager::GetAssistPlayerDataReq() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ASSIST_PLAYER_DATA>();
    if (!reply) co_return false;
    if (reply->has_assistplayer()) data = reply->assistplayer();
    GetSaveTask();
    EventDispatcher::Fire(kOnGetAssistPlayerData);
    UpdateIconEffective();
    co_return true;
}

void LobbyStoryManager::SelectAdditionAttributeReq(int rescueId, int attributeIndex) {
    md::SelectAdditionAttribute request;
    request.set_id(rescueId);
    request.set_attributeindex(attributeIndex);
    SocketManager::SendPbMsg<md::CMD_SELECT_ADDITION_ATTRIBUTE>(request);
}

void LobbyStoryManager::OnSelectAdditionAttributeRsp(const md::SelectAdditionAttributeRsp& reply) {
    if (data) {  // A reply before the first record has no record to change.
        data->set_currentassistid(reply.id());
        data->set_currentassistattributeindex(reply.attributeindex());
    }
    UpdateIconEffective();
    EventDispatcher::Fire(kOnSelectAdditionAttributeRsp);
}

void LobbyStoryManager::SelectAssistPlayerBagReq(int backgroundId) {
    md::SelectAssistPlayerBag request;
    request.set_id(backgroundId);
    SocketManager::SendPbMsg<md::CMD_SELECT_ASSIST_PLAYER_BAG>(request);
}

void LobbyStoryManager::OnSelectAssistPlayerBagRsp(const md::SelectAssistPlayerBagRsp& reply) {
    if (data) data->set_currentselectbagid(reply.id());  // Likewise, before the first record.
    UpdateIconEffective();
    EventDispatcher::Fire(kOnSelectAssistPlayerBag);
}

Task<> LobbyStoryManager::SetAssistTime(int rescueId) {
    md::SetAssistTime request;
    request.set_id(rescueId);
    if (co_await SocketManager::SendPbMsgTask<md::CMD_SET_ASSIST_TIME>(request)) co_await GetAssistPlayerDataReq();
}

const md::AssistPlayerData* LobbyStoryManager::Entry(int rescueId) const {
    const auto* entry = data ? MapFind(data->assistplayerdatamap(), rescueId) : nullptr;
    return entry ? &entry->value() : nullptr;
}

const md::AssistPlayerData* LobbyStoryManager::Tracked() const { return Entry(StoryViewUnrescueRoleID); }

bool LobbyStoryManager::IsUnlock() const { return Tracked() && Tracked()->isunlock(); }

Task<> LobbyStoryManager::GetSaveTask() {
    const auto* rescue = Configs::Rescue().Find(StoryViewUnrescueRoleID);
    if (!rescue) co_return;
    // A row without tasks asks for nothing: the list it keeps is already empty, and nothing new fires.
    const auto reply = co_await TaskManager::ReqGetTaskDataListInfo(rescue->TaskList);
    if (!reply) co_return;
    taskList = MakeTasks(reply->tasklistdata());
    UpdateRed();
    EventDispatcher::Fire(kGetSaveTaskSuccess);
}

TaskIds LobbyStoryManager::GetCanReceiveTaskList() const {
    TaskIds ids;
    for (const TaskPtr& task : taskList) {
        if (task->IsCanReceveiReward()) ids.push_back(task->TaskId());
    }
    return ids;
}

Task<Reply<md::GetTaskRewardListRsp>> LobbyStoryManager::GetTaskRewardList(TaskIds taskIds) {
    // A claim sent again before its answer would find its tasks taken: only the tasks not on their way go.
    const auto hold = TaskManager::Instance().claims.Take(std::move(taskIds));
    if (!hold) co_return {};
    md::GetTaskRewardList request;
    request.mutable_taskidlist()->Assign(hold.Keys().begin(), hold.Keys().end());
    request.set_tasksystemtype(md::TASK_SYSTEM_TYPE_ACTIVITY);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TASK_REWARD_LIST>(request);
    if (reply) {
        ViewHelper::showCommonRewardView(reply->rewardlist());
        GetSaveTask();
        GetAssistPlayerDataReq();
    }
    co_return reply;
}

float LobbyStoryManager::GetStoryAttriAdd(EChipSkillType type) const {
    return data ? GetStoryAttriAdd(*data, type, LobbyChipManager::Instance().GetPlayerNowEquipAct()) : 0;
}

float LobbyStoryManager::GetStoryAttriAdd(const md::UserAssistPlayer& record, EChipSkillType type, float baseAttack) {
    const auto* rescue = record.currentassistid() != 0 ? Configs::Rescue().Find(record.currentassistid()) : nullptr;
    const int index = record.currentassistattributeindex();
    // The index comes from the server: one below 0 gives no bonus, as one past the list's end does.
    if (!rescue || index < 0 || index >= rescue->AdditionAttribute.Count()) return 0;

    // [type, value, share of the base attack]
    const auto& option = rescue->AdditionAttribute[index];
    if (Truncate(option.ValueOr(0, 0)) != ToInt(type)) return 0;
    const float share = type == EChipSkillType::Act ? std::max(option.ValueOr(2, 0), 0.0f) : 0;
    return option.ValueOr(1, 0) + share * baseAttack;
}

void LobbyStoryManager::UpdateIconEffective() const {
    auto& icons = LobbyIconListManager::Instance();
    icons.setEndTime(EFuncType::Rescue, Tracked() && !IsUnlock() ? Tracked()->assistendtime() : 0);

    // The second icon takes the place of the first once everybody is free.
    const auto isCaptive = [](const auto& entry) { return !entry.value().isunlock(); };
    const auto* row = Configs::Function().Find(ToInt(EFuncType::Rescue));
    const bool isShown =
        row && (row->IsDefaultShow == 1 || (data && std::ranges::any_of(data->assistplayerdatamap(), isCaptive)));
    icons.setIsEffective(EFuncType::Rescue, isShown);
    icons.setIsEffective(EFuncType::RescueInLeft, !isShown);
}

void LobbyStoryManager::UpdateRed() const {
    RedDotManager::setRedDotCount(RedDotID::Rescue_Task, !GetCanReceiveTaskList().empty() && !IsUnlock());
}

}  // namespace wk

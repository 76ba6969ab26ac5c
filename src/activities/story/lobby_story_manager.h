#pragma once

#include <optional>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/tasks/task_info.h"
#include "net/session/reply.h"
#include "proto/system/ctl_system.pb.h"

namespace wk {

inline const Event<> kOnGetAssistPlayerData{"OnGetAssistPlayerData"};
inline const Event<> kOnSelectAdditionAttributeRsp{"OnSelectAdditionAttributeRsp"};
inline const Event<> kOnSelectAssistPlayerBag{"OnSelectAssistPlayerBag"};
inline const Event<> kGetSaveTaskSuccess{"GetSaveTaskSuccess"};

/// The story's progress, and the characters to be rescued: who is free, who assists, and with what bonus.
class LobbyStoryManager : public Singleton<LobbyStoryManager> {
public:
    /// The character whose rescue the lobby icon and the rescue tasks follow.
    static constexpr int StoryViewUnrescueRoleID = 2;

    void Init();

    /// Records a story as played. The role's own record changes only when the server says so.
    static void UpdateRoleStoryIdReq(int storyId);
    /// The stories that play when these tasks are claimed, in table order.
    static std::vector<int> CheckTaskTriggerStorys(const TaskIds& taskIds);

    /// Fetches the rescue record, and then the rescue tasks. The task answers whether the record came, which a
    /// callback would be told; callers that want it await the task.
    Task<bool> GetAssistPlayerDataReq();
    /// Choosing a character's bonus also makes that character the one who assists.
    static void SelectAdditionAttributeReq(int rescueId, int attributeIndex);
    static void SelectAssistPlayerBagReq(int backgroundId);
    /// Starts a rescue's countdown.
    Task<> SetAssistTime(int rescueId);
    /// Whether the tracked character is free.
    bool IsUnlock() const;
    /// A character's rescue record; null before the first reply or without one.
    const md::AssistPlayerData* Entry(int rescueId) const;

    Task<> GetSaveTask();
    const Tasks& GetSaveTaskList() const { return taskList; }
    TaskIds GetCanReceiveTaskList() const;
    /// Claims the tasks. The reply, status and body, is the task's value, handed on after the manager's own handling
    /// as a (status, packet) callback would be.
    Task<Reply<md::GetTaskRewardListRsp>> GetTaskRewardList(TaskIds taskIds);

    /// What the assisting character adds to one attribute, unrounded: for the player, and for any record.
    float GetStoryAttriAdd(EChipSkillType type) const;
    static float GetStoryAttriAdd(const md::UserAssistPlayer& record, EChipSkillType type, float baseAttack);

    void UpdateIconEffective() const;
    void UpdateRed() const;

    void OnSelectAdditionAttributeRsp(const md::SelectAdditionAttributeRsp& reply);
    void OnSelectAssistPlayerBagRsp(const md::SelectAssistPlayerBagRsp& reply);

    std::optional<md::UserAssistPlayer> data;

private:
    /// Null when the record has no entry for the tracked character.
    const md::AssistPlayerData* Tracked() const;
    void Forget();

    Tasks taskList;
};

}  // namespace wk

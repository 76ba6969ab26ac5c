#include "activities/story/save_task_view.h"

#include "activities/story/lobby_story_manager.h"
#include "lobby/guide/guide_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }

/// No member of the window: the stories that a claim unlocks play even when the window was closed before its reply.
Task<> Receive(TaskIds ids, std::vector<int> stories) {
    const auto reply = co_await Story().GetTaskRewardList(std::move(ids));
    if (!reply || stories.empty()) co_return;
    PlayStoryChain(std::move(stories));
    UIManager::CloseWindow(WindowModel::SaveTaskView);
}

}  // namespace

void PlayStoryChain(std::vector<int> stories) {
    if (stories.empty()) return;
    const int first = stories.front();
    UIManager::OpenWindow(WindowModel::StoryPlayView, {first, Action([stories] { OnStoryPlayFinish(stories); })});
}

/// The chain's first story has ended: the next one plays, with the same ending.
void OnStoryPlayFinish(std::vector<int> stories) {
    if (stories.empty()) return;
    stories.erase(stories.begin());
    PlayStoryChain(std::move(stories));
}

void SaveTaskView::OnLoadComplete() {
    GuideManager& guide = GuideManager::Instance();
    guide.RegistGuideNode(EGuideID::ClickQuitBtn_44040, Get("btnReturn"), Own([this] { CloseSelf(); }));
    guide.TryStartGuide();
    BindClick("btnMask", [this] { CloseSelf(); });
    BindClick("btnReturn", [this] { CloseSelf(); });
    Listen(kGetSaveTaskSuccess, [this] { RefreshUI(); });
    Listen(kOnGetAssistPlayerData, [this] { OnGetAssistPlayerData(); });
    RefreshUI();
}

/// The list sets itself up at its first showing (its IsInit); each row is filled as OnGetItemByIndex fills it.
void SaveTaskView::RefreshUI() {
    // The list control asks only for indices inside the list, and the manager's list holds no empty task.
    rankScroll.Show(Story().GetSaveTaskList(), [this](TaskItem& cell, const TaskPtr& task) {
        cell.SetItemData(*task, Own([this] { ClickReceive(); }));
    });
}

/// One tap claims every claimable rescue task, whichever row it was on.
void SaveTaskView::ClickReceive() {
    const TaskIds ids = Story().GetCanReceiveTaskList();
    Receive(ids, LobbyStoryManager::CheckTaskTriggerStorys(ids));
}

void SaveTaskView::OnGetAssistPlayerData() {
    if (Story().IsUnlock()) CloseSelf();
}

}  // namespace wk

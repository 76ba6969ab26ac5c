#pragma once

#include "lobby/tasks/task_info.h"
#include "lobby/tasks/task_item.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The tracked rescue's tasks, all claimed with one tap. Stories that the claim unlocks play one after another.
class SaveTaskView : public UIWindowBase {
    void OnLoadComplete() override;

    void RefreshUI();
    void ClickReceive();
    void OnGetAssistPlayerData();

    CellList<TaskItem> rankScroll{this, "win/rankScroll"};
};

/// Plays stories in turn, each when the one before has ended.
void PlayStoryChain(std::vector<int> stories);
/// Ends the chain's first story and plays the next.
void OnStoryPlayFinish(std::vector<int> stories);

}  // namespace wk

#include "activities/story/rescue_pop_ups.h"

#include <memory>
#include <string>

#include "activities/story/lobby_story_manager.h"
#include "battle/battle_scene_data.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/tables/rescue.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/data_dot_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using enum Configs::InterstitialPopBehaviorEnum;

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }

/// The rescue window, once a player, before any battle but the first.
struct PopPipelineFirstShowRescuePopCtrl : PopPipelineBaseCtrl {
    static bool CheckIsFirst() { return ports::GetLocalStorage(StorageKey::FIRST_SHOW_RESCUE_POP, "", true).empty(); }
    static bool CheckIsShowPop() { return BattleSceneData::curLevelNum == 1 && CheckIsFirst(); }

    Task<bool> onCondition() override {
        if (!CheckIsShowPop()) co_return false;
        co_return co_await Story().GetAssistPlayerDataReq();
    }
    /// The rescue window reports the end when it hides.
    Task<> onStart() override {
        UIManager::OpenWindow(WindowModel::StoryView);
        ports::SetLocalStorage(StorageKey::FIRST_SHOW_RESCUE_POP, "1", true);
        return UntilReported();
    }
};

/// The news that somebody has been rescued, with the way to the rescue window.
struct PopPipelineRescueSccessPopCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        if (!co_await Story().GetAssistPlayerDataReq()) co_return false;
        co_return checkIsPop();
    }
    // The local test on the refreshed record; it answers, and the condition that awaited the fetch completes with it.
    static bool checkIsPop() {
        const auto& data = Story().data;
        return data && data->newassistid() >= 1 && Configs::Rescue().Contains(data->newassistid());
    }
    /// A message closed by neither button ends the pop-up too, so the rest of the series still runs.
    Task<> onStart() override {
        const auto& row = Configs::Rescue().At(Story().data->newassistid());
        const auto confirmed = std::make_shared<bool>(false);
        const auto onSure = [confirmed] { *confirmed = true; };
        const auto onCancel = [] {
            PopPipelineSystem::Instance().onCtrlComplete(INTERSTITIAL_POP_BEHAVIOR_RESCUESCCESS);
        };
        const std::string news = "解救" + row.CharacterName + "成功！是否前往查看？";
        const Task<> shown = ShowWindow(WindowModel::CommonMsgPopView, {news, Action(onSure), Action(onCancel)});
        // Told once: here and on the server.
        Story().data->set_newassistid(0);
        SocketManager::SendPbMsg<md::CMD_CLEAR_NEW_ASSIST_ID>(md::ClearNewAssistId{});
        co_await shown;
        // Confirmed: the rescue window, which reports the end when it hides. Awaiting the report itself here would
        // keep this frame alive after the pipeline stops the pop-up, as nothing ever completes it.
        if (!*confirmed) co_return;
        DataDotManager::customTrack(DataDotEventName::openSOSView);
        co_await ShowWindow(WindowModel::StoryView);
    }
};

}  // namespace

void RegisterRescuePopUps() {
    PopPipelineCtrlFactory::Register<PopPipelineFirstShowRescuePopCtrl>(INTERSTITIAL_POP_BEHAVIOR_FIRSTRESCUE);
    PopPipelineCtrlFactory::Register<PopPipelineRescueSccessPopCtrl>(INTERSTITIAL_POP_BEHAVIOR_RESCUESCCESS);
}

}  // namespace wk

#include "lobby/battle_tab/main_battle_panel.h"

#include "core/hooks.h"
#include "core/log/log.h"
#include "core/util/screen_adaptation.h"
#include "engine/ui/toggle.h"
#include "lobby/battle_tab/battle_tab_entries.h"
#include "lobby/battle_tab/elite_team_strip.h"
#include "lobby/battle_tab/level_carousel.h"
#include "lobby/battle_tab/level_start_button.h"
#include "lobby/guide/guide_events.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "net/events.h"

namespace wk {

void MainBattlePanel::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("BG"));
    InitPanels();
    RegistComp();
}

void MainBattlePanel::InitPanels() {
    carousel_ = slots_.Make<LevelCarousel>(*this);
    slots_.Make<LevelStartButton>(*this);
    slots_.Make<BattleTabEntries>(*this);
    // Then the later features' widgets, such as the points competition's (shortPointView, on shortPointRT).
    slots_.Create(SlotHost::BattleTab, *this);
}

// The template has no training button (btnStartTrainning), which was only ever looked up.
void MainBattlePanel::RegistComp() {
    // The toggle that was turned off has no mode to give: the one turned on picks it. So turning to the elite list
    // keeps a team that the player has on the server, as that list is what a team plays.
    BindToggle("toggleNormal", [this](bool isOn) {
        if (isOn) OnModeToggled(LobbyLevelType::Normal);
    });
    BindToggle("toggleElite", [this](bool isOn) {
        if (isOn) OnModeToggled(LobbyLevelType::Elite);
    });
}

void MainBattlePanel::OnShow() {
    RegistEvent();
    ReqDatasOnShow();
    slots_.OnHostShow();
}

// Heard while the tab is shown: a listener added on showing ends on hiding, so no OnHide removes them.
void MainBattlePanel::RegistEvent() {
    Listen(kLobbyBattleLevelDataRefresh, &MainBattlePanel::OnBattleLevelDataRsp);
    // Each of these redraws the whole tab where each would touch a part of it (the list on rewards, the start and
    // patrol buttons on sweeps, the list and guild buttons on the role): every part is drawn from state alone, and
    // what one shows hangs on another's data, as the start button does on the pass level that the role carries.
    // So the competition's reply (RefreshShortPoint: the start buttons and the competition's button) redraws it all.
    for (const Event<>* change : {&kLobbyBattleLevelRewardsRefresh, &kLobbyBattleLevelSweepRefresh, &kOnRoleInfoChange,
                                  &kRefreshShortPointSuccess, &kOnCustomTeamRoleInfoChange}) {
        Listen(*change, &MainBattlePanel::RefreshAllUI);
    }
    for (const Event<>* change : {&kOnGetCustomTeamRsp, &kOnCustomTeamMemberOperateRsp}) {
        Listen(*change, &MainBattlePanel::RefreshEliteAllUI);
    }
    // Each event has one handler here, so the order in which they are added changes nothing.
    Listen(kOnJoinCustomTeamRsp, [this] { OnJoinCustomTeamRsp(); });
    Listen(kOnNoticeCustomTeamChange, [this] {
        if (!OnJoinCustomTeamRsp()) RefreshEliteAllUI();
    });
    Listen(kOnNetReConnectSuccess, [] { ports::RequestTeam(); });
    Listen(kOnMainBattlePanelCoinRefresh, [] { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle); });

    // Later features ask for their data here, at these ranks ("first" marks a step of the first show only).
    // Limited packs ask at 12 (first) and 81, the endless packs at 25, the game hall's privileges at 46, 60 and 61.
}

void MainBattlePanel::ReqDatasOnShow() {
    // The tab is redrawn when the level data that one of these asks for has come.
    Hooks::Run(Phase::BattleTabShow);
}

// The selection redraws the whole tab and centres it, so the level data needs no second redraw after it
// (OnLobbyBattleLevelDataRefresh).
void MainBattlePanel::OnBattleLevelDataRsp() {
    if (OnJoinCustomTeamRsp()) return;
    const int lastPlayed = LobbyBattleLevelManager::lastBattleLevel;
    SelectLevel(lastPlayed >= 0 ? lastPlayed : LobbyPlayerDataManager::Instance().GetPlayerPassLevel(),
                curSelectBattleType == LobbyLevelType::None ? LobbyBattleLevelManager::lastLobbyBattleType
                                                            : curSelectBattleType);
    EventDispatcher::Fire(kGuideRefViewChange, "MainBattlePanel");
    carousel_->FindGuideNode();
}

bool MainBattlePanel::OnJoinCustomTeamRsp() {
    const LobbyTeam team = ports::Team();
    if (!team.HasTeam()) return false;
    Log::LogWarning("进入精英模式 BattleLevel:{0}", team.battleLevel);
    SelectLevel(team.battleLevel - 1, LobbyLevelType::Elite);
    return true;
}

void MainBattlePanel::SelectLevel(int index, LobbyLevelType mode) {
    // Within the levels shown: a player who has passed them all would else stand one past the last.
    _curSelectLevel = std::max(std::min(index, LevelCarousel::LevelCount() - 1), 0);
    curSelectBattleType = mode;
    LobbyBattleLevelManager::curSelectLevelIndex = _curSelectLevel;
    RefreshEliteAllUI();
}

// Until the first level data has picked a mode the tab's parts have no level to draw, so only the toggles move.
// The toggles go first rather than after the switch buttons: no other part reads them, so the order shows nothing.
void MainBattlePanel::RefreshAllUI() {
    RefreshLevelTypeToggles();
    if (curSelectBattleType != LobbyLevelType::None) slots_.Refresh();
}

// The whole tab rather than its start, patrol, switch, team and list parts alone: each part is drawn from state, and
// the others hang on the mode and level that changed here.
void MainBattlePanel::RefreshEliteAllUI() {
    RefreshAllUI();
    if (curSelectBattleType != LobbyLevelType::None) carousel_->CenterSelection();
}

void MainBattlePanel::OnModeToggled(LobbyLevelType mode) {
    const bool leavesElite = mode == LobbyLevelType::Normal;
    // A toggle turned on for the mode already shown changes nothing; a team is left only on leaving the elite list,
    // and a team is always played in that list.
    if (mode == curSelectBattleType || CheckShowLeaveTeamPop(*this)) return RefreshLevelTypeToggles();
    if (leavesElite) OnBtnExitTeamClick(*this);
    SelectLevel(_curSelectLevel, mode);
}

void MainBattlePanel::RefreshLevelTypeToggles() {
    Get<Toggle>("toggleNormal")->SetIsOnWithoutNotify(curSelectBattleType == LobbyLevelType::Normal);
    Get<Toggle>("toggleElite")->SetIsOnWithoutNotify(curSelectBattleType == LobbyLevelType::Elite);
}

Ref<Node> MainBattlePanel::GetBtnGObjByFuncID(int funcID) const {
    switch (static_cast<EFuncType>(funcID)) {
        case EFuncType::Challenge:
        case EFuncType::EndDayChallenge:
        case EFuncType::GoldRush:
        case EFuncType::CollectionTrial: return Get("btnChallenge");
        case EFuncType::Guild: return Get("functionBg/btnGuild/icon");
        default: return iconListView->getBtnGOByFuncID(funcID);
    }
}

}  // namespace wk

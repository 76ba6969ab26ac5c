#include "lobby/shell/ui_main_view.h"

#include "core/analytics/ta_manager.h"
#include "core/hooks.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_navigation.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"
#include "net/platform/platform_report_manager.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_lobby.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kRoleRefreshSeconds = 600;
constexpr int kGuideShopPage = 311;

// The tabs' row in the bottom bar ("Bottom", rectBottom).
constexpr const char* kTabRow = "Bottom/horBtns/";

struct Tab {
    std::string Path() const { return kTabRow + std::string(button); }
    std::string LockPath() const { return kTabRow + std::string(lockButton); }

    EFuncType function;
    PanelModel panel;
    const char* button;
    /// Its lock twin, shown in its place while the function is locked.
    const char* lockButton;
    const char* redDot;
    /// The guide steps that press it.
    std::vector<EGuideID> guideSteps;
};

const Tab kTabs[] = {
    {EFuncType::Shop,
     PanelModel::MainNewShopPanel,
     "btnShop",
     "btnShopLock",
     RedDotID::NewMainView_Shop,
     {EGuideID::ClickExchangeBtn_60010, EGuideID::EParentGuideID_55020}},
    {EFuncType::Equip,
     PanelModel::MainEquipPanel,
     "btnEquip",
     "btnEquipLock",
     RedDotID::mainView_equip,
     {EGuideID::ClickMainEquipBtn_50010, EGuideID::EParentGuideID_65010, EGuideID::ClickMainEquipBtn_80010,
      EGuideID::ClickMainEquipBtn_82020, EGuideID::ClickMainEquipBtn_100010}},
    {EFuncType::Battle,
     PanelModel::MainBattlePanel,
     "btnLevel",
     "btnLevelLock",
     "",
     {EGuideID::ClickStartFightBtn_50110, EGuideID::ClickStartFightBtn_70060, EGuideID::ClickStartFightBtn_80110,
      EGuideID::ClickStartFightBtn_82120, EGuideID::ClickStartFightBtn_90080, EGuideID::ClickStartFightBtn_100080,
      EGuideID::ClickStartFightBtn_110090}},
    {EFuncType::Armory,
     PanelModel::SkillPanel,
     "btnSkillTree",
     "btnSkillTreeLock",
     RedDotID::mainView_skillTree,
     {EGuideID::ClickMainSkillBtn_70010, EGuideID::ClickMainSkillBtn_90010, EGuideID::ClickMainSkillBtn_110010}},
    {EFuncType::Castle,
     PanelModel::MainCastlePanel,
     "btnChallenge",
     "btnChallengeLock",
     RedDotID::mainView_militarybase,
     {EGuideID::SLG_1013020}},
};

/// Panels without a tab of their own that stand in the tabs' place when opened by their id, lighting their function's
/// tab if it has one. The older shop panel stands for the shop tab, which it lights; the workshop, reached by jumps and
/// the skill tab's button, is of a function without a tab, so no tab is lit while it shows.
struct StandIn {
    PanelModel panel;
    EFuncType function;
};

const StandIn kStandIns[] = {
    {PanelModel::WorkShopPanel, EFuncType::Making},
    {PanelModel::MainShopPanel, EFuncType::Shop},
};

const Tab* FindTab(EFuncType function) {
    const Tab* tab = std::ranges::find(kTabs, function, &Tab::function);
    return tab == std::end(kTabs) ? nullptr : tab;
}

PanelModel PanelOf(EFuncType function) {
    if (const Tab* tab = FindTab(function)) return tab->panel;
    // Challenge, like any function without a tab, shows the battle tab.
    return function == EFuncType::Guild ? PanelModel::MainGuildPanel : PanelModel::MainBattlePanel;
}

}  // namespace

void UIMainView::OnLoadComplete() {
    Get<RectTransform>("boxContent")->SetOffsetMax({0, PlatformManager::GetSafeAreaTop()});
    BindTabs();
    RefreshBottomBtnsStatus();
    bindRedDot();
    StartTimer(0, [] { LobbyPlayerDataManager::Instance().GetPlayerDataReq(); }, true, kRoleRefreshSeconds);

    Listen(kOpenShopView, &UIMainView::openShopView);
    Listen(kOnNetReConnectSuccess, &UIMainView::SendInLobby);
    Listen(kOnRoleInfoChange, &UIMainView::RefreshBottomBtnsStatus);
    // The month-card tasks (passes feature) and the battle tab's guild-war button (its entries, redrawn on every show)
    // hear their own events, so no OnNeedRefreshGuildWarBtn passes them on from here.
    SetGuideNode();
    PlatformManager::delayInit();
}

void UIMainView::BindTabs() {
    for (const Tab& tab : kTabs) {
        BindClick(tab.Path(), [this, &tab] { OnBottomFuncBtnsClick(tab.function); });
        BindClick(tab.LockPath(), [&tab] { OnBottomFuncLockBtnsClick(tab.function); });
    }
}

// The dots under each tab's are linked by the features that own them.
void UIMainView::bindRedDot() {
    for (const Tab& tab : kTabs) BindRedDot(tab.Path() + "/RedDotItem", tab.redDot);
}

void UIMainView::OnBottomFuncLockBtnsClick(EFuncType function) {
    // An unlocked tab still wears its lock while its panel is missing from this build.
    if (CheckUnlockShowTip(function) && !UIManager::IsRegistered(PanelOf(function)))
        ViewHelper::showTipView("暂未开放");
}

// The guide keys each node by its step, so registering in tab order rather than in step order changes nothing.
void UIMainView::SetGuideNode() {
    for (const Tab& tab : kTabs) {
        const Action press = Own([this, &tab] {
            OnBottomFuncBtnsClick(tab.function, tab.function == EFuncType::Shop ? Args{kGuideShopPage} : Args());
        });
        for (const EGuideID step : tab.guideSteps) {
            GuideManager::Instance().RegistGuideNode(step, Get(tab.Path()), press);
        }
    }
    GuideManager::Instance().TryStartGuide();
}

void UIMainView::OnShow() {
    EnterMainViewHandle();
    PlatformReportManager::TryTriggerUpdateRoleReport();
    PlatformReportManager::QQMiniTryCustomReport(RoleReport::enterGame);
    if (std::exchange(isInitMainView, false)) TAManager::track(TAEvent::enter_lobby);
    WaitFor(ShowBattleTab());
}

Task<> UIMainView::ShowBattleTab() {
    co_await GuardedTask(OnBottomFuncBtnsClick(EFuncType::Battle));
    UIManager::CloseWindow(WindowModel::BattleToLobbyLoadingView);
}

void UIMainView::EnterMainViewHandle() {
    // Features ask for their data here, each at its rank; the lobby-entry message follows them all.
    Hooks::Run(Phase::MainViewShow);
    SendInLobby();
}

void UIMainView::SendInLobby() {
    md::EnterLobby request;
    request.set_islogin(isInitMainView);
    SocketManager::SendPbMsg<md::CMD_ENTER_LOBBY>(request);
}

void UIMainView::RefreshBottomBtnsStatus() {
    // A tab whose panel this build lacks keeps its lock, as a locked one does.
    for (const Tab& tab : kTabs) {
        const bool open = FuncUnlockManager::Instance().IsUnlock(tab.function) && UIManager::IsRegistered(tab.panel);
        SetActive(tab.Path(), open);
        SetActive(tab.LockPath(), !open);
    }
}

void UIMainView::OpenPanelByPanelModel(PanelModel panel, const Args& args) {
    const EFuncType function = FunctionOf(panel);
    if (function != EFuncType::None) OnBottomFuncBtnsClick(function, args, panel);
}

EFuncType UIMainView::FunctionOf(PanelModel panel) {
    // A stand-in takes the tabs' place until one is chosen.
    if (const StandIn* in = std::ranges::find(kStandIns, panel, &StandIn::panel); in != std::end(kStandIns)) {
        return in->function;
    }
    const Tab* tab = std::ranges::find(kTabs, panel, &Tab::panel);
    return tab != std::end(kTabs) ? tab->function : EFuncType::None;
}

EFuncType UIMainView::ShownFunction() const {
    for (const Tab& tab : kTabs) {
        if (const Ref<UIPanel> panel = GetPanel(tab.panel); panel && panel->IsActive()) return tab.function;
    }
    for (const StandIn& in : kStandIns) {
        if (const Ref<UIPanel> panel = GetPanel(in.panel); panel && panel->IsActive()) return in.function;
    }
    return EFuncType::None;
}

// No button is passed here or to SetBtnSelectStatus: each function has one tab, whose button follows from it.
Task<> UIMainView::OnBottomFuncBtnsClick(EFuncType funcType, Args args, PanelModel shown) {
    return SwitchTab(funcType, shown != PanelModel::None ? shown : PanelOf(funcType), std::move(args), false);
}

Task<> UIMainView::SwitchTab(EFuncType funcType, PanelModel panel, Args args, bool currenciesAfterOpen) {
    // The tab is current only while its own panel shows (a stand-in may have taken its place), and a panel that this
    // build lacks is never opened.
    const Ref<UIPanel> open = GetPanel(panel);
    const bool isShown = funcType == nowFuncType && open && open->IsActive();
    if (isShown || IsDestroy() || !UIManager::IsRegistered(panel)) co_return;
    // No tab is current until the panel has opened, so that after a failure every tab can still be chosen.
    nowFuncType = EFuncType::None;
    HideAllPanels();
    MarkSelected(funcType);
    if (!currenciesAfterOpen) EventDispatcher::Fire(kNeedRefreshCoinBar, funcType);
    co_await OpenPanel(panel, std::move(args), Get("boxContent"));
    if (currenciesAfterOpen) EventDispatcher::Fire(kNeedRefreshCoinBar, funcType);
    // Another tab may have been chosen while this one was loading.
    if (const Ref<UIPanel> opened = GetPanel(panel); opened && opened->IsActive()) nowFuncType = funcType;
    // Panels open inside "boxContent", which lies below "Bottom", so the bar stays on top without being moved.
}

void UIMainView::openShopView(int pageId) {
    if (!CheckUnlockShowTip(EFuncType::Shop)) return;
    Log::LogInfo("打开{0}界面", EnumName(EFuncType::Shop));
    // A page asked for while the shop tab is current leaves the page as it is.
    SwitchTab(EFuncType::Shop, PanelModel::MainNewShopPanel, {pageId}, true);
}

// Lights the tab of a function and puts out the others, so no lastClickBtn need be kept.
void UIMainView::MarkSelected(EFuncType function) {
    for (const Tab& tab : kTabs) SetBtnSelectStatus(tab.Path(), tab.function == function);
}

void UIMainView::SetBtnSelectStatus(const std::string& button, bool selected) {
    SetActive(button + "/imgSelect", selected);
    SetColor(button + "/text", selected ? Color{0, 0, 0, 1} : Color{});
}

Ref<Node> UIMainView::getBtnGOByFuncID(int funcID) const {
    const auto function = static_cast<EFuncType>(funcID);
    const Tab* tab = FindTab(function == EFuncType::Artifact ? EFuncType::Armory : function);
    return tab && function != EFuncType::Battle ? Get(tab->Path() + "/icon") : nullptr;
}

}  // namespace wk

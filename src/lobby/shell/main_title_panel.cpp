#include "lobby/shell/main_title_panel.h"

#include "core/month_card_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/number_text.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_navigation.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void MainTitlePanel::OnClickHeadItem() { OpenFeatureWindow(WindowModel::PlayerInfoAndSettingView); }

void MainTitlePanel::OnLoadComplete() {
    Get<RectTransform>("Top")->SetAnchoredPosition({0, PlatformManager::GetSafeAreaTop()});
    BindClick(headItem, &MainTitlePanel::OnClickHeadItem);
    RefershCoinBar(EFuncType::Battle);
    ShowDevelopmentAids();

    Listen(kNeedRefreshCoinBar, [this](EFuncType function) { RefershCoinBar(function); });
    Listen(kRefreshCoinBar, [this](const CurrencyList& currencies) { RefershCoinBar(currencies); });
    Listen(kOnRoleInfoChange, &MainTitlePanel::RefershUI);
    Listen(kOnItemCountChange,
           [this](int itemId, int) { itemId == ToInt(EItemType::PlayerExp) ? RefershUI() : RefershNowCoinBar(); });
    Listen(kOnPrivilegeCardRsp, [this] {
        RefershNowCoinBar();
        RefershUI();
    });
    BindRedDot("Top/HeadItem/RedDotItem", RedDotID::mainView_UserInfo);
}

void MainTitlePanel::ShowDevelopmentAids() {
    // The aids are for a client under development; with no editor to run inside, a debug build is that client.
    const bool developing = GameConst::ClientType == EBuildType::Debug;
    // A build that leaves the debug console out has no window behind the button.
    SetActive("Top/btnGM", developing && UIManager::IsRegistered(WindowModel::LobbyGMView));
    BindClick("Top/btnGM", [] { UIManager::OpenWindow(WindowModel::LobbyGMView); });
    SetActive("Top/textUserName", developing);
    // A uid not of its channel's form costs this line only, not the rest of the bar's set-up.
    if (developing) Guarded([this] { SetText("Top/textUserName", "userNember:" + MathUtil::CheckUserIDA_B()); });
}

// Every text is drawn in the system's own fonts, so the name is given none of its own (GetSystemFont). The uid has no
// copy button (btnCopyUid), since copying it did nothing on any platform.
void MainTitlePanel::RefershUI() {
    const auto& player = LobbyPlayerDataManager::Instance();
    // Until the login has brought the role record there is nothing to show, and the avatar would need one.
    if (!player.RoleInfo()) return;
    SetColor("Top/textName", LobbyPlayerDataManager::GetMineUserNameColor());
    SetText("Top/textName", player.Name());
    SetText("Top/textUid", "uid:" + player.Uid());
    SetText("Top/imageLv/textLv", player.Lv());
    headItem->SetDataByRoleInfo(*player.RoleInfo());
}

void MainTitlePanel::RefershNowCoinBar() {
    if (!mCoinBar || IsDestroy()) return;
    currencyList.empty() ? mCoinBar->Refresh() : mCoinBar->Refresh(currencyList);
}

// As for the refresh above, a panel whose bar is not made yet has no bar to turn.
void MainTitlePanel::RefershCoinBar(EFuncType function) {
    if (!mCoinBar || IsDestroy()) return;
    currencyList = {};
    mCoinBar->Refresh(function);
}

void MainTitlePanel::RefershCoinBar(const CurrencyList& currencies) {
    if (!mCoinBar || IsDestroy() || currencies.empty()) return;
    currencyList = currencies;
    mCoinBar->Refresh(currencyList);
}

}  // namespace wk

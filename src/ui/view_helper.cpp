#include "ui/view_helper.h"

#include "config/tables/go_to.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/text/language_manager.h"
#include "engine/task/waits.h"
#include "proto/common/db_reward.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

enum JumpType { kToPanel = 1, kToWindow, kCloseThenPanel, kCloseThenWindow };

// A name in the table that is no id of the wanted kind is skipped.
void CloseNamed(const std::string& name) {
    if (const auto window = ParseEnum<WindowModel>(name)) UIManager::CloseWindow(*window);
}

void OpenNamedWindow(const std::string& name, const Configs::GoToItem& jump) {
    if (const auto window = ParseEnum<WindowModel>(name)) UIManager::OpenWindow(*window, Args::FromTexts(jump.Params));
}

void OpenNamedPanel(const std::string& name, const Configs::GoToItem& jump) {
    if (const auto panel = ParseEnum<PanelModel>(name)) ViewHelper::openMainPanel(*panel, Args::FromTexts(jump.Params));
}

// Types 3 and 4 leave the window that the row names first.
void CloseCurView(const Configs::GoToItem& jump) {
    if (jump.JumpType == kCloseThenPanel || jump.JumpType == kCloseThenWindow) CloseNamed(jump.CurView);
}

/// The row's window for the building that its first parameter names, once that stands.
void OpenBuildingWindow(const Configs::GoToItem& jump) {
    // A first parameter that is no number names no building, which is reported as one not yet built.
    const ports::BaseBuilding building = ports::FindBaseBuilding(ParseInt(jump.Params[0]).value_or(0));
    if (building.state == ports::BaseBuildingState::Absent) return ViewHelper::showTipView("该建筑未修建！");
    if (building.state == ports::BaseBuildingState::Damaged) return ViewHelper::showTipView("该建筑未修复！");
    // The base's windows take the building's place, not the row's texts.
    if (const auto window = ParseEnum<WindowModel>(jump.TargetView))
        ports::OpenBaseBuildingWindow(*window, building.posId);
}

}  // namespace

void ViewHelper::showTipView(std::string tip, float waitTime) {
    UIManager::OpenWindow(WindowModel::CommonMsgView, {std::move(tip), waitTime});
}

Task<> ViewHelper::showTipViewAfterOthers(std::string tip, float waitTime) {
    const auto noToast = [] { return !UIManager::IsOpen(WindowModel::CommonMsgView); };
    if (!noToast()) co_await WaitUntil(noToast);
    showTipView(std::move(tip), waitTime);
}

// Without a time, so that the toast keeps the window's own.
void ViewHelper::showTipViewByLanguageKey(int key) {
    UIManager::OpenWindow(WindowModel::CommonMsgView, {LanguageManager::Instance().GetText(key)});
}

void ViewHelper::showComfirmView(std::string tip, Action onSure, Action onCancel) {
    // The cancel button shows only when it has an action, so a missing one becomes the shared do-nothing.
    static const Action doNothing([] {});
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {std::move(tip), onSure, onCancel ? onCancel : doNothing});
}

void ViewHelper::ShowMessage(std::string text, Action onSure) {
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {std::move(text), onSure});
}

void ViewHelper::showTipViewWithIcon(const md::Reward& cost, Action onSure, Action onCancel) {
    UIManager::OpenWindow(WindowModel::CommonMsgPopWithIconView, {cost, onSure, onCancel});
}

void ViewHelper::ShowConsumeSure(const std::vector<PropDataBase>& costs, std::string verb, Action onSure,
                                 Action onCancel) {
    CostEntries entries;
    for (const PropDataBase& cost : costs) entries.push_back({cost.propID, cost.count});
    UIManager::OpenWindow(WindowModel::CommonConsumSureView, {entries, std::move(verb), onSure, nullptr, onCancel});
}

void ViewHelper::ShowCommonConsumeListPopView(std::string tip, std::vector<PropData> props, Action onSure,
                                              Action onCancel) {
    UIManager::OpenWindow(WindowModel::CommonConsumeListPopView,
                          {CommonConsumeListPopViewParam{std::move(tip), std::move(props), onCancel, onSure}});
}

void ViewHelper::ShowCommonConsumeListPopView(int tipKey, std::vector<PropData> props, Action onSure, Action onCancel) {
    ShowCommonConsumeListPopView(LanguageManager::Instance().GetText(tipKey), std::move(props), onSure, onCancel);
}

void ViewHelper::ShowCommonDescPopView(std::string title, std::string text) {
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {std::move(title), std::move(text)});
}

// The detail window makes the gun's data from the item id, which holds the weapon and its quality: its
// `NewGunDetailShowInfoParam` with that `SingleGunItemData` and neither equip nor send info. It splits any number so,
// and an item of another kind would show as a gun without a name, so such an id opens nothing.
void ViewHelper::ShowGunDetailView(int weaponItemId) {
    if (PropHelper::GetItemType(weaponItemId) != PropType::NewGun)
        return Log::LogError("枪械详情: {0} 不是枪械道具", weaponItemId);
    UIManager::OpenWindow(WindowModel::NewGunDetailView, {weaponItemId});
}

void ViewHelper::showCommonRewardView(const RewardList& rewards, Action onEnd, Action onAd) {
    if (rewards.empty()) return onEnd();
    UIManager::OpenWindow(WindowModel::CommonRewardView, {rewards, onEnd, onAd});
}

Task<> ViewHelper::ShowCommonLoadingView() { return UIManager::OpenWindow(WindowModel::UICommonLoadingView); }

void ViewHelper::CloseCommonLoadingView(bool withProgress) {
    if (!withProgress) return UIManager::CloseWindow(WindowModel::UICommonLoadingView);
    if (UIManager::IsOpen(WindowModel::UICommonLoadingView)) ports::CompleteCommonLoading();
}

bool ViewHelper::jumpTo(int jumpId, bool showMsgIfCant) {
    const auto* jump = Configs::GoTo().Find(jumpId);
    if (!jump) {
        Log::LogError("---GoTo表缺少配置-----------jumpID: {0}---", jumpId);
        return false;
    }
    if (jump->LinkFunctionID > 0 && !ports::IsFunctionOpen(jump->LinkFunctionID)) {
        if (showMsgIfCant) UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("暂未开放")});
        Log::LogError("---jumpTo failed-----后台校验不通过------funcId: {0}---", jump->LinkFunctionID);
        return false;
    }

    // A jump into the base is no jump to a source: it fires no "CommonSourceJump".
    if (CheckSLGSpecialJump(jumpId)) return true;
    CloseCurView(*jump);
    const int type = jump->JumpType;
    if (type == kToPanel || type == kCloseThenPanel) OpenNamedPanel(jump->TargetView, *jump);
    if (type == kToWindow || type == kCloseThenWindow) OpenNamedWindow(jump->TargetView, *jump);
    EventDispatcher::Fire(kCommonSourceJump, jump->Params);
    CheckCloseOrShowUIView(jumpId);
    return true;
}

bool ViewHelper::CheckSLGSpecialJump(int jumpId) {
    const auto* jump = Configs::GoTo().Find(jumpId);
    if (!jump || jump->IsTestingSLG == 0) return false;
    CloseCurView(*jump);
    openMainPanel(PanelModel::MainCastlePanel);
    if (!jump->Params.empty()) OpenBuildingWindow(*jump);
    return true;
}

void ViewHelper::CheckCloseOrShowUIView(int jumpId) {
    const auto* jump = Configs::GoTo().Find(jumpId);
    if (!jump) return;
    for (const std::string& name : jump->DisableUI) CloseNamed(name);
    for (const std::string& name : jump->ActiveUI) OpenNamedWindow(name, *jump);
    for (const std::string& name : jump->ActiveUI) OpenNamedPanel(name, *jump);
}

void ViewHelper::openMainPanel(PanelModel panel, const Args& args) {
    if (UIManager::IsOpen(WindowModel::UIMainView)) ports::OpenMainPanel(panel, args);
}

void ViewHelper::OpenShopPanel(int pageId) {
    const Ref<UIWindowBase> mainView = UIManager::GetWindow(WindowModel::UIMainView);
    if (!mainView) return;
    const Ref<UIPanel> shop = mainView->GetPanel(PanelModel::MainShopPanel);
    EventDispatcher::Fire(shop && shop->IsShow() ? kOnNeedJumpShopPageWhenOpen : kOpenShopView, pageId);
}

void ViewHelper::ShowEnergyNoEnoughHandle() {
    // Once the energy window closes, a limited energy pack that the shortage unlocked is offered.
    static const Action offerPack([] { ports::OfferUnlockedEnergyPack(); });
    UIManager::OpenWindow(WindowModel::ShopBuyEnergyView, {offerPack});
}

void ViewHelper::RecastStoneNoEnoughHandle() { ports::OfferUnlockedRecastStonePack(); }

}  // namespace wk

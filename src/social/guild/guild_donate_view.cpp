#include "social/guild/guild_donate_view.h"

#include "config/enums/advertise_id.h"
#include "core/analytics/ta_event.h"
#include "core/app_events.h"
#include "core/text/text_codecs.h"
#include "engine/ui/image.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "social/guild/guild_manager.h"

namespace wk {
namespace {

/// The names of the two rewards.
constexpr const char* propitem1Desc = "content/item1/Propitem1Desc";
constexpr const char* propitem2Desc = "content/item2/Propitem2Desc";

GuildDonateData& Donations() { return GuildManager::Instance().GetGuildData().GetGuildDonateData(); }

}  // namespace

void GuildDonateView::OnLoadComplete() {
    // The guild manager's event after the removal notice closes it (OnRemovedCallBack), as a shop opening does
    // (OnShopView).
    Listen(kGuildRemovedNotice, &GuildDonateView::CloseSelf);
    Listen(kGuildDonateReqSucc, &GuildDonateView::RefreshPanel);
    Listen(kOnOvernight, &GuildDonateView::OnOvernightCallback);
    Listen(kOnShopPanelOpen, &GuildDonateView::CloseSelf);
    // Its initViewVar: the widgets are reached by their paths where they are used. Then its AddEvent.
    BindClick("content/closeBtn", &GuildDonateView::OnCloseBtnClick);
    BindClick("maskBg", &GuildDonateView::OnCloseBtnClick);
    BindClick("content/donateBtn", &GuildDonateView::OnDonateBtnClick);
    BindClick("content/adBtn", &GuildDonateView::OnAdBtnClick);
}

void GuildDonateView::OnShow() {
    GuildManager::Instance().IsOpenDonateView(true);
    RefreshPanel();
}

Task<> GuildDonateView::OnOvernightCallback() {
    co_await GuildManager::Instance().ReqGetMyGuildBaseInfoAsync();
    if (!IsDestroy()) RefreshPanel();
}

void GuildDonateView::OnCloseBtnClick() { CloseSelf(); }

void GuildDonateView::RefreshPanel() {
    // The window's `data` is the manager's donation record, read afresh here and at each press rather than held.
    const GuildDonateData& data = Donations();
    RefreshRewardList(data.RewardList());
    RefreshRewardDesc(data.RewardList());
    RefreshRemainTimes(data);
    RefreshCostProp(data.CostPropData());
    RefreshAdBtnVisible(data);
    RefreshDonateBtnInteractable(data);
}

void GuildDonateView::RefreshRewardList(const std::vector<PropData>& rewards) {
    for (size_t i = 0; i < rewards.size() && i < rewardItemList.size(); ++i)
        rewardItemList[i]->SetData(rewards[i].propID, rewards[i].count);
}

void GuildDonateView::RefreshRewardDesc(const std::vector<PropData>& rewards) {
    if (rewards.size() < 2) return;
    SetText(propitem1Desc, rewards[0].propName);
    SetText(propitem2Desc, rewards[1].propName);
}

void GuildDonateView::RefreshRemainTimes(const GuildDonateData& data) {
    SetText("content/remainTimesText", data.GetRemainTimesStr());
}

Task<> GuildDonateView::RefreshCostProp(std::optional<PropData> cost) {
    if (!cost) co_return;
    // The amount goes with its icon: a failed load keeps both as they were.
    const Ref<Image> icon = Get<Image>("content/donateBtn/content/currencyIcon");
    if (co_await ResComp()->setImgResWithPath(icon, cost->propIcon))
        SetText("content/donateBtn/content/donatePriceText", cost->count);
}

void GuildDonateView::RefreshAdBtnVisible(const GuildDonateData& data) {
    SetActive("content/adBtn", data.AdRemainDonateTimes() > 0);
}

void GuildDonateView::RefreshDonateBtnInteractable(const GuildDonateData& data) {
    SetInteractable("content/donateBtn", data.RemainDonateCount() > 0);
}

void GuildDonateView::OnDonateBtnClick() { Donate(false); }

Task<> GuildDonateView::Donate(bool isAD) {
    const auto cost = Donations().CostPropData();
    if (!cost || co_await GuildManager::Instance().ReqDonateGuildAsync(cost->propID, cost->count, isAD)) co_return;
    // A refused or lost reply leaves the day's counts unsure (a lost one may have counted): they are read again, so
    // that the window stops offering a donation the day has no room for.
    if (!IsDestroy()) co_await OnOvernightCallback();
}

void GuildDonateView::OnAdBtnClick() {
    // Ignored while an advert runs, and also while the last advert's donation is on its way: the manager sends one
    // advert donation at a time, so the donation of an advert watched meanwhile would be dropped and it watched in
    // vain.
    if (GuildManager::Instance().IsDonatingForAdvert() || std::exchange(isShowAd, true)) return;
    // The advert's argument, made afresh for each showing (its GetVideoParam).
    PlatformManager::ShowVideoAd({this, &GuildDonateView::ShowVideoAdCallBack},
                                 {.name = VideoShowViewNameType::GuildDanateView,
                                  .AdvertiseId = Configs::ADVERTISE_ID_CLANDONATE,
                                  .unitId = MyUtils::GetGUID()});
}

void GuildDonateView::ShowVideoAdCallBack(VideoAdResult result) {
    isShowAd = false;
    if (result == VideoAdResult::Complete) Donate(true);
}

}  // namespace wk

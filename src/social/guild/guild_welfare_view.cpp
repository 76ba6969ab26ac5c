#include "social/guild/guild_welfare_view.h"

#include "core/app_events.h"
#include "core/format.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

GuildManager& Guilds() { return GuildManager::Instance(); }
/// The window's `data`: the guild's welfare record, read from the manager at each use rather than held.
GuildWelfareData& Welfare() { return Guilds().GetGuildData().guildWelfareData(); }

}  // namespace

void GuildWelfareRewardItem::SetItemData(const PropData& reward) {
    GetWidget<PropItem>("PropItem")->SetData(reward.propID, reward.count);
    SetText("name", Format("{0} x {1}", reward.propName, reward.count));
}

void GuildRecordListItem::SetItemData(const GuildBargainPtr& record, const std::string& currencyPropIcon) {
    SetText("name", PlainText(record->PlayerName()));
    SetText("message", record->GetBargainRecordStr());
    if (!currencyPropIcon.empty()) SetSprite("icon", currencyPropIcon);
}

void GuildWelfareView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildWelfareView::CloseSelf);
    BindClick("maskBg", &GuildWelfareView::CloseSelf);
    BindClick("content/buttons/bargainBtn", &GuildWelfareView::OnClickBargain);
    BindClick("content/buttons/buyBtn", &GuildWelfareView::OnClickBuy);
    // Its handler of the guild notice (1000041), through the manager's event.
    Listen(kGuildInfoUpdate, [this](md::CLAN_CHANGE change) {
        if (change == md::CLAN_CHANGE_WEAL) RefreshPanel();
    });
    Listen(kOnOvernight, [this] { RefreshPanel(); });
}

void GuildWelfareView::OnShow() {
    Guilds().IsOpenWealFareView(true);
    RefreshPanel();
}

void GuildWelfareView::OfferNothing() {
    SetInteractable("content/buttons/bargainBtn", false);
    SetInteractable("content/buttons/buyBtn", false);
}

Task<> GuildWelfareView::RefreshPanel() {
    // Until the list answers, the record held may predate a bargain or purchase made since, so neither is offered.
    OfferNothing();
    co_await Guilds().ReqGetGuildBargainListAsync();
    if (IsDestroy()) co_return;
    const GuildWelfareData& welfare = Welfare();
    // Every fill takes the price item's icon anew, so a row first drawn before the price came gets it as well.
    const std::string icon = welfare.CurrencyData() ? welfare.CurrencyData()->GetCurrencyICON() : std::string();
    recordList.Show(welfare.GetBargainRecordList(), [icon](GuildRecordListItem& cell, const GuildBargainPtr& record) {
        cell.SetItemData(record, icon);
    });
    if (recordList.Count() > 0) recordList.ScrollTo(recordList.Count() - 1);
    SetText("content/records/remainText", Format("剩余砍价次数：{0}", welfare.IsBargain() ? 0 : 1));
    SetText("content/records/totalText", Format("{0}人已完成砍价", welfare.GetTotalTimes()));
    if (!welfare.GetRewardList().empty()) rewardListView.Show(welfare.GetRewardList());
    SetInteractable("content/buttons/bargainBtn", !welfare.IsBargain());
    RefreshPrice();
}

void GuildWelfareView::RefreshPrice() {
    const GuildWelfareData& welfare = Welfare();
    SetInteractable("content/buttons/buyBtn", !welfare.IsBuyWelfare());
    const auto& price = welfare.CurrencyData();
    if (!price) return;
    SetText("content/pack/price/currentPrice", price->CurrentPrice());
    SetText("content/pack/price/originPrice/Text", price->OriginPrice());
    SetActive("content/pack/price/currentPrice", price->IsDiscount());
    SetActive("content/pack/price/originPrice/strike", price->IsDiscount());
    if (const std::string icon = price->GetCurrencyICON(); !icon.empty()) SetSprite("content/pack/price/icon", icon);
}

// Neither button is offered until the answer, which spends what lit them: a second tap would be refused. The list
// is read again whatever the answer, since a refused or lost one leaves the record held unsure.
Task<> GuildWelfareView::OnClickBargain() {
    OfferNothing();
    co_await Guilds().ReqGuildWealBargainAsync();
    if (!IsDestroy()) RefreshPanel();
}

Task<> GuildWelfareView::OnClickBuy() {
    OfferNothing();
    co_await Guilds().ReqGuildWealBuyAsync();
    if (!IsDestroy()) RefreshPanel();
}

}  // namespace wk

/*
 * Runs a window with two ways to donate, coin and diamond, and redraws it from one record held by
 * the guild war manager. Opening it and donating follow the same path: both buttons are disabled,
 * a request is awaited, and the redraw decides from the record which buttons come back. The window
 * keeps only a pointer to that record, set on init, so each redraw reads its current values.
 */
#include "social/guild/guild_pvp_donate_view.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "engine/ui/rect_transform.h"
#include "social/guild/guild_war_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTipsTitle = 70014;
constexpr int kTipsText = 70015;
// The same widgets that RefreshKind reaches as part plus "btnDonate"; the paths here, there and in
// the click bindings have to stay in step.
constexpr const char* kDonateButtons[] = {"content/coin/btnDonate", "content/diamond/btnDonate"};

GuildPVPDonateData& Donations() { return GuildWarManager::Instance().GetGuildWarData().m_GuildPvpDonateData; }

}  // namespace

void GuildPVPDonateView::OnInit(const Args&) { m_DonateData = &Donations(); }

void GuildPVPDonateView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildPVPDonateView::CloseSelf);
    BindClick("maskBg", &GuildPVPDonateView::CloseSelf);
    BindClick("content/coin/btnDonate", [this] { Donate(md::DONATE_CLAN_BATTLE_TYPE_COIN); });
    BindClick("content/diamond/btnDonate", [this] { Donate(md::DONATE_CLAN_BATTLE_TYPE_DIAMOND); });
    BindClick("content/btnTips", [] {
        const auto& texts = LanguageManager::Instance();
        UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kTipsTitle), texts.GetText(kTipsText)});
    });
}

void GuildPVPDonateView::OnShow() { ShowAsync(); }

Task<> GuildPVPDonateView::ShowAsync() {
    // Until the record answers, the counts held may predate donations made since, so neither button is offered.
    OfferNoDonation();
    co_await GuildWarManager::Instance().ReqGetDonateClanBattle();
    const auto& seen = GuildWarManager::Instance().GetGuildWarData().clanBattleViewTypeDic;
    const auto donate = seen.find(md::CLAN_BATTLE_VIEW_TYPE_DONATE);
    // A missing entry counts as not seen, the same as a false one. This runs even if the window
    // was closed during the wait, as it touches only the manager.
    if (donate == seen.end() || !donate->second) {
        GuildWarManager::Instance().SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE_DONATE);
    }
    RefreshView();
}

Task<> GuildPVPDonateView::Donate(md::DONATE_CLAN_BATTLE_TYPE kind) {
    // The counts the buttons were lit by are spent until the answer comes, so a second tap sends nothing.
    OfferNoDonation();
    // A refused or lost donation leaves the counts unsure (a lost one may have counted): they are read again.
    if (!co_await GuildWarManager::Instance().ReqDonateClanBattle(kind))
        co_await GuildWarManager::Instance().ReqGetDonateClanBattle();
    RefreshView();
}

void GuildPVPDonateView::OfferNoDonation() {
    for (const char* button : kDonateButtons) SetInteractable(button, false);
}

void GuildPVPDonateView::RefreshView() {
    // Both callers arrive here after an await, during which the window may have been closed; its
    // widgets must not be touched then.
    if (IsDestroy()) return;
    const GuildPVPDonateData& data = *m_DonateData;
    SetText("content/levelText", data.GetCurlevelDesc());
    SetText("content/addRateText", data.GetAttackAddRateDesc());
    const int need = data.GetCurLevelNeed();
    // A need below 1 means there is no further level: the bar is full and nothing is divided by
    // zero. Otherwise progress 50 of 200 gives 0.25; without the cast the integer division would
    // give 0.
    SetFill("content/progressBar", need < 1 ? 1.0 : static_cast<double>(data.m_CurrentProgress) / need);
    SetText("content/progressText", need < 1 ? "已满级" : data.GetProgressText());
    RefreshKind("content/coin/", md::DONATE_CLAN_BATTLE_TYPE_COIN, data.GetAddCoinExp(), data.m_RemainCoinDonateTimes);
    RefreshKind("content/diamond/", md::DONATE_CLAN_BATTLE_TYPE_DIAMOND, data.GetAddDiamondExp(),
                data.m_RemainDiamondDonateTimes);
}

void GuildPVPDonateView::RefreshKind(const char* part, md::DONATE_CLAN_BATTLE_TYPE kind, int exp, int remain) {
    const std::string root = part;
    SetText(root + "exp", Format("增幅经验 +{0}", exp));
    SetText(root + "remain", Format("剩余次数:{0}", remain));
    // Undoes OfferNoDonation, but only with a donation left and a level still to reach, so at the
    // top level both buttons stay disabled whatever the count.
    SetInteractable(root + "btnDonate", remain >= 1 && m_DonateData->GetCurLevelNeed() > 0);
    if (const auto cost = m_DonateData->GetCostData(kind)) {
        SetText(root + "btnDonate/price/num", cost->count);
        // Comes after the number is set, so that the layout is computed with the new text.
        Get<RectTransform>(root + "btnDonate/price")->RebuildLayout();
    }
}

}  // namespace wk

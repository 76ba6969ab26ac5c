#pragma once

#include "proto/clan/ctl_clanbattle.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

struct GuildPVPDonateData;

/// Coin and diamond donations to the guild's damage bonus of the war day. Its OnDestroy is the base's: the window
/// only points at the war data's record, which outlives it.
class GuildPVPDonateView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> ShowAsync();
    Task<> Donate(md::DONATE_CLAN_BATTLE_TYPE kind);
    /// Greys both donate buttons until the next redraw.
    void OfferNoDonation();
    void RefreshView();
    void RefreshKind(const char* part, md::DONATE_CLAN_BATTLE_TYPE kind, int exp, int remain);

    /// The war data's donations, which outlive the window.
    GuildPVPDonateData* m_DonateData = nullptr;
};

}  // namespace wk

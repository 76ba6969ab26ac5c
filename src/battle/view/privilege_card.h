#pragma once

#include "config/enums/month_card.h"
#include "core/month_card_events.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "net/ports.h"

namespace wk {

/// The month card that buys comfort in battle: more speed, skipping, and automatic picks.
struct PrivilegeCard {
    // The month-card keeper's CheckHasMonthCard and CheckMonthCardUnlock for this card.
    static bool IsHeld() { return ports::HasMonthCard(Configs::MONTH_CARD_SWEEP); }
    static bool IsOnSale() { return ports::IsMonthCardOnSale(Configs::MONTH_CARD_SWEEP); }
    static void ShowSingleBuyMonthCardView() { ports::ShowMonthCardOffer(Configs::MONTH_CARD_SWEEP); }

    static bool IsAutoSelectOn() {
        return IsHeld() && ports::GetLocalStorage(StorageKey::IS_TOGGLE_AUTO_SELECT_SKILL, "", true) == "1";
    }
    static void SetAutoSelect(bool on) {
        ports::SetLocalStorage(StorageKey::IS_TOGGLE_AUTO_SELECT_SKILL, on ? "1" : "0", true);
    }
};

}  // namespace wk

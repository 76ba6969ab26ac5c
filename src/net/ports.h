#pragma once

#include <functional>
#include <string>

#include "core/ports.h"

namespace md {
class LoginRsp;
}

/// What the session and the platform bridge ask of the layers above.
namespace wk::ports {

// Bound by the player data.
/// Takes the login reply, before anyone else hears of the login.
inline Port<void(const md::LoginRsp&)> PlayerDataOnLogin;
inline Port<int()> PlayerLevel{[] { return 1; }};
inline Port<bool()> IsAlreadySetUserInfoWithPlatform;

// Bound by the battle.
/// A co-op battle cannot be rejoined, so no reconnect is tried during one.
inline Port<bool()> IsTeamEliteBattle;
/// The battle controller's `isInit`: its set-up has ended.
inline Port<bool()> IsBattleSetUp;
/// Lets the battle's updates begin (sets the controller's `battleResLoadComplete`).
inline Port<void()> SetBattleResLoadComplete;

/// Whether the card is on offer, and the offer of it, with the hint of what it unlocks.
inline Port<bool(int cardId)> IsMonthCardOnSale;
inline Port<void(int cardId)> ShowMonthCardOffer;

/// Offers to pay with the goods' replacement item; false when no offer was made.
inline Port<bool(int goodsId, int num, const std::string& linkText, std::function<void()> payWithMoney)>
    OfferReplacementItem;

/// The fortress skin that an item stands for, or -1.
inline Port<int(int itemId)> FortIdOfItem;

}  // namespace wk::ports

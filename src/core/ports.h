#pragma once

#include <cstdint>
#include <string>

#include "config/enums/ab_test_func.h"
#include "core/port.h"

/// What the lower layers need to know about the session and the player. Each owner binds its ports when it registers.
namespace wk::ports {

// The session.
/// Unix seconds; the device's clock until the session binds the server's.
extern Port<int64_t()> ServerTime;
/// The id of the server chosen at login.
inline Port<int()> SelectedServerId;
inline Port<std::string()> OpenId;
/// Sends an error text to the game server.
inline Port<void(const std::string& message)> ReportClientError;

// Local storage; held in memory until the platform binds it. `perUser` appends the uid to the key.
extern Port<std::string(const std::string& key, const std::string& fallback, bool perUser)> GetLocalStorage;
extern Port<void(const std::string& key, const std::string& value, bool perUser)> SetLocalStorage;

// The player.
inline Port<std::string()> Uid;
inline Port<int()> UserChannelId;
/// The highest main level passed.
inline Port<int()> PlayerPassLevel;
inline Port<int64_t(int itemId)> ItemCount;
/// Whether a function of the `Function` table is open to the player.
inline Port<bool(int functionId)> IsFunctionOpen;
inline Port<bool(int cardId)> HasMonthCard;
/// Whether the player takes part in the A/B test of a function.
inline Port<bool(EABTestFunc test)> IsInABTest;
/// Whether the account carries the game master's tag.
inline Port<bool()> IsGameManager;

}  // namespace wk::ports

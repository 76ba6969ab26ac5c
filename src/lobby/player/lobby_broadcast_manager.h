#pragma once

#include <optional>
#include <string>

namespace wk {

enum class EBoradCastType {
    GetPrize,  ///< News of a player; only taken in the lobby.
    Global,    ///< An operator's text; it goes first, and plays in battle too.
};

/// One run of the marquee, or an order to withdraw a text.
struct BroadCastData {
    EBoradCastType type = EBoradCastType::GetPrize;
    std::string id;
    std::string tital;
    std::string message;
    int interval = 0;  ///< Which of a text's runs this is, from 0.
    int showTime = 0;  ///< Seconds; 0 leaves the pace to the marquee.
    bool isCancle = false;
};

/// The queues behind the marquee window.
class LobbyBroadcastManager {
public:
    static void StartLobbyBroadcast();
    static void StopLobbyBroadcast();
    /// Reopens the marquee when operators' texts are waiting.
    static void ReturnToPlayBroad();

    /// Takes the next entry.
    static std::optional<BroadCastData> GetBroadCastData();
    /// The next operator's text, which stays queued.
    static std::optional<BroadCastData> GetGlobalCastData();
    static void pushBroadCastToList(BroadCastData data);
    static void IsCancelMsg(const BroadCastData& data);

    /// The entry on show; the marquee resets it after each run.
    static inline std::optional<BroadCastData> nowBroadCastData;
};

}  // namespace wk

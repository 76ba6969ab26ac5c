#pragma once

#include <cstdint>
#include <string>

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace md {
class CompetitionStatData;
class Reward;
class NoticePurchaseSuccess;
class PushData;
}  // namespace md

/// What has just happened to a player. Any struct can be an event; those that several features share are here.
namespace wk::standin {

/// The role is new: hand out what a feature starts with. Also published for the seeded players.
struct RoleCreated {};

/// After every game login, a reconnect included.
struct LoggedIn {};

/// Before the player's first request of a day, the first login included.
struct DayStarted {};

/// Before every request, and at every heartbeat: for what builds up with time.
struct TimePassed {};

/// After a request's handler has answered, before what it changed is stored: for what watches its outcome.
struct RequestHandled {};

/// The lobby's main view was shown: the moment for lobby pushes.
struct LobbyEntered {
    bool isLogin;
};

struct ItemGranted {
    int itemId;
    int count;
    int64_t lifetime;  ///< Seconds; 0 for ever.
};

struct ItemSpent {
    int itemId;
    int count;
};

struct LevelReached {
    int level;
};

struct RoleRenamed {};

/// Published by the feature that runs the battle. `mode` is a value of the client's BattleMode.
struct BattleEnded {
    int mode;
    int levelId;
    bool won;
    int waves = 0;
    int kills = 0;
    /// Where a listener puts what it pays for the battle, so that the battle's reply shows it; null where none can.
    google::protobuf::RepeatedPtrField<md::Reward>* shown = nullptr;
    /// The ended battle's round id; empty for a battle that never ran, as a sweep.
    std::string roundId;
};

/// A normal level's result came, with what the battle contributes to the points competitions.
struct NormalLevelPlayed {
    int level;
    int stars;
    const md::CompetitionStatData* stat;
};

/// The player did something that tasks count. `behavior` is a value of Configs::TaskBehaviorEnum.
struct Did {
    int behavior;
    int times = 1;
    int subject = 0;  ///< The level, item or feature concerned, where the behaviour has one.
};

/// A paid order is being delivered. The recharge row's own items are granted; a listener may add to `notice`.
struct PurchaseDelivered {
    int goodsId;
    int quantity;
    int amountInFen;
    std::string linkParam;
    md::NoticePurchaseSuccess* notice;
};

/// A lobby pop-up is about to be pushed: its feature may add the pop-up's parameters, or hold it back this time.
struct LobbyPushWanted {
    md::PushData* push;
    bool* withheld;
};

/// The client has shown a pushed lobby pop-up, and sends the push back as it was given.
struct LobbyPushShown {
    const md::PushData* push;
};

}  // namespace wk::standin

#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/array.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "proto/command.h"
#include "proto/common/db_reward.pb.h"
#include "proto/player/db_user.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "standin/world.h"

namespace wk::standin {

/// Converts to the repeated field of a response: `*response.mutable_rewards() = player.Grant(row.Rewards);`.
using Rewards = google::protobuf::RepeatedPtrField<md::Reward>;
/// Items as the tables list them: [[item, count, lifetime?], ...].
using ItemRows = Configs::Array<Configs::Array<int>>;

/// Short names for the items that most rules touch; the ids themselves are `EItemType`'s.
namespace items {
inline constexpr int kCoin = ToInt(EItemType::Coin);
inline constexpr int kDiamond = ToInt(EItemType::Diamond);
inline constexpr int kPlayerExp = ToInt(EItemType::PlayerExp);
inline constexpr int kPower = ToInt(EItemType::Power);
}  // namespace items

/// The rows as rewards, for a list that is shown but not granted.
Rewards ToRewards(const ItemRows& rows, int times = 1);

/// The records that every player has.
struct Profile {
    md::RoleInfo role;
    md::UserInfo user;
    bool isSeeded = false;
    WK_STATE(Profile, role, user, isSeeded)
};

/// One player inside a transaction. Change what it hands out in place; saving and telling the client follow by itself.
class Player {
public:
    Player(World& world, std::string uid);

    const std::string& Uid() const { return uid_; }
    World& GetWorld() const { return world_; }
    const Clock& GetClock() const { return world_.GetClock(); }
    int64_t Now() const { return GetClock().Now(); }
    /// 1 on the day the role was created.
    int DayNumber() const;

    md::RoleInfo& Role() { return Changing().role; }
    md::UserInfo& User() { return Changing().user; }
    /// One of the made-up players who fill the lists.
    bool IsSeeded() const { return profile_.isSeeded; }

    /// A feature's own WK_STATE struct: kept for ever, until midnight, or until Monday. Use one of them for a type.
    template <class T>
    T& State() {
        return world_.Open<T>(uid_, 0);
    }
    template <class T>
    T& Daily() {
        return world_.Open<T>(uid_, GetClock().Today());
    }
    template <class T>
    T& Weekly() {
        return world_.Open<T>(uid_, GetClock().ThisWeek());
    }
    /// A state kept for ever, only to be read: one that a request only reads is not compared when it ends.
    template <class T>
    const T& Read() {
        return world_.Read<T>(uid_, 0);
    }

    int Count(int itemId);
    /// Refuses the request when the player has too few. Publishes ItemSpent.
    void Take(int itemId, int count);
    /// As Take, refusing a shortfall with the feature's own text and status.
    void Take(int itemId, int count, const std::string& shortText, int status = Configs::ERROR_CODE_VALIDATE);
    void Take(const ItemRows& costs, int times = 1);
    /// Publishes ItemGranted.
    md::Reward Grant(int itemId, int count, int64_t lifetime = 0);
    Rewards Grant(const ItemRows& rows, int times = 1);
    /// The stash entry itself, for changes that are no gain or cost: a lock, a refill, a test's set-up.
    md::StashItemData& Item(int itemId);
    const std::map<int, md::StashItemData>& Items();

    /// Sends a notice, ahead of the response, if the player is online.
    template <md::CMD_NOTICE kId>
    void Push(const NoticeOf<kId>& notice) {
        world_.Queue({uid_, kId, Encoded(notice)});
    }

    /// Runs every feature's listeners of the event now.
    template <class Event>
    void Publish(const Event& event) {
        PublishErased(typeid(Event), &event);
    }

private:
    friend class World;
    void PublishErased(std::type_index type, const void* event);
    void AnnounceChanges();
    /// The profile, opened to change at the first call: a player that a request only lists or ranks leaves it read.
    Profile& Changing();

    World& world_;
    std::string uid_;
    const Profile& profile_;
    Profile* changing_ = nullptr;
    std::string roleBefore_;
    std::map<int, std::string> itemsBefore_;
};

}  // namespace wk::standin

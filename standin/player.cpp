/*
 * Counts, takes and grants one player's items inside a request, then tells the client what
 * changed. Lists of rows pass through ToRewards, which bounds every quantity before the stash is
 * touched. Item records an entry's bytes at its first opening and AnnounceChanges compares them
 * with the final ones, so a change made around Item is never sent.
 */
#include "standin/player.h"

#include <algorithm>

#include "proto/session/notice.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/events.h"
#include "standin/refusal.h"
#include "standin/request.h"
#include "standin/routes.h"

namespace wk::standin {
namespace {

struct Stash {
    std::map<int, md::StashItemData> items;
    WK_STATE(Stash, items)
};

/// `times` often comes straight from a request.
int Multiplied(int count, int times) {
    // Two ints cannot overflow in 64 bits: 2,000,000,000 times 2 is 4,000,000,000, which is
    // refused instead of wrapping negative.
    const int64_t total = int64_t{count} * times;
    Require(times >= 0 && total >= 0 && total <= kMaxItemCount, "数量不正确");
    return static_cast<int>(total);
}

}  // namespace

Rewards ToRewards(const ItemRows& rows, int times) {
    Rewards rewards;
    for (const std::vector<int>& row : rows) {
        // An empty row is skipped; any other needs both an item and a count, or `at` throws.
        if (row.empty()) continue;
        md::Reward& reward = *rewards.Add();
        reward.set_itemid(static_cast<uint32_t>(row.at(0)));
        reward.set_quantity(Multiplied(row.at(1), times));
        if (row.size() > 2) reward.set_ttl(row[2]);
    }
    return rewards;
}

Player::Player(World& world, std::string uid) : world_(world), uid_(std::move(uid)), profile_(Read<Profile>()) {
    // Only a player who is online is told of changes; the others are many on a board and need no copy.
    if (world_.IsOnline(uid_)) roleBefore_ = profile_.role.SerializeAsString();
}

Profile& Player::Changing() {
    if (!changing_) changing_ = &State<Profile>();
    return *changing_;
}

int Player::DayNumber() const {
    // A role created three days ago gives 3 + 1 = 4.
    return static_cast<int>(GetClock().Today() - Clock::DayOf(profile_.role.createtime())) + 1;
}

int Player::Count(int itemId) {
    const auto found = Items().find(itemId);
    return found == Items().end() ? 0 : found->second.num();
}

void Player::Take(int itemId, int count) {
    // A negative count would pass the holding check below and then add items: taking -5 would
    // raise the holding by 5.
    Require(count >= 0, "数量不正确");
    Require(Count(itemId) >= count, "道具不足", Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    if (count == 0) return;
    Item(itemId).set_num(Count(itemId) - count);
    Publish(ItemSpent{itemId, count});
}

void Player::Take(int itemId, int count, const std::string& shortText, int status) {
    // Checked ahead of the plain Take, whose own check would answer with the general text and
    // status.
    Require(Count(itemId) >= count, shortText, status);
    Take(itemId, count);
}

void Player::Take(const ItemRows& costs, int times) {
    // Rows are taken one after another, so a repeated item is checked against what is left: with 4
    // held, two rows of 3 fail at the second.
    for (const md::Reward& cost : ToRewards(costs, times)) Take(static_cast<int>(cost.itemid()), cost.quantity());
}

md::Reward Player::Grant(int itemId, int count, int64_t lifetime) {
    Require(count >= 0, "数量不正确");
    md::Reward reward;
    reward.set_itemid(static_cast<uint32_t>(itemId));
    reward.set_quantity(count);
    if (count == 0) return reward;

    // Must be asked before Item, which creates the entry. An item spent down to 0 keeps its entry
    // and is not new.
    reward.set_isnew(!Items().contains(itemId));
    reward.set_ttl(lifetime);
    if (lifetime > 0) reward.set_expired(Now() + lifetime);
    md::StashItemData& item = Item(itemId);
    // Added in 64 bits and capped: 2,147,483,640 held plus 10 becomes 2,147,483,647, while the
    // reward and the event carry the full 10.
    item.set_num(static_cast<int>(std::min(int64_t{item.num()} + count, kMaxItemCount)));
    Publish(ItemGranted{itemId, count, lifetime});
    return reward;
}

Rewards Player::Grant(const ItemRows& rows, int times) {
    Rewards rewards = ToRewards(rows, times);
    for (md::Reward& reward : rewards)
        reward = Grant(static_cast<int>(reward.itemid()), reward.quantity(), reward.ttl());
    return rewards;
}

md::StashItemData& Player::Item(int itemId) {
    md::StashItemData& item = State<Stash>().items[itemId];
    item.set_itemid(itemId);
    // Only the first call's bytes are kept, so later calls cannot hide an earlier change. The id
    // is set beforehand, so an entry created but left untouched compares equal.
    itemsBefore_.try_emplace(itemId, item.SerializeAsString());
    return item;
}

// Most requests only count items (the energy's regain, the costs they check), so the stash is read, not opened.
const std::map<int, md::StashItemData>& Player::Items() { return world_.Read<Stash>(uid_, 0).items; }

void Player::PublishErased(std::type_index type, const void* event) { world_.GetRoutes().Publish(*this, type, event); }

void Player::AnnounceChanges() {
    if (!world_.IsOnline(uid_)) return;
    md::NoticeUpdateItem changed;
    changed.set_uid(uid_);
    for (const auto& [itemId, before] : itemsBefore_) {
        // `at` relies on Items showing the entries that Item opened in this transaction.
        const md::StashItemData& item = Items().at(itemId);
        if (item.SerializeAsString() != before) *changed.add_data() = item;
    }
    if (changed.data_size() > 0) Push<md::CMD_NOTICE_UPDATE_ITEM>(changed);

    if (Role().SerializeAsString() == roleBefore_) return;
    // This notice says only whose role changed and carries none of its fields.
    md::NoticeObjUpdate update;
    update.set_updateobj(md::UPDATE_ROLE);
    update.set_uid(uid_);
    Push<md::CMD_NOTICE_OBJ_UPDATE>(update);
}

}  // namespace wk::standin

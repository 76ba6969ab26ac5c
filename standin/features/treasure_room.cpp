// The chests after a won raid. Which one the player taps does not matter: they pay out in a fixed order.

#include "standin/features/treasure_room.h"
#include "config/enums/item_type.h"

namespace wk::standin {
namespace {

constexpr int kEntriesPerDay = 3;
constexpr int kFreeChests = 3;
constexpr int kChestPrice = 20;
// Indexed by the number of chests already opened, so the order here is the payout order and the
// length, nine, is the size of a room. An empty entry is a chest that pays nothing but still
// counts as opened.
const std::vector<ItemRows> kChests = {{{ToInt(EItemType::Coin), 500}},   {}, {{ToInt(EItemType::Diamond), 10}},
                                       {{ToInt(EItemType::Coin), 1000}},  {}, {},
                                       {{ToInt(EItemType::Diamond), 50}}, {}, {{ToInt(EItemType::Coin), 2000}}};

// `opened` is both the count of chests opened and the index of the next one in `kChests`.
struct TreasureRoom {
    std::string roundId;
    int opened = 0;
    WK_STATE(TreasureRoom, roundId, opened)
};

struct TreasureRoomsToday {
    int entered = 0;
    WK_STATE(TreasureRoomsToday, entered)
};

int ChestsLeft(const TreasureRoom& room) { return static_cast<int>(kChests.size()) - room.opened; }

TreasureRoom& RoomOf(Player& player, const std::string& roundId) {
    TreasureRoom& room = player.State<TreasureRoom>();
    // A player who was never admitted has an empty `roundId`, which an empty id in the request
    // would otherwise match.
    Require(!roundId.empty() && room.roundId == roundId && ChestsLeft(room) > 0, "没有可开启的宝箱");
    return room;
}

void OpenChest(Player& player, const md::RankBattleOpenChest& request, md::RankBattleOpenChestRsp& response) {
    TreasureRoom& room = RoomOf(player, request.roundid());
    // `opened` does not count this chest yet: at 0, 1 and 2 it is free, and from 3, the fourth
    // chest, it costs 20 diamonds.
    if (room.opened >= kFreeChests) player.Take(ItemRows{{ToInt(EItemType::Diamond), kChestPrice}});
    *response.mutable_rewards() = player.Grant(kChests[room.opened++]);
    response.set_remainchestnum(ChestsLeft(room));
    // `opened` now includes this chest, so the reply to the third is the first to name a price.
    if (room.opened < kFreeChests || ChestsLeft(room) == 0) return;
    response.mutable_nextopenprice()->set_itemid(ToInt(EItemType::Diamond));
    response.mutable_nextopenprice()->set_num(kChestPrice);
}

/// Seeing what is left closes the room.
void PreviewChests(Player& player, const md::RankBattlePreviewRemainChest& request,
                   md::RankBattlePreviewRemainChestRsp& response) {
    TreasureRoom& room = RoomOf(player, request.roundid());
    // Read before the loop below, which lists the rewards without granting them and brings the
    // count to 0.
    response.set_remainchestnum(ChestsLeft(room));
    while (ChestsLeft(room) > 0) response.mutable_rewards()->MergeFrom(ToRewards(kChests[room.opened++]));
}

}  // namespace

void AdmitToTreasureRoom(Player& player, md::UpdateRankBattleResultRsp& result) {
    int& entered = player.Daily<TreasureRoomsToday>().entered;
    if (entered < kEntriesPerDay) {
        ++entered;
        // Replaces the previous room, dropping its unopened chests, and starts `opened` at 0. The
        // result must already carry its round id.
        player.State<TreasureRoom>() = {result.roundid()};
        result.set_isallowopenchest(true);
    }
    result.set_daycurrentopenchestnum(entered);
    result.set_daymaxopenchestnum(kEntriesPerDay);
}

WK_STANDIN_FEATURE(TreasureRooms) {
    routes.Handle<md::CMD_RANK_BATTLE_OPEN_CHEST>(OpenChest);
    routes.Handle<md::CMD_RANK_BATTLE_PREVIEW_REMAIN_CHEST>(PreviewChests);
}

}  // namespace wk::standin

/*
 * Checks that the lists, boards and places a server gives its clients agree with what opening each
 * stored player would give. The fixture pairs helpers that ask by command, such as Board, with
 * helpers that walk world.Players() inside an Edit and sort the result themselves. The tests
 * change players through Edit, compare the two answers, then delete a player or restart the server
 * over the same folder and compare again. After a restart a new client does the asking, and the
 * earlier clients serve only for their uids.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/files.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/social/ctl_friend.pb.h"
#include "proto/social/ctl_relationship.pb.h"
#include "standin/features/arena.h"
#include "standin/features/challenge.h"
#include "standin/features/competition.h"
#include "standin/features/friends.h"
#include "standin/features/instance_battles.h"
#include "standin/features/scored_battles.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Both the page size asked for and the cut made in the expected list, so the two sides end at the
// same row.
constexpr int kRecommended = 30;
constexpr int kBoardPage = 100;
constexpr int kSmallPage = 7;
constexpr int kMostMasters = 99;
// SetFightValue takes an int, and this still fits in 32 bits, whose largest signed value is
// 2,147,483,647.
constexpr int kStrongest = 2'000'000'000;

/// The lists that pick among every stored player, asked by players of their own, over a store kept on disk.
class StoredPlayersTest : public testing::Test {
protected:
    // Runs as the argument of the server's constructor, so the virtual calendar and lockstep are
    // in place before the server starts. Restart calls it again and gets the same folder, which is
    // how the next server finds the players.
    static Server::Options InFolder() {
        Time::UseVirtualCalendar(1'735'704'000'000, 8 * 3600);
        Io::SetLockstep(true);
        return {.dataDir = Files::DataDir() / "stored-players"};
    }

    static int Rename(WireClient& client, const std::string& name) {
        md::UpdateRole request;
        request.mutable_roleinfo()->set_rolename(name);
        client.Call<md::CMD_UPDATE_ROLE>(request);
        return client.status;
    }

    // Asks for the first page only, so at most 30 rows are expected back. Found uses it with a
    // keyword to search, Recommended without one.
    static md::GetFriendListRsp List(WireClient& client, md::FRIEND_LIST_TYPE type, const std::string& keyword = {}) {
        md::GetFriendList request;
        request.set_listtype(type);
        request.set_keyword(keyword);
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(kRecommended);
        return client.Call<md::CMD_GET_FRIEND_LIST>(request);
    }

    static std::vector<std::string> UidsOf(const md::GetFriendListRsp& response) {
        std::vector<std::string> uids;
        for (const auto& row : response.list()) uids.push_back(row.friendroleinfo().uid());
        return uids;
    }

    static std::vector<std::string> Found(WireClient& client, const std::string& keyword) {
        return UidsOf(List(client, md::FRIEND_LIST_ROUND, keyword));
    }

    /// The recommendations as every player, opened one by one, says they must be: nearest in level, then by uid.
    std::vector<std::string> RecommendedByEveryone(const std::string& asker) {
        std::vector<std::string> uids;
        server->Edit([&](World& world) {
            // The uid must belong to a stored player, as the result is dereferenced at once.
            Player& player = *world.FindPlayer(asker);
            std::vector<Player*> others = world.Players();
            // The asker and the asker's friends go before the sort and the cut, so they take up
            // none of the 30 places.
            std::erase_if(others,
                          [&](Player* other) { return other == &player || friends::AreFriends(player, other->Uid()); });
            const int level = player.Role().level();
            // Sorts by distance alone: for an asker at level 20, levels 19 and 21 are equal at 1.
            // The stable sort keeps equals in the order of world.Players(), so the order by uid
            // rests on that list.
            std::ranges::stable_sort(others, {},
                                     [&](Player* other) { return std::abs(other->Role().level() - level); });
            // The uids are copied out here, so no Player pointer is used after the edit ends.
            for (Player* other : others | std::views::take(kRecommended)) uids.push_back(other->Uid());
        });
        return uids;
    }

    static std::vector<std::string> Recommended(WireClient& client) {
        return UidsOf(List(client, md::FRIEND_LIST_INTEREST));
    }

    void SetLevel(const std::string& uid, int level) {
        server->Edit([&](World& world) { world.FindPlayer(uid)->Role().set_level(level); });
    }

    void SetBattleLevel(const std::string& uid, int level) {
        server->Edit([&](World& world) { world.FindPlayer(uid)->Role().set_battlelevel(level); });
    }

    static md::GetLeaderBoardDataRsp BattleLevelPage(WireClient& client, int page, int size) {
        md::GetLeaderBoardData request;
        request.set_lbtype(md::LB_TYPE_RANK_BATTLE_LEVEL);
        request.mutable_paginate()->set_page(page);
        request.mutable_paginate()->set_pagesize(size);
        return client.Call<md::CMD_GET_LEADER_BOARD_DATA>(request);
    }

    static std::vector<std::string> BattleLevelBoard(WireClient& client) {
        const auto page = BattleLevelPage(client, 1, kBoardPage);
        std::vector<std::string> uids;
        for (const auto& row : page.list()) uids.push_back(row.data().uid());
        return uids;
    }

    /// The board as every player, opened one by one, says it must be: furthest first, then by uid.
    std::vector<std::string> BattleLevelBoardOfEveryone() {
        std::vector<std::string> uids;
        server->Edit([&](World& world) {
            std::vector<Player*> players = world.Players();
            // A player who has passed no level has no row on the board, rather than one with a
            // score of 0.
            std::erase_if(players, [](Player* other) { return other->Role().battlelevel() <= 0; });
            // With std::greater the furthest come first, yet equals are not turned round: a stable
            // sort leaves them in the order of world.Players().
            std::ranges::stable_sort(players, std::greater(),
                                     [](Player* other) { return other->Role().battlelevel(); });
            for (Player* other : players | std::views::take(kBoardPage)) uids.push_back(other->Uid());
        });
        return uids;
    }

    void SetFightValue(const std::string& uid, int value) {
        server->Edit([&](World& world) { world.FindPlayer(uid)->Role().set_bestfightvalue(value); });
    }

    /// The masters offered to a learner, with their fight values.
    static std::vector<std::pair<int64_t, std::string>> Masters(WireClient& client) {
        md::GetRelationInterestList request;
        request.set_relationlisttype(md::RELATION_LIST_INTEREST);
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(kMostMasters);
        const auto list = client.Call<md::CMD_GET_RELATION_INTEREST_LIST>(request);
        // The value comes first in the pair because pairs compare member by member. A plain
        // sortedness check then covers both the order by value and the order by uid among equals.
        std::vector<std::pair<int64_t, std::string>> masters;
        for (const auto& row : list.list()) {
            const md::RoleInfo& role = row.rolebaseinfo().roleinfo();
            masters.emplace_back(role.bestfightvalue(), role.uid());
        }
        return masters;
    }

    /// A board's first page, as uid and score.
    static std::vector<std::pair<std::string, int64_t>> Board(WireClient& client, md::LB_TYPE type,
                                                              const md::LBFilterParam& filter = {}) {
        // The filter is passed on as it is. The boards split into parts need it: the world boss
        // board reads a tier from intparam, the competition board a group from stringparam. The
        // others are asked with an empty one.
        md::GetLeaderBoardData request;
        request.set_lbtype(type);
        *request.mutable_filterparam() = filter;
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(kBoardPage);
        const auto page = client.Call<md::CMD_GET_LEADER_BOARD_DATA>(request);
        std::vector<std::pair<std::string, int64_t>> rows;
        for (const auto& row : page.list()) rows.emplace_back(row.data().uid(), row.data().score());
        return rows;
    }

    void SetFloorsCleared(const std::string& uid, int floors) {
        // Assigns through the call's result, so the number of floors is set outright and can go
        // down as well as up.
        server->Edit([&](World& world) { ChallengeFloorsCleared(*world.FindPlayer(uid)) = floors; });
    }

    /// The tower's board as every player, opened one by one, says it must be: highest first, then by uid.
    std::vector<std::pair<std::string, int64_t>> TowerOfEveryone() {
        std::vector<std::pair<std::string, int64_t>> rows;
        server->Edit([&](World& world) {
            for (Player* other : world.Players()) {
                if (const int floors = ChallengeFloorsCleared(*other); floors > 0)
                    rows.emplace_back(other->Uid(), floors);
            }
        });
        // Compares the floors alone, so players on equal floors stay in the order of
        // world.Players().
        std::ranges::stable_sort(rows, std::greater(), &std::pair<std::string, int64_t>::second);
        if (std::ssize(rows) > kBoardPage) rows.resize(kBoardPage);
        return rows;
    }

    /// The asker's place in the tower, and what every player says it must be.
    static int TowerPlace(WireClient& client) {
        return client.Call<md::CMD_GET_CHALLENGE_BATTLE_DATA>(md::GetChallengeBattleData()).rankidx();
    }
    /// One more than those who have cleared more floors: equals share a place.
    int TowerPlaceOfEveryone(const std::string& uid) {
        int own = 0;
        server->Edit([&](World& world) { own = ChallengeFloorsCleared(*world.FindPlayer(uid)); });
        const auto rows = TowerOfEveryone();
        // With floors 6, 5, 5 and 3, both players on 5 have one row above them and share place 2,
        // and the player on 3 has three above and gets place 4. The own row is never counted, as
        // the comparison is strict.
        return 1 + static_cast<int>(std::ranges::count_if(rows, [own](const auto& row) { return row.second > own; }));
    }

    /// A board's rows ranked as every player, opened one by one, says they must be: by the first of each key, and the
    /// first page of them.
    static std::vector<std::pair<std::string, int64_t>> FirstPageOf(
        std::vector<std::tuple<int64_t, int64_t, std::string>> keys) {
        // One ascending sort does all the ordering, because the score is negated in the key. Floor
        // 4 reached at times 160 by "a" and 100 by "b" gives (-4, 160, a) and (-4, 100, b): "b"
        // comes first by its earlier time, and the uid would decide only if the times were equal
        // too. The sign is turned back when the row is built, so the score reads 4 again.
        std::ranges::sort(keys);
        std::vector<std::pair<std::string, int64_t>> rows;
        for (const auto& [negated, since, uid] : keys | std::views::take(kBoardPage)) rows.emplace_back(uid, -negated);
        return rows;
    }

    /// The ruins' board: the highest floor first, then who reached it first, then by uid.
    std::vector<std::pair<std::string, int64_t>> RuinsOfEveryone() {
        std::vector<std::tuple<int64_t, int64_t, std::string>> keys;
        server->Edit([&](World& world) {
            for (Player* other : world.Players()) {
                // Seeded players enter with time 0, which puts them ahead of a player who reached
                // the same floor at a later time.
                const int floor = trials::RuinsFloor(*other);
                const int64_t when =
                    other->IsSeeded() ? 0 : trials::FirstClearTime(*other, md::InstanceTypeRuinsSystem, floor);
                if (floor > 0) keys.emplace_back(-floor, when, other->Uid());
            }
        });
        return FirstPageOf(std::move(keys));
    }

    /// The world boss's board of a tier: the most damage of the day first, then by uid.
    std::vector<std::pair<std::string, int64_t>> WorldBossOfEveryone(int tier) {
        std::vector<std::tuple<int64_t, int64_t, std::string>> keys;
        server->Edit([&](World& world) {
            for (Player* other : world.Players()) {
                const int64_t damage = world_boss::DamageOfToday(*other);
                // The middle key is a constant 0, so equal damage goes straight on to the uid. A
                // player without damage today is left out even when the tier matches.
                if (world_boss::BoardTier(*other) == tier && damage > 0) keys.emplace_back(-damage, 0, other->Uid());
            }
        });
        return FirstPageOf(std::move(keys));
    }

    /// A points competition's board: the most points first, then by uid.
    std::vector<std::pair<std::string, int64_t>> CompetitionOfEveryone(const std::string& group) {
        std::vector<std::tuple<int64_t, int64_t, std::string>> keys;
        server->Edit([&](World& world) {
            for (Player* other : world.Players()) {
                // Points are counted per group, so one player can have a row on the boards of
                // several groups. As with damage, the constant 0 leaves ties to the uid.
                if (const int64_t points = competition::PointsIn(*other, group); points > 0)
                    keys.emplace_back(-points, 0, other->Uid());
            }
        });
        return FirstPageOf(std::move(keys));
    }

    // The old server is destroyed before the new one opens the folder. An emplace alone would run
    // InFolder() while the old server was still alive, since arguments are evaluated first.
    void Restart() {
        server.reset();
        server.emplace(InFolder());
    }

    // Optional so that Restart can replace the server within a test; in_place builds it inside the
    // optional, without a move.
    std::optional<Server> server{std::in_place, InFolder()};
};

TEST_F(StoredPlayersTest, ANameIsTakenWhileItsHolderKeepsItThroughRenamesDeletionAndRestarts) {
    WireClient first(*server, "first"), second(*server, "second");
    ASSERT_EQ(Rename(first, "守城人A"), 0);
    // The second spelling ends in a full-width letter, so the two names differ as bytes and a
    // plain comparison would let it through.
    for (const std::string name : {"守城人A", "守城人Ａ"}) {
        EXPECT_NE(Rename(second, name), 0) << name;
        EXPECT_EQ(second.refusal, "该昵称已被使用") << "another form of a name is the same name";
    }

    ASSERT_EQ(Rename(first, "巡夜人"), 0);
    EXPECT_EQ(Rename(second, "守城人A"), 0) << "the old name is free once its holder has left it";
    // The second player has taken the freed name by now, so its earlier holder is refused like
    // anybody else.
    EXPECT_NE(Rename(first, "守城人A"), 0);

    Restart();
    WireClient third(*server, "third");
    // The name's holder has not logged in since the restart, so the refusal cannot come from a
    // player opened by a login.
    EXPECT_NE(Rename(third, "巡夜人"), 0) << "a restart reads the names from the store";
    server->Edit([&](World& world) { world.DeletePlayer(first.login.uid()); });
    EXPECT_EQ(Rename(third, "巡夜人"), 0) << "a deleted player's name is free";
}

TEST_F(StoredPlayersTest, ASearchFindsTheLatestNameAndUidAndNeverTheDeleted) {
    WireClient asker(*server, "asker"), sought(*server, "sought");
    ASSERT_EQ(Rename(sought, "灯塔看守"), 0);
    // ElementsAre allows no further row, so the words searched for must not occur in the name of a
    // seeded player. The first search gives part of the name, the next a whole uid.
    EXPECT_THAT(Found(asker, "灯塔"), ElementsAre(sought.login.uid()));
    EXPECT_THAT(Found(asker, sought.login.uid()), ElementsAre(sought.login.uid()));
    EXPECT_THAT(Found(sought, "灯塔"), IsEmpty()) << "nobody finds themselves";

    ASSERT_EQ(Rename(sought, "港口看守"), 0);
    EXPECT_THAT(Found(asker, "灯塔"), IsEmpty());
    // The new name is searched for only after the restart, so it has to come out of the store and
    // not from an earlier search.
    Restart();
    WireClient again(*server, "asker");
    EXPECT_THAT(Found(again, "港口"), ElementsAre(sought.login.uid()));
    server->Edit([&](World& world) { world.DeletePlayer(sought.login.uid()); });
    EXPECT_THAT(Found(again, "港口"), IsEmpty());
}

TEST_F(StoredPlayersTest, RecommendationsAreTheNearestInLevelAsLevelsChangeAndAfterARestart) {
    WireClient asker(*server, "asker");
    std::vector<std::string> crowd;
    // Each client is a temporary that logs its player in and is gone at the end of the statement;
    // the player stays on the server and the uid is all the test needs.
    for (int i = 0; i < 8; ++i) crowd.push_back(WireClient(*server, "crowd" + std::to_string(i)).login.uid());
    // The loop below gives the crowd levels 20, 20, 21, 19, 22, 18, 23 and 17. Each distance from
    // 0 to 3 thus occurs twice, which makes the order among equals matter.
    SetLevel(asker.login.uid(), 20);
    // Levels as far below as above, and a crowd nearer than the seeded players.
    for (int i = 0; i < 8; ++i) SetLevel(crowd[i], 20 + (i % 2 == 0 ? i / 2 : -(i / 2)));
    EXPECT_EQ(Recommended(asker), RecommendedByEveryone(asker.login.uid()));

    // Moves one of the crowd from distance 3 to 70 and deletes one that stood at distance 0, so
    // the answer must change at both ends.
    SetLevel(crowd[7], 90);
    server->Edit([&](World& world) { world.DeletePlayer(crowd[0]); });
    EXPECT_EQ(Recommended(asker), RecommendedByEveryone(asker.login.uid()));
    Restart();
    WireClient again(*server, "asker");
    EXPECT_EQ(Recommended(again), RecommendedByEveryone(again.login.uid()));
    // Checked apart from the comparison above, which would also pass if both sides still held the
    // deleted player.
    EXPECT_THAT(Recommended(again), testing::Not(testing::Contains(crowd[0])));
}

TEST_F(StoredPlayersTest, TheCampaignBoardFollowsEachLevelPassedAndLosesTheDeleted) {
    WireClient asker(*server, "asker"), rival(*server, "rival");
    SetBattleLevel(asker.login.uid(), 3);
    SetBattleLevel(rival.login.uid(), 4);
    EXPECT_EQ(BattleLevelBoard(asker), BattleLevelBoardOfEveryone());
    EXPECT_THAT(BattleLevelBoard(asker), testing::Contains(rival.login.uid()));

    // Pages of a few, their places and the asker's own row agree with the whole board.
    const std::vector<std::string> whole = BattleLevelBoardOfEveryone();
    // Goes on while the page's first row lies within the board: a board of 20 rows has pages
    // starting at 0, 7 and 14, and a fourth would start at 21.
    for (int page = 1; (page - 1) * kSmallPage < std::ssize(whole); ++page) {
        const auto rows = BattleLevelPage(asker, page, kSmallPage);
        for (int i = 0; i < rows.list_size(); ++i) {
            EXPECT_EQ(rows.list(i).data().uid(), whole.at((page - 1) * kSmallPage + i));
            // Places count from 1 through the whole board and not within the page: the first row
            // of page 3 is (3 - 1) * 7 + 0 + 1 = 15.
            EXPECT_EQ(rows.list(i).index(), (page - 1) * kSmallPage + i + 1);
        }
        // The asker's own row comes with each page, also when its place lies on another one. The
        // search finds the asker because level 3 was set above; a missing uid would give one more
        // than the board's size.
        const auto mine = std::ranges::find(whole, asker.login.uid()) - whole.begin() + 1;
        EXPECT_EQ(rows.myleaderboard().index(), mine);
        EXPECT_EQ(rows.myleaderboard().data().score(), 3);
    }
    // A page far past the end is empty; it neither repeats the last page nor fails.
    EXPECT_THAT(BattleLevelPage(asker, 1000, kSmallPage).list(), IsEmpty());

    // Takes the asker from below the rival to the top, so the row has to move and not just change
    // its score. Level 60 must stay above those of the seeded players.
    SetBattleLevel(asker.login.uid(), 60);
    EXPECT_EQ(BattleLevelBoard(asker).front(), asker.login.uid());
    EXPECT_EQ(BattleLevelBoard(asker), BattleLevelBoardOfEveryone()) << "a new score replaces the old";
    server->Edit([&](World& world) { world.DeletePlayer(rival.login.uid()); });
    EXPECT_EQ(BattleLevelBoard(asker), BattleLevelBoardOfEveryone());
    Restart();
    WireClient again(*server, "asker");
    EXPECT_EQ(BattleLevelBoard(again), BattleLevelBoardOfEveryone());
    EXPECT_THAT(BattleLevelBoard(again), testing::Not(testing::Contains(rival.login.uid())));
}

TEST_F(StoredPlayersTest, MastersOfferedAreTheNearestInFightValueAsItChanges) {
    WireClient learner(*server, "learner"), strong(*server, "strong");
    const auto offered = Masters(learner);
    ASSERT_FALSE(offered.empty()) << "the seeded masters";
    EXPECT_TRUE(std::ranges::is_sorted(offered)) << "a learner of no fight value sees the weakest first, then by uid";

    // The learner still has no fight value, so the strongest master is the furthest away and comes
    // last. Raising the learner to one below that value makes the distance 1 and brings the same
    // master to the front.
    SetFightValue(strong.login.uid(), kStrongest);
    EXPECT_THAT(Masters(learner).back(), testing::Pair(kStrongest, strong.login.uid()));
    SetFightValue(learner.login.uid(), kStrongest - 1);
    EXPECT_EQ(Masters(learner).front().second, strong.login.uid()) << "the nearest now";
    // Both players end at 0, the smallest distance there is, and still the former master must not
    // be offered: being near is not enough without a fight value.
    SetFightValue(strong.login.uid(), 0);
    Restart();
    WireClient again(*server, "learner");
    SetFightValue(again.login.uid(), 0);
    EXPECT_THAT(Masters(again), testing::Not(testing::Contains(testing::Pair(testing::_, strong.login.uid()))));
}

}  // namespace
}  // namespace wk::standin

namespace wk::standin {
namespace {

TEST_F(StoredPlayersTest, TheTowerBoardAndPlaceFollowEachClimbAndLoseTheDeleted) {
    WireClient asker(*server, "asker"), rival(*server, "rival"), third(*server, "third");
    // The rival and the third tie at 5 with the asker below them, so the comparison covers an
    // order among equals and a place behind a shared one.
    SetFloorsCleared(asker.login.uid(), 3);
    SetFloorsCleared(rival.login.uid(), 5);
    SetFloorsCleared(third.login.uid(), 5);
    EXPECT_EQ(Board(asker, md::LB_TYPE_RANK_CHALLENGE_LEVEL), TowerOfEveryone());
    EXPECT_EQ(TowerPlace(asker), TowerPlaceOfEveryone(asker.login.uid()));

    SetFloorsCleared(asker.login.uid(), 6);
    EXPECT_EQ(Board(asker, md::LB_TYPE_RANK_CHALLENGE_LEVEL), TowerOfEveryone()) << "a new score replaces the old";
    EXPECT_EQ(TowerPlace(rival), TowerPlaceOfEveryone(rival.login.uid()));
    // With the asker gone from the top, the rival's place must rise again without a climb of its
    // own.
    server->Edit([&](World& world) { world.DeletePlayer(asker.login.uid()); });
    EXPECT_EQ(TowerPlace(rival), TowerPlaceOfEveryone(rival.login.uid()));
    // Taken before the restart, so that the new server is held to what the old one answered as
    // well as to the players themselves.
    const auto beforeRestart = Board(rival, md::LB_TYPE_RANK_CHALLENGE_LEVEL);
    EXPECT_EQ(beforeRestart, TowerOfEveryone());
    Restart();
    WireClient again(*server, "third");
    EXPECT_EQ(Board(again, md::LB_TYPE_RANK_CHALLENGE_LEVEL), beforeRestart);
    EXPECT_EQ(TowerPlace(again), TowerPlaceOfEveryone(again.login.uid()));
}

TEST_F(StoredPlayersTest, TheArenaTierFollowsDuelsDeletionAndTheSeasonsTurnAndSurvivesARestart) {
    WireClient asker(*server, "asker"), rival(*server, "rival"), third(*server, "third");
    const std::vector<std::string> players = {asker.login.uid(), rival.login.uid(), third.login.uid()};
    server->Edit([&](World& world) {
        // Enters all three with no duel fought, which is enough to be on the board, as the checks
        // below show.
        for (const std::string& uid : players) arena::Enter(*world.FindPlayer(uid));
    });
    const auto board = [&](WireClient& client) { return Board(client, md::LB_TYPE_RANK_ARENA); };
    const auto holds = [&](const std::string& uid) { return testing::Contains(testing::Pair(uid, testing::_)); };
    for (const std::string& uid : players) EXPECT_THAT(board(asker), holds(uid));

    server->Edit([&](World& world) {
        arena::Duel(*world.FindPlayer(asker.login.uid()), *world.FindPlayer(rival.login.uid()), true, "r1", 0);
    });
    const auto afterDuel = board(asker);
    const auto scoreOf = [&](const std::string& uid) {
        // The result of the search is dereferenced unchecked, so ask only for players on the
        // board; the loop above has shown that all three are there.
        return std::ranges::find(afterDuel, uid, &std::pair<std::string, int64_t>::first)->second;
    };
    // The third player fights no duel and serves as the measure: the winner must end above that
    // score and the loser below it.
    EXPECT_GT(scoreOf(asker.login.uid()), scoreOf(third.login.uid()));
    EXPECT_LT(scoreOf(rival.login.uid()), scoreOf(third.login.uid()));
    EXPECT_EQ(asker.Call<md::CMD_GET_ARENA_DATA>(md::GetArenaData()).rankidx(),
              std::ranges::find(afterDuel, asker.login.uid(), &std::pair<std::string, int64_t>::first) -
                  afterDuel.begin() + 1);

    server->Edit([&](World& world) { world.DeletePlayer(third.login.uid()); });
    const auto afterDeletion = board(asker);
    EXPECT_THAT(afterDeletion, testing::Not(holds(third.login.uid())));
    Restart();
    WireClient again(*server, "asker");
    EXPECT_EQ(board(again), afterDeletion) << "read from the store as the commits kept it";

    // Seven days take the clock into the next season. The client logs in anew, and a place of 0
    // stands for a player without a standing.
    server->GetClock().Advance(7 * kSecondsPerDay);
    WireClient nextWeek(*server, "asker");
    EXPECT_EQ(nextWeek.Call<md::CMD_GET_ARENA_DATA>(md::GetArenaData()).rankidx(), 0);
    for (const std::string& uid : players) EXPECT_THAT(board(nextWeek), testing::Not(holds(uid)));
    // Only the asker enters the new season. The rival, still stored with a standing from the last
    // one, must stay off the board.
    server->Edit([&](World& world) { arena::Enter(*world.FindPlayer(asker.login.uid())); });
    EXPECT_THAT(board(nextWeek), holds(asker.login.uid()));
    EXPECT_THAT(board(nextWeek), testing::Not(holds(rival.login.uid()))) << "last season's standing is not this one's";
}

}  // namespace
}  // namespace wk::standin

namespace wk::standin {
namespace {

TEST_F(StoredPlayersTest, TheWorldBossBestOfTheDayFollowsEachFightTheDeletedAndTheDaysTurn) {
    constexpr int64_t kHuge = 1'000'000'000'000;
    WireClient asker(*server, "asker"), rival(*server, "rival");
    const auto best = [](WireClient& client) {
        return client.Call<md::CMD_GET_WORLD_BOSS_DATA>(md::GetWorldBossData()).topdailytotaldamage();
    };
    const auto fight = [&](const std::string& uid, int64_t damage) {
        server->Edit([&](World& world) { world_boss::RecordFight(*world.FindPlayer(uid), damage); });
    };
    // Kept as the value to come back to once the rival is deleted; the asker must not fight before
    // then. The assertion makes sure that the rival's damage will beat it.
    const int64_t seededBest = best(asker);
    ASSERT_LT(seededBest, kHuge);
    fight(rival.login.uid(), kHuge);
    EXPECT_EQ(best(asker), kHuge);
    // A fight of 1 tells a sum from a maximum: the day's total becomes 1,000,000,000,001, while
    // the best single fight would stay as it was.
    fight(rival.login.uid(), 1);
    EXPECT_EQ(best(asker), kHuge + 1) << "the day's total, as it grows";
    Restart();
    WireClient again(*server, "asker");
    EXPECT_EQ(best(again), kHuge + 1);
    server->Edit([&](World& world) { world.DeletePlayer(rival.login.uid()); });
    EXPECT_EQ(best(again), seededBest);

    fight(again.login.uid(), 2 * kHuge);
    server->GetClock().Advance(kSecondsPerDay);
    // A bound and not an exact value, since seeded players may have damage of their own on the new
    // day. The asker's 2 * kHuge would break it if it still counted.
    EXPECT_LT(best(again), kHuge) << "yesterday's damage is not today's";
}

}  // namespace
}  // namespace wk::standin

namespace wk::standin {
namespace {

TEST_F(StoredPlayersTest, TheRuinsBoardFollowsEachFloorAndWhoReachedItFirstAndLosesTheDeleted) {
    WireClient asker(*server, "asker"), rival(*server, "rival"), third(*server, "third");
    const auto climb = [&](const std::string& uid, int floor) {
        server->Edit(
            [&](World& world) { trials::RecordWins(*world.FindPlayer(uid), md::InstanceTypeRuinsSystem, floor, 3); });
        // Moving the clock after each climb gives the next one a later time, so no two climbs of
        // the test tie on time.
        server->GetClock().Advance(kSecondsPerMinute);
    };
    const auto board = [](WireClient& client) { return Board(client, md::LB_TYPE_RANK_RUIN_INSTANCE); };
    // The higher uid reaches the floor first, so that only the time puts it ahead.
    const auto [lower, higher] = std::minmax(rival.login.uid(), third.login.uid());
    // Both reach floor 4, the higher uid a minute earlier. Had the uid decided, the lower one
    // would lead, so the order checked below can come only from the time.
    climb(higher, 4);
    climb(lower, 4);
    climb(asker.login.uid(), 2);
    const auto tied = board(asker);
    EXPECT_EQ(tied, RuinsOfEveryone());
    // Gives an iterator into the one copy of the board, so two of them can be compared: the
    // smaller one stands nearer the top.
    const auto at = [&](const std::string& uid) {
        return std::ranges::find(tied, uid, &std::pair<std::string, int64_t>::first);
    };
    EXPECT_LT(at(higher), at(lower));

    // The lower uid gets to floor 5 a minute before the asker, so the two tie on the floor and the
    // time decides again, this time for a floor that replaced an older one.
    climb(lower, 5);
    climb(asker.login.uid(), 5);
    EXPECT_EQ(board(asker), RuinsOfEveryone()) << "a new floor replaces the old, and the asker's own is live";
    EXPECT_EQ(board(rival), RuinsOfEveryone());
    server->Edit([&](World& world) { world.DeletePlayer(lower); });
    const auto beforeRestart = board(asker);
    EXPECT_EQ(beforeRestart, RuinsOfEveryone());
    Restart();
    WireClient again(*server, "asker");
    EXPECT_EQ(board(again), beforeRestart) << "read from the store as the commits kept it";
}

TEST_F(StoredPlayersTest, TheWorldBossBoardFollowsFightsSignUpsTiersTheDeletedAndTheDaysTurn) {
    WireClient asker(*server, "asker"), rival(*server, "rival"), third(*server, "third");
    const std::vector<std::string> players = {asker.login.uid(), rival.login.uid(), third.login.uid()};
    const auto fight = [&](const std::string& uid, int64_t damage) {
        server->Edit([&](World& world) { world_boss::RecordFight(*world.FindPlayer(uid), damage); });
    };
    const auto tierOf = [&](const std::string& uid) {
        int tier = 0;
        server->Edit([&](World& world) { tier = world_boss::BoardTier(*world.FindPlayer(uid)); });
        return tier;
    };
    // Without a tier the filter carries 0, and the checks expect the board of the client's own
    // tier for it, as tierOf gives it.
    const auto board = [](WireClient& client, int tier = 0) {
        md::LBFilterParam filter;
        filter.set_intparam(tier);
        return Board(client, md::LB_TYPE_RANK_WORLD_BOSS, filter);
    };
    fight(third.login.uid(), 500);  // not signed up: off every board
    // Signs up the first two only. The third keeps its 500 damage without a row, which the later
    // sign-up has to bring onto the board with no further fight.
    server->Edit([&](World& world) {
        for (const std::string& uid : {players[0], players[1]}) world_boss::SignUp(*world.FindPlayer(uid));
    });
    constexpr int64_t kHuge = 1'000'000'000'000;
    fight(asker.login.uid(), 300);
    fight(rival.login.uid(), kHuge);
    const int lowest = tierOf(asker.login.uid());
    EXPECT_EQ(board(asker), WorldBossOfEveryone(lowest));
    // Naming the tier must give the same rows as leaving it out, here also for another client of
    // that tier.
    EXPECT_EQ(board(rival, lowest), WorldBossOfEveryone(lowest));
    EXPECT_THAT(board(asker), testing::Not(testing::Contains(testing::Pair(third.login.uid(), testing::_))));

    server->Edit([&](World& world) { world_boss::SignUp(*world.FindPlayer(third.login.uid())); });
    // Adds to the rival's total after the third has signed up, so the next comparison covers a
    // changed score and a new row together.
    fight(rival.login.uid(), 1);
    EXPECT_EQ(board(asker), WorldBossOfEveryone(lowest)) << "the third signs up with the day's damage it holds";
    server->Edit([&](World& world) { world.DeletePlayer(third.login.uid()); });
    const auto beforeRestart = board(rival);
    EXPECT_EQ(beforeRestart, WorldBossOfEveryone(lowest));
    Restart();
    WireClient again(*server, "rival");
    EXPECT_EQ(board(again), beforeRestart) << "read from the store as the commits kept it";

    server->GetClock().Advance(kSecondsPerDay);
    // The rival needs damage on the new day to have a row at all, and 7 is enough, since the huge
    // total of the day before no longer counts.
    fight(again.login.uid(), 7);
    const int tomorrow = tierOf(again.login.uid());
    EXPECT_NE(tomorrow, lowest) << "the first of its tier rises at the day's end";
    EXPECT_EQ(board(again), WorldBossOfEveryone(tomorrow));
    // The tier the rival has left is asked for by number, as 0 would now give the new tier.
    EXPECT_EQ(board(again, lowest), WorldBossOfEveryone(lowest)) << "yesterday's damage is not today's";
}

}  // namespace
}  // namespace wk::standin

namespace wk::standin {
namespace {

TEST_F(StoredPlayersTest, APointsCompetitionsBoardAndPlaceFollowEachKillTheDeletedAndTheNextRound) {
    constexpr int kCommonMonster = 1001;
    WireClient asker(*server, "asker"), rival(*server, "rival"), third(*server, "third");
    const auto kill = [&](const std::string& uid, int kills) {
        md::CompetitionStatData stat;
        // The kills go in as the statistics of a level, keyed by monster id, so the points come
        // from the competition's own counting and the test sets none itself.
        MapPut(stat.mutable_killmonstermap(), kCommonMonster, kills);
        server->Edit([&](World& world) { competition::CreditLevel(*world.FindPlayer(uid), stat); });
    };
    const auto rounds = [](WireClient& client) {
        return client.Call<md::CMD_GET_COMPETITION_DATA>(md::GetCompetitionData());
    };
    const auto board = [](WireClient& client, const std::string& group) {
        md::LBFilterParam filter;
        filter.set_stringparam(group);
        return Board(client, md::LB_TYPE_RANK_COMPETITION, filter);
    };
    // Each round's board, and the client's place in it, as every player says they must be.
    const auto expectAgreed = [&](WireClient& client) {
        // Kept in a variable because the loop runs over a list inside it; a temporary reply would
        // be gone before the first round was read.
        const auto data = rounds(client);
        for (const auto& round : data.list()) {
            const auto everyone = CompetitionOfEveryone(round.competitionlevelgroupid());
            EXPECT_EQ(board(client, round.competitionlevelgroupid()), everyone) << round.id();
            const auto own = std::ranges::find(everyone, client.login.uid(), &std::pair<std::string, int64_t>::first);
            // A client without a row must be told place 0, otherwise its position counted from 1:
            // the first row has distance 0 from the start and so place 1.
            EXPECT_EQ(round.rankidx(), own == everyone.end() ? 0 : own - everyone.begin() + 1) << round.id();
        }
    };
    // The rival and the third tie at 400 kills with the asker behind them at 50. The later 600
    // bring the asker to 650 and past both, so the places of the others must change too.
    kill(rival.login.uid(), 400);
    kill(third.login.uid(), 400);
    kill(asker.login.uid(), 50);
    // With no rounds the loop in expectAgreed would compare nothing and pass, so the test insists
    // on at least one.
    ASSERT_GT(rounds(asker).list_size(), 0);
    expectAgreed(asker);
    kill(asker.login.uid(), 600);
    expectAgreed(asker);
    expectAgreed(rival);
    server->Edit([&](World& world) { world.DeletePlayer(third.login.uid()); });
    expectAgreed(rival);
    Restart();
    WireClient again(*server, "rival");
    expectAgreed(again);

    server->GetClock().Advance(7 * kSecondsPerDay);
    // The rival still has the points of the round gone by. Its absence from the boards of the new
    // round shows that points stay with their group, and expectAgreed then requires place 0 there.
    WireClient later(*server, "rival");
    const auto next = rounds(later);
    for (const auto& round : next.list())
        EXPECT_THAT(board(later, round.competitionlevelgroupid()),
                    testing::Not(testing::Contains(testing::Pair(later.login.uid(), testing::_))))
            << "a round gone by is not the next one's";
    expectAgreed(later);
}

}  // namespace
}  // namespace wk::standin

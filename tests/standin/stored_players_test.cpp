#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/social/ctl_friend.pb.h"
#include "proto/social/ctl_relationship.pb.h"
#include "standin/features/friends.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kRecommended = 30;
constexpr int kBoardPage = 100;
constexpr int kSmallPage = 7;
constexpr int kMostMasters = 99;
constexpr int kStrongest = 2'000'000'000;

/// The lists that pick among every stored player, asked by players of their own, over a store kept on disk.
class StoredPlayersTest : public testing::Test {
protected:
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
            Player& player = *world.FindPlayer(asker);
            std::vector<Player*> others = world.Players();
            std::erase_if(others,
                          [&](Player* other) { return other == &player || friends::AreFriends(player, other->Uid()); });
            const int level = player.Role().level();
            std::ranges::stable_sort(others, {},
                                     [&](Player* other) { return std::abs(other->Role().level() - level); });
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
            std::erase_if(players, [](Player* other) { return other->Role().battlelevel() <= 0; });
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
        std::vector<std::pair<int64_t, std::string>> masters;
        for (const auto& row : list.list()) {
            const md::RoleInfo& role = row.rolebaseinfo().roleinfo();
            masters.emplace_back(role.bestfightvalue(), role.uid());
        }
        return masters;
    }

    void Restart() {
        server.reset();
        server.emplace(InFolder());
    }

    std::optional<Server> server{std::in_place, InFolder()};
};

TEST_F(StoredPlayersTest, ANameIsTakenWhileItsHolderKeepsItThroughRenamesDeletionAndRestarts) {
    WireClient first(*server, "first"), second(*server, "second");
    ASSERT_EQ(Rename(first, "守城人A"), 0);
    for (const std::string name : {"守城人A", "守城人Ａ"}) {
        EXPECT_NE(Rename(second, name), 0) << name;
        EXPECT_EQ(second.refusal, "该昵称已被使用") << "another form of a name is the same name";
    }

    ASSERT_EQ(Rename(first, "巡夜人"), 0);
    EXPECT_EQ(Rename(second, "守城人A"), 0) << "the old name is free once its holder has left it";
    EXPECT_NE(Rename(first, "守城人A"), 0);

    Restart();
    WireClient third(*server, "third");
    EXPECT_NE(Rename(third, "巡夜人"), 0) << "a restart reads the names from the store";
    server->Edit([&](World& world) { world.DeletePlayer(first.login.uid()); });
    EXPECT_EQ(Rename(third, "巡夜人"), 0) << "a deleted player's name is free";
}

TEST_F(StoredPlayersTest, ASearchFindsTheLatestNameAndUidAndNeverTheDeleted) {
    WireClient asker(*server, "asker"), sought(*server, "sought");
    ASSERT_EQ(Rename(sought, "灯塔看守"), 0);
    EXPECT_THAT(Found(asker, "灯塔"), ElementsAre(sought.login.uid()));
    EXPECT_THAT(Found(asker, sought.login.uid()), ElementsAre(sought.login.uid()));
    EXPECT_THAT(Found(sought, "灯塔"), IsEmpty()) << "nobody finds themselves";

    ASSERT_EQ(Rename(sought, "港口看守"), 0);
    EXPECT_THAT(Found(asker, "灯塔"), IsEmpty());
    Restart();
    WireClient again(*server, "asker");
    EXPECT_THAT(Found(again, "港口"), ElementsAre(sought.login.uid()));
    server->Edit([&](World& world) { world.DeletePlayer(sought.login.uid()); });
    EXPECT_THAT(Found(again, "港口"), IsEmpty());
}

TEST_F(StoredPlayersTest, RecommendationsAreTheNearestInLevelAsLevelsChangeAndAfterARestart) {
    WireClient asker(*server, "asker");
    std::vector<std::string> crowd;
    for (int i = 0; i < 8; ++i) crowd.push_back(WireClient(*server, "crowd" + std::to_string(i)).login.uid());
    SetLevel(asker.login.uid(), 20);
    // Levels as far below as above, and a crowd nearer than the seeded players.
    for (int i = 0; i < 8; ++i) SetLevel(crowd[i], 20 + (i % 2 == 0 ? i / 2 : -(i / 2)));
    EXPECT_EQ(Recommended(asker), RecommendedByEveryone(asker.login.uid()));

    SetLevel(crowd[7], 90);
    server->Edit([&](World& world) { world.DeletePlayer(crowd[0]); });
    EXPECT_EQ(Recommended(asker), RecommendedByEveryone(asker.login.uid()));
    Restart();
    WireClient again(*server, "asker");
    EXPECT_EQ(Recommended(again), RecommendedByEveryone(again.login.uid()));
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
    for (int page = 1; (page - 1) * kSmallPage < std::ssize(whole); ++page) {
        const auto rows = BattleLevelPage(asker, page, kSmallPage);
        for (int i = 0; i < rows.list_size(); ++i) {
            EXPECT_EQ(rows.list(i).data().uid(), whole.at((page - 1) * kSmallPage + i));
            EXPECT_EQ(rows.list(i).index(), (page - 1) * kSmallPage + i + 1);
        }
        const auto mine = std::ranges::find(whole, asker.login.uid()) - whole.begin() + 1;
        EXPECT_EQ(rows.myleaderboard().index(), mine);
        EXPECT_EQ(rows.myleaderboard().data().score(), 3);
    }
    EXPECT_THAT(BattleLevelPage(asker, 1000, kSmallPage).list(), IsEmpty());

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

    SetFightValue(strong.login.uid(), kStrongest);
    EXPECT_THAT(Masters(learner).back(), testing::Pair(kStrongest, strong.login.uid()));
    SetFightValue(learner.login.uid(), kStrongest - 1);
    EXPECT_EQ(Masters(learner).front().second, strong.login.uid()) << "the nearest now";
    SetFightValue(strong.login.uid(), 0);
    Restart();
    WireClient again(*server, "learner");
    SetFightValue(again.login.uid(), 0);
    EXPECT_THAT(Masters(again), testing::Not(testing::Contains(testing::Pair(testing::_, strong.login.uid()))));
}

}  // namespace
}  // namespace wk::standin

/*
 * Checks when a season counts as open, how scores map to ranks and how the player's own season
 * record is fetched, kept and reset. The first tests use a bare SeasonData and set the time or add
 * table rows themselves. Those on the lobby fixture go through SeasonManager and the test's
 * server, where a request is followed by a short advance before its result is read.
 */
#include <gmock/gmock.h>

#include "base/plunder/season_manager.h"
#include "config/tables/rank.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/session/cmdpkg.pb.h"
#include "standin/features/pvp_season.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

// The last two arguments are seconds cut off the two ends, so the open span runs from start +
// after to end - before.
md::SeasonCfg Season(int64_t start, int64_t end, int64_t after, int64_t before) {
    md::SeasonCfg season;
    season.set_starttime(start);
    season.set_endtime(end);
    season.set_aftersuspension(after);
    season.set_beforesuspension(before);
    return season;
}

TEST(SeasonData, IsSuspendedWithoutASeasonAndOutsideItsOpenSpanWhoseEndsAreOpen) {
    SeasonData season;
    // A SeasonData that has been given no season counts as suspended and has no time text.
    EXPECT_TRUE(season.IsBenned());
    EXPECT_EQ(season.GetSeasonShowTimeStr(), "");

    const md::SeasonCfg cfg = Season(1'000'000, 2'000'000, 3600, 7200);
    season.UpdateInfoWithInfo(&cfg);
    // A null update must leave the stored season alone; the cases below still run against cfg.
    season.UpdateInfoWithInfo(nullptr);
    // Opening is 1'000'000 + 3600 = 1'003'600 and closing is 2'000'000 - 7200 = 1'992'800. Both of
    // these seconds still count as open, while one second before the first or after the last is
    // suspended.
    const std::pair<int64_t, bool> cases[] = {
        {1'003'599, true}, {1'003'600, false}, {1'500'000, false}, {1'992'800, false}, {1'992'801, true}};
    for (const auto& [now, suspended] : cases) {
        ServerManager::SetServerTime(now);
        EXPECT_EQ(season.IsBenned(), suspended) << now;
    }
    EXPECT_THAT(season.GetSeasonShowTimeStr(), testing::HasSubstr("-"));
}

TEST(SeasonData, AScoreOnARankBoundaryGoesToTheRankListedFirstAndNoneBelowTheLowest) {
    // The upper bound of a rank is the RankScore of the next one: 802 reads "6000-7000", and 803,
    // with nothing above it, reads "7000+". So 7000 belongs to both texts, and the lookup has to
    // settle on 803.
    AddRows(Configs::Rank(), {{.Id = 801, .Sequency = 801, .RankScore = 5000},
                              {.Id = 802, .Sequency = 802, .RankScore = 6000},
                              {.Id = 803, .Sequency = 803, .RankScore = 7000}});
    SeasonData season;
    const SeasonRankInfoItemData& middle = *season.GetRankInfo(802);
    EXPECT_EQ(middle.GetRankScoreStr(), "6000-7000");
    EXPECT_EQ(season.GetRankInfo(803)->GetRankScoreStr(), "7000+");
    EXPECT_EQ(season.GetRankIDByScore(7000), 803);
    EXPECT_EQ(season.GetRankIDByScore(6999), 802);
    EXPECT_EQ(season.GetRankIDByScore(1'000'000), 803);
    // A score under the lowest rank gives -1, and an unknown rank id gives a null pointer, so
    // callers have to check both.
    EXPECT_EQ(season.GetRankIDByScore(-1), -1);
    EXPECT_EQ(season.GetRankInfo(12345), nullptr);
}

TEST(SeasonData, WithoutAnOwnRecordTheFirstRankIsTheOwnAndIsSelected) {
    SeasonData season;
    // Rank 1 is the answer as long as no own record has been stored.
    EXPECT_EQ(season.GetMineRankID(), 1);
    season.initSelectRankID();
    EXPECT_EQ(season.getSelectRankID(), 1);
    // Selecting sets a flag on the rank's own entry as well as the selected id.
    EXPECT_TRUE(season.GetRankInfo(1)->getIsRankPanelSelected());

    md::PlayerSeason record;
    record.set_lvrankid(3);
    // The own rank becomes 3, but initSelectRankID fills in a selection only when there is none.
    // It takes clearSelectRankID first for the selection to follow the new rank.
    season.UpdateMineInfo(&record);
    season.initSelectRankID();
    EXPECT_EQ(season.getSelectRankID(), 1) << "a selection stays";
    season.clearSelectRankID();
    season.initSelectRankID();
    EXPECT_EQ(season.getSelectRankID(), 3);
}

class SeasonTest : public LobbyTest {
protected:
    static SeasonManager& Seasons() { return SeasonManager::Instance(); }
};

TEST_F(SeasonTest, TheOwnRecordIsStoredOnceAndAnotherPlayersOnlyAnnounced) {
    Server().EditPlayer([](standin::Player& player) { player.Role().set_lvrankscore(420); });
    Seasons().GetMineSeasonData();
    driver.Advance(0.2f);
    // Stops here if the record has not come, since the next line dereferences it.
    ASSERT_TRUE(Seasons().IsInitMineSeasonData());
    EXPECT_EQ(Seasons().Data().GetMineSeasonInfo()->GetCurRankScore(), 420);

    std::string rival;
    Server().EditPlayer([&](standin::Player& player) {
        for (standin::Player* other : player.GetWorld().Players())
            if (other->IsSeeded()) rival = other->Uid();
    });
    std::vector<std::string> announced;
    // Registered with the test as owner and removed again below, because the handler writes to a
    // local vector by reference and must not outlive it.
    EventDispatcher::Add(kGetSeasonDataSucc, {this, [&](const std::string& uid) { announced.push_back(uid); }});
    Seasons().GetSeasonData(rival);
    driver.Advance(0.2f);
    EventDispatcher::RemoveOwner(kGetSeasonDataSucc, this);
    EXPECT_THAT(announced, testing::ElementsAre(rival));
    // The rival's record was announced but must not have replaced the own one, which still has the
    // 420 set at the start.
    EXPECT_EQ(Seasons().Data().GetMineSeasonInfo()->GetCurRankScore(), 420);
}

TEST_F(SeasonTest, EverySeasonNoticeRefetchesTheOwnRecordWhateverItsStatusOrBody) {
    // Builds a notice packet, hands it to the socket manager as if it had just been received, and
    // returns how many season requests the server handled within the next 0.3 seconds.
    const auto refetches = [this](uint32_t status, std::string body) {
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(md::CMD_NOTICE_USER_SEASON);
        packet.mutable_head()->set_statuscode(status);
        packet.set_body(std::move(body));
        const int before = Server().TimesHandled(md::CMD_GET_SEASON_DATA);
        SocketManager::onSocketMessage(packet.SerializeAsString(), true);
        driver.Advance(0.3f);
        return Server().TimesHandled(md::CMD_GET_SEASON_DATA) - before;
    };
    EXPECT_EQ(refetches(0, ""), 1);
    driver.ExpectError("解析失败");
    // This body does not parse and the next packet carries an error status. Both are logged as
    // errors, yet each still leads to exactly one fetch.
    EXPECT_EQ(refetches(0, "\x0A\xFF\xFF"), 1);
    driver.ExpectError("pb消息错误");
    EXPECT_EQ(refetches(1, ""), 1);
}

TEST_F(SeasonTest, ANewSeasonResetsTheScoreToItsRankAndStartsTheRoundsAgain) {
    const Configs::RankItem* diamond = nullptr;
    // Ends with the last rank that has both a reset score and a reward, whatever its name.
    for (const auto& rank : Configs::Rank())
        if (rank.Resetting > 0 && !rank.RankRewardId.empty()) diamond = &rank;
    ASSERT_NE(diamond, nullptr);
    const int score = diamond->RankScore + 50;
    Server().EditPlayer([&](standin::Player& player) {
        // Starts 10 below and lets MoveScore add the 10, so the final score is RankScore + 50 and
        // has been reached through a score change.
        player.Role().set_lvrankscore(score - 10);
        standin::pvp_season::MoveScore(player, 10);
    });
    Server().GetClock().Advance(14 * standin::kSecondsPerDay);
    md::PlayerSeason record;
    // The record is asked for after the clock has moved, and it must come back already reset.
    Server().EditPlayer([&](standin::Player& player) { record = standin::pvp_season::Record(player); });
    // The reset can lower a score but not raise it: one already under the rank's Resetting value
    // stays as it is.
    EXPECT_EQ(record.lvrankscore(), std::min(score, diamond->Resetting));
    EXPECT_EQ(record.totalround(), 0);
}

}  // namespace
}  // namespace wk

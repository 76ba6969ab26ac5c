#include "standin/features/plunder.h"
#include "base/plunder/plunder_manager.h"
#include "base/plunder/season_manager.h"
#include "config/enums/item_type.h"
#include "net/login/server_manager.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/features/base_defence.h"
#include "standin/features/rival_battles.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kOre = ToInt(EItemType::Ore);
/// What mans the veteran's first wave.
constexpr int kFirstKind = 1, kFirstWaveTroops = 3;

/// A season some rounds in: the veteran stands in the middle of the ladder, and seeded players have raided its base,
/// each raid kept for its replay: one took ore, one was beaten off, one was itself a revenge, and the newest has not
/// been seen.
void SeasonStanding(standin::Player& player) {
    // A base that was raided had defenders to watch in the replays: its first wave is manned.
    auto& defence = standin::base_defence::Of(player);
    if (defence.waves[1].slots.empty()) {
        defence.kinds[kFirstKind].level = std::max(defence.kinds[kFirstKind].level, 1);
        defence.waves[1].slots = {{1, {kFirstKind, kFirstWaveTroops}}};
    }
    player.Role().set_lvrankscore(420);
    player.Role().set_lvrankid(3);
    std::vector<standin::Player*> raiders;
    for (standin::Player* each : player.GetWorld().Players())
        if (each->IsSeeded() && raiders.size() < 4) raiders.push_back(each);
    struct Raid {
        bool won, revenge, seen;
        int ore, score, after;
        int64_t hoursAgo;
    };
    const Raid raids[] = {{false, false, true, 0, 10, 480, 30},
                          {true, true, true, 180, -20, 460, 20},
                          {true, false, true, 420, -20, 440, 5},
                          {true, false, false, 260, -20, 420, 1}};
    for (size_t i = 0; i < raiders.size(); ++i) {
        const Raid& raid = raids[i];
        standin::Rewards looted;
        if (raid.ore > 0) {
            md::Reward& ore = *looted.Add();
            ore.set_itemid(kOre);
            ore.set_quantity(raid.ore);
        }
        const standin::plunder::RaidOutcome outcome{"seeded-raid-" + std::to_string(i), raid.won, raid.revenge, {}};
        md::RankBattleRecord& record =
            standin::plunder::AddDefenceRecord(player, *raiders[i], outcome, looted, raid.score);
        standin::rival_battles::KeepUnfoughtRaid(*raiders[i], player, outcome.roundId);
        record.set_battlestarttime(player.Now() - raid.hoursAgo * 3600);
        record.set_enemyisview(raid.seen);
        record.set_afterlvrankscore(raid.after);
    }
}

const VeteranTrait kVeteran(SeasonStanding);

void ShowSeasonRanks(Driver& driver) {
    SeasonManager::Instance().GetMineSeasonData();
    driver.Advance(0.3f);
    driver.Open(WindowModel::SeasonRankInfoView);
}

/// The main window over the base, with an enemy on offer when `matched`.
std::function<void(Driver&)> ShowMain(bool matched) {
    return [matched](Driver& driver) {
        if (matched) driver.Await(PlunderManager::Instance().ReqMatchEnemy(false));
        driver.Open(WindowModel::PlunderMainView);
        driver.WaitUntil("the loot info", [] { return PlunderManager::Instance().Data().GetCurLvRankScore() > 0; });
    };
}

/// The first minutes of the next season, which is suspended for its first hour.
void ShowOffSeason(Driver& driver) {
    driver.WaitUntil("the season", [] { return SeasonManager::Instance().Data().CfgInfo() != nullptr; });
    const int64_t nextStart = SeasonManager::Instance().Data().CfgInfo()->endtime() + 60;
    driver.Server().GetClock().Set(nextStart);
    ServerManager::SetServerTime(nextStart);
    SeasonManager::Instance().GetSeasonCfg();
    driver.Advance(0.3f);
    driver.Open(WindowModel::PlunderMainView);
    driver.WaitForText("休赛中");
}

void NoRaids(standin::Player& player) { standin::plunder::Of(player).records.clear(); }

/// The plunder window, under the windows that its buttons open.
void UnderlayPlunder(Driver& driver) {
    driver.Open(WindowModel::PlunderMainView);
    driver.Advance(0.3f);
}

void ShowSearch(Driver& driver) {
    driver.Await(PlunderManager::Instance().ReqMatchEnemy(false));
    driver.Open(WindowModel::PlunderSearchView);
    driver.Advance(1.5f);
}

void ShowEnemy(Driver& driver) {
    driver.Await(PlunderManager::Instance().ReqMatchEnemy(false));
    UnderlayPlunder(driver);
    driver.Open(WindowModel::PlunderEnemyDetailView);
}

/// The newest raider, chosen for revenge from its record.
void ShowRevenge(Driver& driver) {
    auto& plunder = PlunderManager::Instance();
    plunder.GetAllRankBattleRecord(1);
    driver.WaitUntil("the records", [&plunder] { return !plunder.Data().DefendRecordData().GetRecordList().empty(); });
    const PlunderDefendRecordItemData& raid = *plunder.Data().DefendRecordData().GetRecordList().front();
    const std::string uid = raid.GetAttackPeopleID(), round = raid.GetRoundID();
    driver.Await(plunder.ReqGetRevengeEnemyInfo(uid));
    UnderlayPlunder(driver);
    driver.Open(WindowModel::PlunderEnemyDetailView, {true, uid, round});
}

void ShowRecords(Driver& driver) {
    UnderlayPlunder(driver);
    driver.Open(WindowModel::PlunderDefendRecordView);
    driver.WaitUntil("the records",
                     [] { return !PlunderManager::Instance().Data().DefendRecordData().GetRecordList().empty(); });
}

/// The season board's tier list, each tier with its badge.
void ShowSeasonTiers(Driver& driver) {
    driver.Open(WindowModel::LeaderBoardMainView, {md::LB_TYPE_RANK_LVRANK});
    driver.Advance(0.5f);
    driver.Tap("selectRankLevelBtn");
}

const GalleryEntries kEntries{
    {.view = WindowModel::LeaderBoardMainView, .show = ShowSeasonTiers, .variant = "SeasonTiers"},
    {.view = WindowModel::SeasonRankInfoView, .show = ShowSeasonRanks},
    {.view = WindowModel::PlunderMainView, .show = ShowMain(false)},
    {.view = WindowModel::PlunderMainView, .show = ShowMain(true), .variant = "Matched"},
    {.view = WindowModel::PlunderSearchView, .show = ShowSearch, .settle = 0.2f},
    {.view = WindowModel::PlunderMainView, .show = ShowOffSeason, .variant = "OffSeason"},
    {.view = WindowModel::PlunderDefendRecordView, .show = ShowRecords},
    {.view = WindowModel::PlunderDefendRecordView,
     .show =
         [](Driver& driver) {
             UnderlayPlunder(driver);
             driver.Open(WindowModel::PlunderDefendRecordView);
         },
     .account = NoRaids,
     .variant = "Empty"},
    {.view = WindowModel::PlunderEnemyDetailView, .show = ShowEnemy},
    {.view = WindowModel::PlunderEnemyDetailView, .show = ShowRevenge, .variant = "Revenge"},
};

}  // namespace
}  // namespace wk::drive

#include "standin/features/competition.h"
#include "config/enums/item_type.h"
#include "modes/competition/short_point_competition_manager.h"
#include "proto/map.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kScoreSeason = 1;
constexpr int kDamageSeason = 2;

ShortPointCompetitionManager& Competitions() { return ShortPointCompetitionManager::Instance(); }

void Fetch(Driver& driver) {
    Competitions().SendToGetCompetitionData();
    driver.WaitUntil("competitions", [] { return Competitions().HasShortPointCompete(); });
}

void ShowCompetition(Driver& driver, int season) {
    Fetch(driver);
    Competitions().SetNowSelectCompeteId(season);
    driver.Open(WindowModel::ShortPointMainView);
    // The first view of a competition explains it first.
    driver.WaitFor(WindowModel::ShortPointInstructionView);
    driver.Tap("ShortPointInstructionView/Win/btnClose");
}

/// A normal level's kills (common, elite and boss monsters) and its damage by attribute.
md::CompetitionStatData Battle(int commons, int elites, int bosses, int damage) {
    md::CompetitionStatData stat;
    for (const auto& [monster, kills] : {std::pair{1001, commons}, {2001, elites}, {3001, bosses}})
        MapPut(stat.mutable_killmonstermap(), monster, kills);
    for (const auto& [attribute, share] : {std::pair{2, 6}, {3, 3}, {4, 1}})
        MapPut(stat.mutable_attributedamagestatmap(), attribute, int64_t{damage} * share / 10);
    return stat;
}

/// The veteran has played the running competitions for a while, so that the board and its own row show it.
void PlayForPoints(standin::Player& player) {
    standin::competition::CreditLevel(player, Battle(1500, 100, 12, 108'000));
}

/// The summary after one more level: the standings that the stand-in tells the client, as the level's end does.
void ShowLastBattle(Driver& driver) {
    md::NoticeBattleCompetitionRankDetail notice;
    driver.Server().EditPlayer([&notice](standin::Player& player) {
        notice = standin::competition::CreditLevel(player, Battle(74, 6, 1, 30'100));
    });
    const auto& details = notice.competitiondetaillist();
    driver.Open(WindowModel::ShortPointSummaryView, {std::vector(details.begin(), details.end())});
}

/// The same summary on the damage competition's tab, whose banner shows the attribute beside the title.
void ShowLastBattleDamage(Driver& driver) {
    ShowLastBattle(driver);
    driver.Tap("元素伤害赛");
}

/// A round that ended with the veteran seventh, with the reward of that place.
md::CompetitionRankDetail FinishedDetail() {
    md::CompetitionRankDetail detail;
    detail.set_seasonid(kScoreSeason);
    detail.set_type(kScoreSeason);
    detail.set_rankidx(7);
    return detail;
}

md::NoticeCompetitionSummary FinishedRound() {
    md::NoticeCompetitionSummary notice;
    notice.set_id("1-0");
    notice.set_groupid(kScoreSeason);
    *notice.mutable_detail() = FinishedDetail();
    for (const auto& [item, count] : {std::pair{ToInt(EItemType::Diamond), 100}, {ToInt(EItemType::Coin), 10000}}) {
        md::Reward& reward = *notice.add_rewardlist();
        reward.set_itemid(item);
        reward.set_quantity(count);
    }
    return notice;
}

// The entries that show the board and the veteran's standings play for points first, so that they agree.
const GalleryEntries kEntries{
    {.view = WindowModel::ShortPointMainView,
     .show = [](Driver& driver) { ShowCompetition(driver, kScoreSeason); },
     .account = PlayForPoints},
    {.view = WindowModel::ShortPointMainView,
     .show = [](Driver& driver) { ShowCompetition(driver, kDamageSeason); },
     .account = PlayForPoints,
     .variant = "Damage"},
    {.view = WindowModel::ShortPointGeneralView,
     .show =
         [](Driver& driver) {
             Fetch(driver);
             driver.Open(WindowModel::ShortPointGeneralView);
         },
     .account = PlayForPoints},
    {.view = WindowModel::ShortPointInstructionView,
     .show =
         [](Driver& driver) {
             Fetch(driver);
             driver.Open(WindowModel::ShortPointInstructionView, {Competitions().GetNowSelectShortPointData()});
         }},
    {WindowModel::ShortPointTipsView, {Action()}},
    {.view = WindowModel::ShortPointCompeteView, .settle = 2.2f},
    {.view = WindowModel::ShortPointFinishView,
     .show = [](Driver& driver) { driver.Open(WindowModel::ShortPointFinishView, {FinishedRound()}); }},
    {.view = WindowModel::ShortPointSummaryView, .show = ShowLastBattle, .account = PlayForPoints},
    {.view = WindowModel::ShortPointSummaryView,
     .show = ShowLastBattleDamage,
     .account = PlayForPoints,
     .variant = "Damage"},
};

}  // namespace
}  // namespace wk::drive

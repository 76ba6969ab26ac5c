#include "modes/competition/short_point_competition_manager.h"
#include "proto/map.h"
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

md::CompetitionRankDetail DetailOf(int season) {
    md::CompetitionRankDetail detail;
    detail.set_seasonid(season);
    detail.set_type(season);
    detail.set_rankidx(7);
    detail.set_beforerankidx(12);
    detail.set_score(1860);
    detail.set_changescore(240);
    detail.set_energyrate(2);
    detail.set_levelrate(1);
    if (season == kDamageSeason) {
        detail.set_childshortseasonid(kDamageSeason);
        for (const auto& [attribute, damage] : {std::pair{2, 18400}, {3, 9100}, {4, 2600}})
            MapPut(detail.mutable_statvaluemap(), attribute, int64_t{damage});
    } else {
        for (const auto& [monster, kills] : {std::pair{1001, 42}, {1002, 31}, {2001, 6}, {3001, 1}})
            MapPut(detail.mutable_statvaluemap(), monster, int64_t{kills});
    }
    return detail;
}

md::NoticeCompetitionSummary FinishedRound() {
    md::NoticeCompetitionSummary notice;
    notice.set_id("1-0");
    notice.set_groupid(kScoreSeason);
    *notice.mutable_detail() = DetailOf(kScoreSeason);
    for (const auto& [item, count] : {std::pair{10101002, 100}, {10101001, 10000}}) {
        md::Reward& reward = *notice.add_rewardlist();
        reward.set_itemid(item);
        reward.set_quantity(count);
    }
    return notice;
}

const GalleryEntries kEntries{
    {.view = WindowModel::ShortPointMainView, .show = [](Driver& driver) { ShowCompetition(driver, kScoreSeason); }},
    {.view = WindowModel::ShortPointMainView,
     .show = [](Driver& driver) { ShowCompetition(driver, kDamageSeason); },
     .variant = "Damage"},
    {.view = WindowModel::ShortPointGeneralView,
     .show =
         [](Driver& driver) {
             Fetch(driver);
             driver.Open(WindowModel::ShortPointGeneralView);
         }},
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
    {.view = WindowModel::ShortPointSummaryView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::ShortPointSummaryView,
                         {std::vector{DetailOf(kScoreSeason), DetailOf(kDamageSeason)}});
         }},
};

}  // namespace
}  // namespace wk::drive

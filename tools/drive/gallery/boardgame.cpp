/*
 * Builds the gallery's list of maze and monopoly pictures. An entry names a view and can carry a
 * show function that drives the interface to the wanted moment, an account function that stocks
 * the player, and a variant name. MazeTab, OverTheBoard and Wheel do no driving themselves: they
 * return closures holding copies of their arguments. That matters because kEntries is built during
 * static initialisation, while the tables and managers are read only once a closure runs.
 */
#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/monopoly_manager.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "config/enums/item_type.h"
#include "config/tables/explore_reward.h"
#include "config/tables/turntable_reward_content.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kMazeActivity = 4302;
constexpr int kMazeDice = 10600021;

// Keeps the rows of this one activity that carry a ranking list, in table order. With no such row
// the result is an empty vector.
std::vector<MazeRankRewardData> MazeBands() {
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::ExploreReward()) {
        if (row.ActId != kMazeActivity || row.RankingList.empty()) continue;
        // emplace_back returns the new element, which is filled in place. The reference is dropped
        // at once, so later growth of the vector cannot leave it dangling.
        bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    return bands;
}

/// Opens the maze on one of its tabs.
std::function<void(Driver&)> MazeTab(std::string tab) {
    return [tab](Driver& driver) {
        driver.Open(WindowModel::MazeActivityView);
        // An empty tab means no tap, so the view stays on whichever tab it opens with. The half
        // second passes either way.
        if (!tab.empty()) driver.Tap(tab);
        driver.Advance(0.5f);
    };
}

/// A die tumbling over the board, the second of ten.
void MazeRolling(Driver& driver) {
    driver.Open(WindowModel::MazeActivityView);
    driver.Tap("drawTenBtn");
    // Waiting for the animation flag makes the 1.2 below count from the start of the roll, not
    // from the tap.
    driver.WaitUntil("the roll", [] { return MazeActivityManager::Instance().isPlayAnim; });
    driver.Advance(1.2f);
}

// Goes with MazeRolling, the one maze entry that taps a draw; the tab entries do without dice.
void HoldDice(standin::Player& player) { player.Grant(kMazeDice, 12); }

constexpr int kMonopolyDice = ToInt(EItemType::MonopolyDice);
constexpr int kMonopolyScore = ToInt(EItemType::MonopolyScore);
constexpr int kLuckyWheel = 4411;
constexpr int kScoreWheel = 4412;
// Not a wheel that an entry opens: DrawOf reads the rows under this TurntableID as the possible
// multipliers, with ItemCount as the rate.
constexpr int kScoreMultipliers = 4413;

/// Dice to roll and the points gathered on the board so far, which every screen of the board game reads.
void OnTheBoard(standin::Player& player) {
    player.Grant(kMonopolyDice, 30);
    player.Grant(kMonopolyScore, 350);
}

/// The board, once its cells are there.
void MonopolyBoard(Driver& driver) {
    driver.Open(WindowModel::MonopolyActivityMainView);
    // The grid data is an optional that may still be empty right after the window opens.
    // Everything built on this function, such as the walk and the windows over the board, relies
    // on the wait having passed.
    driver.WaitUntil("the board", [] { return MonopolyManager::Instance().MonopolyInfo().GetGridDatas().has_value(); });
    driver.Advance(1.0f);
}

/// A window of the board game over its board, whose icons open it.
std::function<void(Driver&)> OverTheBoard(WindowModel window, Args args) {
    return [window, args](Driver& driver) {
        MonopolyBoard(driver);
        driver.Open(window, args);
    };
}

/// The piece on its way, after the dice.
void MonopolyWalking(Driver& driver) {
    MonopolyBoard(driver);
    driver.Tap("playBtn");
    // Counted from the tap, with no condition in between, so this number alone decides where on
    // its way the piece is seen.
    driver.Advance(1.7f);
}

/// A wheel's prize, and for the score wheel its multiplier, by their places among the wheel's rows.
struct WheelDraw {
    int wheel = 0;
    // A zero-based place among the rows of this wheel, not a row ID: 2 picks the third row. DrawOf
    // looks it up with at(), so a place outside the rows throws.
    int prize = 0;
    // Zero-based among the multiplier rows. A negative value, the default, means a draw without a
    // multiplier, as {kLuckyWheel, 2} leaves it.
    int multiplier = -1;
};

/// A draw as a roll reply brings it. It is made when its picture is shown: the tables are not read before the driver
/// has started.
md::TryLuckyRsp DrawOf(const WheelDraw& asked) {
    const auto [wheel, prize, multiplier] = asked;
    md::TryLuckyRsp draw;
    draw.set_id(wheel);
    std::vector<const Configs::TurntableRewardContentItem*> rows;
    for (const auto& row : Configs::TurntableRewardContent()) {
        if (row.TurntableID == wheel) rows.push_back(&row);
    }
    draw.add_haddrawidlist(rows.at(prize)->ID);
    // The reference is used again at the end. It stays valid because only ratelist grows after
    // this, not rewardlist.
    auto& reward = *draw.add_rewardlist();
    reward.set_itemid(rows.at(prize)->RewardID);
    reward.set_quantity(rows.at(prize)->ItemCount);
    // Without a multiplier the rate list stays empty and the quantity is the row's plain
    // ItemCount.
    if (multiplier < 0) return draw;
    int slot = 0;
    for (const auto& row : Configs::TurntableRewardContent()) {
        if (row.TurntableID != kScoreMultipliers) continue;
        auto& rate = *draw.add_ratelist();
        rate.set_id(row.ID);
        rate.set_rate(row.ItemCount);
        // slot counts only the rows that passed the filter. The loop runs on after a match because
        // the reply lists every rate as well as the chosen one; with multiplier 3, the fourth row
        // is chosen.
        if (slot++ == multiplier) {
            draw.set_rateid(row.ID);
            draw.set_rate(row.ItemCount);
        }
    }
    // Has to follow the loop, which sets the rate. A prize of 50 at a rate of 3 becomes 150. The
    // multiplier must name an existing row, or the rate keeps its field default.
    reward.set_quantity(reward.quantity() * draw.rate());
    return draw;
}

// The result is handed over when the window opens, before any spin. spun is the time between the
// tap and the picture, and 0 leaves the wheel untouched. The score wheel's 4.0, 5.6 and 6.3 are
// three moments of the same draw.
std::function<void(Driver&)> Wheel(WindowModel window, WheelDraw draw, float spun) {
    return [=](Driver& driver) {
        driver.Open(window, {DrawOf(draw), false});
        if (spun > 0) {
            driver.Tap("startBtn");
            driver.Advance(spun);
        }
    };
}

// Where a view has several entries, the first carries no variant and the others are told apart by
// theirs.
const GalleryEntries kEntries{
    {.view = WindowModel::MazeActivityView, .show = MazeTab("")},
    {.view = WindowModel::MazeActivityView, .show = MazeRolling, .account = HoldDice, .variant = "Rolling"},
    {.view = WindowModel::MazeActivityView, .show = MazeTab("探险任务"), .variant = "Tasks"},
    {.view = WindowModel::MazeActivityView, .show = MazeTab("探险排行"), .variant = "Rank"},
    {.view = WindowModel::MazeActivityView, .show = MazeTab("探险礼包"), .variant = "Gifts"},
    {.view = WindowModel::MazeRankRewardView,
     .show = [](Driver& driver) { driver.Open(WindowModel::MazeRankRewardView, {MazeBands()}); }},
    // As the rank tab opens it for an activity whose table has no bands.
    {.view = WindowModel::MazeRankRewardView,
     .show =
         [](Driver& driver) {
             // MazeTab only returns a closure, so the second pair of parentheses is what runs it.
             MazeTab("探险排行")(driver);
             // One argument that is an empty list, which is not the same as opening the window
             // with no arguments.
             driver.Open(WindowModel::MazeRankRewardView, {std::vector<MazeRankRewardData>{}});
         },
     .variant = "Empty"},
    {.view = WindowModel::MonopolyActivityMainView, .show = MonopolyBoard, .account = OnTheBoard},
    {.view = WindowModel::MonopolyActivityMainView,
     .show = MonopolyWalking,
     .account = OnTheBoard,
     .variant = "Walking"},
    {.view = WindowModel::MonopolyShopView,
     .show = OverTheBoard(WindowModel::MonopolyShopView, {2}),
     .account = OnTheBoard},
    {.view = WindowModel::MonopolyShopView,
     .show = OverTheBoard(WindowModel::MonopolyShopView, {4}),
     .account = OnTheBoard,
     .variant = "Goods"},
    {.view = WindowModel::MonopolyScoreView,
     .show = OverTheBoard(WindowModel::MonopolyScoreView, {4403}),
     .account = OnTheBoard},
    {.view = WindowModel::MonopolyExchangeView,
     .show = OverTheBoard(WindowModel::MonopolyExchangeView, {4404}),
     .account = OnTheBoard},
    {.view = WindowModel::MonopolyExchangeView,
     .show =
         [](Driver& driver) {
             OverTheBoard(WindowModel::MonopolyExchangeView, {4404})(driver);
             driver.Tap("btnSpecial");
             driver.Advance(0.3f);
         },
     .account = OnTheBoard,
     .variant = "Special"},
    {.view = WindowModel::MonopolyScoreRankView, .account = OnTheBoard},
    {.view = WindowModel::MonopolyRankRewardView,
     .show =
         [](Driver& driver) {
             // The next line dereferences this optional, which is undefined while it is empty, so
             // the wait cannot be dropped.
             driver.WaitUntil("the bands", [] { return MonopolyManager::Instance().GetRankRewardList().has_value(); });
             driver.Open(WindowModel::MonopolyRankRewardView, {*MonopolyManager::Instance().GetRankRewardList()});
         }},
    {.view = PanelModel::MonopolyPlayPanel, .show = MonopolyBoard, .account = OnTheBoard},
    {.view = WindowModel::MonopolyLuckyTurnTableView,
     .show = Wheel(WindowModel::MonopolyLuckyTurnTableView, {kLuckyWheel, 2}, 0)},
    {.view = WindowModel::MonopolyLuckyTurnTableView,
     .show = Wheel(WindowModel::MonopolyLuckyTurnTableView, {kLuckyWheel, 2}, 2.5f),
     .variant = "Spinning"},
    {.view = WindowModel::MonopolyScoreTurnTableView,
     .show = Wheel(WindowModel::MonopolyScoreTurnTableView, {kScoreWheel, 3, 3}, 0)},
    {.view = WindowModel::MonopolyScoreTurnTableView,
     .show = Wheel(WindowModel::MonopolyScoreTurnTableView, {kScoreWheel, 3, 3}, 4.0f),
     .variant = "Spinning"},
    {.view = WindowModel::MonopolyScoreTurnTableView,
     .show = Wheel(WindowModel::MonopolyScoreTurnTableView, {kScoreWheel, 3, 3}, 5.6f),
     .variant = "Flying"},
    {.view = WindowModel::MonopolyScoreTurnTableView,
     .show = Wheel(WindowModel::MonopolyScoreTurnTableView, {kScoreWheel, 3, 3}, 6.3f),
     .variant = "Swelling"},
};

}  // namespace
}  // namespace wk::drive

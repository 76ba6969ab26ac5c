/*
 * Plays the story mini games through their window as a player would, with taps and drags by node
 * name, and judges the outcome by the panel's counters, the node tree and the text on screen. A
 * test opens the window with a game's row id, lets driver time pass so that lines and flights can
 * end, acts, and lets time pass again before it looks. A drop out of turn leaves the item where it
 * was, and the win text can come some time after the last correct move.
 */
#include <gmock/gmock.h>

#include "activities/story/click_help_game_panel.h"
#include "activities/story/story_little_game_view.h"
#include "config/tables/rescue_little_game.h"
#include "core/text/language_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;

// Row ids in the RescueLittleGame table; the same number is the window's argument and the key to a
// game's name and description.
constexpr int kClickHelp = 1;
constexpr int kLounge = 2;
constexpr int kParlour = 3;

class StoryGamesTest : public LobbyTest {
protected:
    // Does not check that a window came up, so the test of an id without a row can use it too.
    void Play(int game) {
        driver.Open(StoryLittleGameView, {game});
        driver.Advance(0.5f);
    }

    /// Drags an item onto a target and lets go.
    void DropOn(const std::string& item, const std::string& target) {
        driver.DragOnto(item, target);
        // Kept short, so that a test can still read the line that the drop starts.
        driver.Advance(0.1f);
    }

    bool Shown(const std::string& target) const { return !drive::FindTargets(target).empty(); }

    std::string Won(int game) const { return Configs::RescueLittleGame().At(game).Name + "成功!"; }
};

TEST_F(StoryGamesTest, FoundSuppliesGoToTheSpotsThatNeedThemAndTheLastOneWinsTheGame) {
    Play(kClickHelp);
    const auto panel = UIManager::GetWindow(StoryLittleGameView)
                           ->GetPanel<StoryClickHelpGamePanel>(PanelModel::StoryClickHelpGamePanel);
    ASSERT_EQ(panel->NeedUseCount(), 4);
    // The spots' sparkles are drawn above the panel.
    const auto sparkles = panel->GetNode()->GetComponentsInChildren<ParticleSystem>();
    ASSERT_FALSE(sparkles.empty());
    for (const auto& sparkle : sparkles) EXPECT_GT(sparkle->sortingOrder, panel->nowSortOrder);
    // Three taps, but item_1 repeats, so two entries are expected: item_1 at index 0 and the
    // earlier item_3 at index 1.
    for (const char* item : {"item_3", "item_1", "item_1"}) driver.Tap(item);
    driver.Advance(1.5f);
    // Newest first, and a found item is found once.
    ASSERT_EQ(panel->Collected().size(), 2);
    EXPECT_EQ(panel->Collected()[0].itemId, 1);

    // The wrong supply does nothing.
    driver.Tap("Scroll View/Viewport/Content/Item");
    // The chosen supply is the newest, item 1, so spot 3 refuses it. It must also stay chosen,
    // because itemUse_1 is tapped next without picking a cell again.
    driver.Tap("itemUse_3");
    driver.Advance(1);
    EXPECT_EQ(panel->NowUseCount(), 0);
    driver.Tap("itemUse_1");
    driver.Advance(2.5f);
    EXPECT_EQ(panel->NowUseCount(), 1);
    // One use of the four needed: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(driver.Find("rectProgress/imgValue")->Get<Image>()->FillAmount(), 0.25f);

    for (const char* item : {"item_2", "item_4"}) driver.Tap(item);
    driver.Advance(1.5f);
    // item_3 is still in the bar from the first taps, so these three spots bring the count from 1
    // to the 4 that win.
    for (int spot : {2, 3, 4}) {
        const auto& found = panel->Collected();
        const auto entry = std::ranges::find_if(found, [spot](const auto& each) { return each.itemId == spot; });
        ASSERT_NE(entry, found.end());
        // The bar is redrawn only when an item is found, so the cell is known by its picture.
        for (const Ref<Node>& cell :
             driver.Find("StoryClickHelpGamePanel/Bottom/Scroll View/Viewport/Content")->Children()) {
            if (cell->ActiveSelf() && cell->Get<Image>("Root/Icon")->GetSprite() == entry->image) {
                driver.TapAt(Vec2(cell->Position()));
                break;
            }
        }
        driver.Tap("itemUse_" + std::to_string(spot));
        driver.Advance(2.5f);
    }
    driver.WaitForText(Won(kClickHelp), 5);
}

TEST_F(StoryGamesTest, ASupplyUsedFromTheBarIsTheCellChosenNotAnotherOfItsNumber) {
    Play(kClickHelp);
    const auto panel = UIManager::GetWindow(StoryLittleGameView)
                           ->GetPanel<StoryClickHelpGamePanel>(PanelModel::StoryClickHelpGamePanel);
    driver.Tap("item_1");
    driver.Advance(1.5f);
    // A second find of the same number, with a picture of its own.
    const Ref<Node> twin = driver.Find("item_2");
    // The new name gives the node number 1 while its picture stays that of item_2. It is tapped by
    // position, as the name may now fit two nodes.
    twin->SetName("item_1");
    driver.TapAt(Vec2(twin->Position()));
    driver.Advance(1.5f);
    ASSERT_EQ(panel->Collected().size(), 2);
    // Index 0 is the renamed find and index 1 the first one. The older is spent on purpose:
    // removing the first entry with number 1 would take the wrong one and fail the last check.
    const auto kept = panel->Collected()[0].image, used = panel->Collected()[1].image;
    ASSERT_NE(kept, used);
    for (const Ref<Node>& cell :
         driver.Find("StoryClickHelpGamePanel/Bottom/Scroll View/Viewport/Content")->Children()) {
        if (cell->ActiveSelf() && cell->Get<Image>("Root/Icon")->GetSprite() == used) {
            driver.TapAt(Vec2(cell->Position()));
            break;
        }
    }
    driver.Tap("itemUse_1");
    driver.Advance(2.5f);
    ASSERT_EQ(panel->NowUseCount(), 1);
    ASSERT_EQ(panel->Collected().size(), 1);
    EXPECT_EQ(panel->Collected()[0].image, kept);
}

TEST_F(StoryGamesTest, AFoundSupplyFliesToTheBarAtAnEvenPace) {
    Play(kClickHelp);
    const auto panel = UIManager::GetWindow(StoryLittleGameView)
                           ->GetPanel<StoryClickHelpGamePanel>(PanelModel::StoryClickHelpGamePanel);
    driver.Tap("item_3");
    // Read before any time passes: right after the tap the flying copy is the panel's last child.
    const Ref<Node> flight = panel->GetNode()->Children().back();
    ASSERT_EQ(flight->Name(), "imageCopy");
    std::vector<Vec3> at{flight->Position()};
    for (int frame = 0; frame < 3; ++frame) {
        driver.Step();
        at.push_back(flight->Position());
    }
    // Frames of one length cover one distance; an eased flight would slow down on its way.
    const float first = glm::distance(at[1], at[2]), second = glm::distance(at[2], at[3]);
    // Rules out a copy that stands still, whose two distances would be equal at zero. The next
    // check allows one percent: at 20 units a frame, 0.2.
    EXPECT_GT(first, 0);
    EXPECT_NEAR(first, second, 0.01f * first);
}

TEST_F(StoryGamesTest, TheGirlsTakeTheirGiftsOnlyInTurnAndOnlyOnceTheLastLineHasEnded) {
    Play(kLounge);
    EXPECT_TRUE(driver.Shows("当特工天天玩儿命，趁休息来探一下这家新开的ktv，宝贝妹妹们，怎么不转身啊？"));
    driver.Advance(6);
    // Out of turn while item_201 is outstanding, so it stays; the same drop succeeds further down.
    DropOn("item_202", "target_2");
    EXPECT_TRUE(Shown("item_202"));
    DropOn("item_201", "target_1");
    EXPECT_FALSE(Shown("item_201"));
    EXPECT_TRUE(driver.Shows("予人玫瑰，手有余香。"));
    driver.Advance(3.5f);
    DropOn("item_202", "target_2");
    EXPECT_FALSE(Shown("item_202"));
    driver.Advance(2.5f);
    // item_203 is left over: target_3 takes item_204 below, and the game is won without it.
    DropOn("item_203", "target_3");
    EXPECT_TRUE(Shown("item_203"));
    // The loop checks nothing itself; a refused gift would show as a win text that does not come.
    // The first entry spells out std::tuple so that the others can be plain braces.
    for (const auto& [item, target, seconds] : {std::tuple{"item_204", "target_3", 3.5f},
                                                {"item_205", "target_4", 5.5f},
                                                {"item_206", "target_5", 3.5f},
                                                {"item_207", "target_6", 3.5f}}) {
        DropOn(item, target);
        driver.Advance(seconds);
    }
    EXPECT_FALSE(driver.Shows(Won(kLounge)));
    driver.Advance(1.5f);
    EXPECT_TRUE(driver.Shows("既然这么多妹妹，那就一起来一盘惊险刺激的飞行棋吧！"));
    driver.WaitForText(Won(kLounge), 8);
}

TEST_F(StoryGamesTest, TheParlourTakesItsPropsInAnyOrderOnceTheSlimTechnicianComes) {
    Play(kParlour);
    EXPECT_TRUE(driver.Shows("我去！这技师一脚下去我半条命要没了！救我救我救我！"));
    driver.Advance(7);
    // This spot is absent until item_303 has brought the change of technician, so that prop has to
    // come first.
    EXPECT_FALSE(Shown("itemUse_301"));
    DropOn("item_301", "itemUse_303");
    EXPECT_TRUE(Shown("item_301"));
    DropOn("item_303", "itemUse_303");
    EXPECT_TRUE(Shown("shou"));
    EXPECT_FALSE(Shown("fat"));
    EXPECT_TRUE(driver.Shows("这身材得劲！"));
    // Not in number order, on purpose. item + 5 skips the five characters of "item_", so
    // "item_304" gives "itemUse_304".
    for (const char* item : {"item_304", "item_302", "item_301"}) {
        DropOn(item, std::string("itemUse_") + (item + 5));
        EXPECT_FALSE(Shown(item)) << item;
    }
    EXPECT_FALSE(Shown("yifu"));
    EXPECT_TRUE(Shown("you"));
    driver.Advance(6.5f);
    EXPECT_TRUE(driver.Shows("在丧尸堆里混久了偶尔踩个背真是神清气爽，下次带大师们一起来试试！"));
    driver.WaitForText(Won(kParlour), 16);
}

TEST_F(StoryGamesTest, TheRunOfThreePlaysItsGamesInOrderWithTheirDescriptions) {
    driver.Open(StoryLittleGameView2);
    driver.Advance(0.5f);
    const auto& language = LanguageManager::Instance();
    EXPECT_EQ(driver.TextOf("Top/textTitle"), language.GetText(Configs::RescueLittleGame().At(kLounge).Desc));
    EXPECT_FALSE(Shown("nextBtn"));
    // Reports the win directly instead of playing the game through. The class needs its wk::
    // prefix because using enum brings in an enumerator of the same name.
    UIManager::GetWindow<wk::StoryLittleGameView2>(StoryLittleGameView2)->OnGameFinish(true);
    driver.Advance(0.1f);
    EXPECT_TRUE(driver.Shows("成功通关"));
    driver.Tap("nextBtn");
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("Top/textTitle"), language.GetText(Configs::RescueLittleGame().At(kParlour).Desc));
}

TEST_F(StoryGamesTest, AGameWithoutItsRowIsLoggedAndTheWindowStillCloses) {
    // Announced before the window opens, since the error is logged during the opening.
    driver.ExpectError("table RescueLittleGame has no row 999999");
    Play(999999);
    ASSERT_TRUE(driver.IsOpen(StoryLittleGameView));
    driver.Tap("btnReturn");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(StoryLittleGameView));
}

}  // namespace
}  // namespace wk

/*
 * Opens a series of pop-ups over the lobby and presses Escape on them, checking that the key takes
 * the way out a player would and does not bring up the question about quitting. The table of cases
 * gives the window, its arguments, the number of presses and, where it matters, the window that
 * the press leads to or must not open. The cases share one lobby, so each has to leave it clear
 * for the next.
 */
#include <optional>
#include <string>
#include <vector>

#include "config/enums/item_type.h"
#include "engine/base/math.h"
#include "proto/session/ctl.pb.h"
#include "standin/events.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using W = WindowModel;

constexpr const char* kQuitQuestion = "是否退出游戏？";

/// Two collection pieces the player has never had.
std::vector<md::RewardExtend> NewPieces() {
    std::vector<md::RewardExtend> pieces;
    for (const int id : {12100502, 12100604}) {
        md::RewardExtend& piece = pieces.emplace_back();
        piece.mutable_rewarddata()->set_itemid(id);
        piece.mutable_rewarddata()->set_quantity(1);
        piece.set_tag(md::REWARD_TAG_NEW);
    }
    return pieces;
}

class BackKeyTest : public ClientTest {
protected:
    // Today's first win has dropped a supply crate.
    void SetUp() override {
        EnterLobby([](standin::Player& player) { player.Publish(standin::BattleEnded{1, 1, true}); });
    }
};

TEST_F(BackKeyTest, OverAPopUpWithNoMarkedWayOutTheKeyLeavesItAsThePlayerWouldAndNeverAsksToQuit) {
    struct Case {
        const char* what;
        W view;
        Args args;
        /// A press for each piece shown in turn.
        int presses = 1;
        /// Where its way out leads, when that is not back to the screen beneath.
        std::optional<W> leadsTo;
        /// What the key must not have pressed on the way.
        std::optional<W> never;
    };
    // The new pieces need two presses because NewPieces makes two and a press moves past one. The
    // crate's press opens its question instead of closing it, hence leadsTo.
    const Case cases[] = {
        {"the drop rates close by a tap on the backdrop", W::ShopBoxRateView, {40501002}},
        {"the chest's backdrop closes it and its draw buttons stay unpressed",
         W::ShopBuyChipBoxView,
         {311002, ToInt(EItemType::Diamond), 250, 10501002, std::string("10次内必出传奇材料")},
         1,
         std::nullopt,
         W::ShopChipBoxRewardView},
        {"over a backdrop that only blocks, the button named as the way out",
         W::CollectionNewGetView,
         {NewPieces()},
         2},
        {"the crate's way out asks first, and the key does not give the crate up",
         W::AirdropSupplyView,
         {},
         1,
         W::AirdropCloseView},
        {"the question's second thoughts, not its giving up", W::AirdropCloseView, {}},
        {"a chip shared in chat, which a press outside closes, by a tap on its backdrop",
         W::SendItemChipDetailView,
         {Vec3{540, 600, 0}, 301010001, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.Open(c.view, c.args);
        for (int press = 0; press < c.presses; ++press) {
            driver.Advance(0.3f);
            // Checked before every press, so a window that closes too early, say after the first
            // of two pieces, fails here.
            EXPECT_TRUE(driver.IsOpen(c.view)) << "until its last piece is seen";
            driver.PressKey("Escape");
        }
        if (c.leadsTo) {
            driver.WaitFor(*c.leadsTo);
            EXPECT_TRUE(driver.IsOpen(c.view));
            // The key leaves both windows open in this case, so they are closed by hand, the
            // question before the crate beneath it.
            UIManager::CloseWindow(*c.leadsTo);
            UIManager::CloseWindow(c.view);
        }
        driver.WaitForClosed(c.view);
        driver.Advance(0.3f);
        EXPECT_FALSE(driver.Shows(kQuitQuestion));
        if (c.never) EXPECT_FALSE(driver.IsOpen(*c.never));
    }
    // With the pop-ups gone the same key does ask, which shows that the question's absence above
    // was due to the pop-ups and not to a dead key.
    driver.PressKey("Escape");
    driver.WaitForText(kQuitQuestion);
}

}  // namespace
}  // namespace wk

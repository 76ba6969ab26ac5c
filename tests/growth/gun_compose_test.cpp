#include <gmock/gmock.h>

#include "growth/guns/gun_compose_view.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/guns.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "tests/support/gun_accounts.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// A gun's item id is its weapon id times 100 plus its quality: 404007 * 100 + 1.
constexpr int kCrossbowAtOne = 40400701;
constexpr int kCrossbow = 404007;
constexpr int kParts = 40300001;
// Each piece takes a cell of its own in the grid, so this is also the index of the first cell
// after the fodder.
constexpr int kPartsOwned = 2;

/// The rifle that every player starts with, equipped, two crossbows at quality 1 and two fodder items.
void StartWithCrossbows(standin::Player& player) {
    // Has to come before the grant, or the crossbows would go with the other guns.
    KeepOnlyTheStarterGun(player);
    player.Grant(kCrossbowAtOne, 2);
    player.Item(kParts).set_num(kPartsOwned);
}

std::vector<std::string> Slots(const ChosenMaterials& chosen) {
    std::vector<std::string> uids;
    for (const auto& [uid, gun] : chosen.InOrder()) uids.push_back(uid);
    return uids;
}

TEST(ChosenMaterials, ANewChoiceTakesTheSlotFreedLast) {
    struct Case {
        const char* steps;  // +x chooses x, -x removes it
        std::vector<std::string> slots;
    };
    // In the third case, removing b and then c frees the second and third slots; e takes c's,
    // freed last, and f takes b's, giving a, f, e. The fourth leaves the first slot empty, and
    // only c is listed. In the last, choosing a twice and removing the unknown z change nothing.
    for (const Case& c :
         {Case{"+a+b+c", {"a", "b", "c"}}, Case{"+a+b+c-a+d", {"d", "b", "c"}}, Case{"+a+b+c-b-c+e+f", {"a", "f", "e"}},
          Case{"+a+b-a-b+c", {"c"}}, Case{"+a+a-z+b", {"a", "b"}}}) {
        ChosenMaterials chosen;
        // A step is a sign and a one-letter id, hence the stride of two.
        for (const char* step = c.steps; *step; step += 2) {
            const std::string uid(1, step[1]);
            if (*step == '+') {
                chosen.emplace(uid, nullptr);
            } else {
                chosen.erase(uid);
            }
        }
        EXPECT_EQ(Slots(chosen), c.slots) << c.steps;
        EXPECT_EQ(chosen.size(), c.slots.size()) << c.steps;
    }
}

class GunComposeTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby(StartWithCrossbows);
        window = driver.Open(WindowModel::GunComposeView);
    }
    /// The grid's cells in reading order.
    void TapCell(size_t index) {
        std::vector<Ref<Node>> cells = drive::FindTargets("gunItemGrid/singleGunItem");
        // The search need not return cells as they appear on screen, so they are sorted by
        // position: y grows upwards, so the larger y comes first, and within a row the smaller x.
        std::ranges::stable_sort(cells, [](const Ref<Node>& a, const Ref<Node>& b) {
            const Vec3 left = a->Position(), right = b->Position();
            return left.y != right.y ? left.y > right.y : left.x < right.x;
        });
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_LT(index, cells.size());
        driver.TapAt(*drive::ReachablePoint(cells[index]));
        driver.Advance(0.2f);
    }
    Ref<Node> window;
    static int CrossbowsAt(int quality) { return LobbyGunManager::Instance().GunData().CountOf(kCrossbow, quality); }
};

TEST_F(GunComposeTest, AComposeWithFodderRaisesTheGunAndShowsItsStepOnlyWhenItSucceeds) {
    // Browsing: can compose, highest weapon id first, so the crossbow leads.
    TapCell(0);
    EXPECT_TRUE(driver.Shows("还需要2件"));
    // Selecting: the fodder cells lead; take two of them.
    TapCell(0);
    EXPECT_TRUE(driver.Shows("还需要1件"));
    TapCell(1);
    EXPECT_TRUE(driver.Shows("点击合成"));

    // The refusal is used up by one request, so the same tap further down goes through with the
    // choice unchanged.
    driver.Server().Inject(
        {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_COMPOSE_NEW_WEAPON, .text = "合成失败"});
    driver.ExpectError("合成失败");
    driver.Tap("btnWeaponCompose");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::GunComposeSuccessView));
    EXPECT_TRUE(driver.Shows("点击合成")) << "the choice stays for another try";
    // A refused compose must leave both crossbows as they were.
    EXPECT_EQ(CrossbowsAt(1), 2);

    driver.Tap("btnWeaponCompose");
    driver.WaitFor(WindowModel::GunComposeSuccessView);
    EXPECT_EQ(CrossbowsAt(2), 1);
    // Fodder paid for the step, so the other crossbow is still there at quality 1.
    EXPECT_EQ(CrossbowsAt(1), 1);
    // After a success the window is back at its first stage, asking for a gun.
    EXPECT_TRUE(driver.Shows("请选择合成的武器"));
}

// Fodder chosen for a compose whose answer has not come is not offered again in a compose window opened meanwhile.
TEST_F(GunComposeTest, FodderOnItsWayInACompositionIsNotOfferedAgain) {
    const auto cells = [] { return drive::FindTargets("gunItemGrid/singleGunItem").size(); };
    TapCell(0);
    // Counted after the gun is picked, so that it compares with the later count, taken at the same
    // stage.
    const size_t offered = cells();
    TapCell(0);
    TapCell(1);
    // The answer takes 2 seconds. After 0.3 the request is out but unanswered, and that is when
    // the window is closed and opened anew; the later advance of 3 outlasts the delay.
    driver.Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_COMPOSE_NEW_WEAPON, .seconds = 2});
    driver.Tap("btnWeaponCompose");
    driver.Advance(0.3f);
    UIManager::CloseAllWindow();
    driver.Open(WindowModel::GunComposeView);
    TapCell(0);
    EXPECT_EQ(cells(), offered - kPartsOwned);
    driver.Advance(3);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(kParts), 0);
    EXPECT_EQ(CrossbowsAt(2), 1);
}

TEST_F(GunComposeTest, TheEquippedGunIsNeverAMaterialAndAFullChoiceTakesNoMore) {
    TapCell(0);
    // Cells 0 and 1 are fodder, 2 is the other crossbow, 3 the raised one and 4 the rifle, so
    // fodder + 2 taps the rifle.
    const int fodder = kPartsOwned;
    // After the fodder: the other crossbow, the raised one, then the equipped rifle, dimmed.
    TapCell(fodder + 2);
    EXPECT_TRUE(driver.Shows("还需要2件")) << "the equipped gun is refused";
    // A spare crossbow and one piece of fodder fill the two places together; the tap after them
    // finds no place left.
    TapCell(fodder);
    TapCell(0);
    EXPECT_TRUE(driver.Shows("点击合成"));
    TapCell(1);
    driver.WaitForText("已满足合成条件，无法挑选");
}

TEST_F(GunComposeTest, TheArrowStaysWhileTheCardsFollowTheChoice) {
    const Ref<Node> cards = window->Get("win/Top/Cards");
    const auto shown = [&] {
        std::vector<std::string> names;
        // Lists only the active children, in their order under the node, so the expectations fix
        // order as well as visibility.
        for (const Ref<Node>& child : cards->Children())
            if (child->ActiveSelf()) names.push_back(child->Name());
        return names;
    };
    EXPECT_THAT(shown(), testing::ElementsAre("targetArrImg"));
    TapCell(0);
    EXPECT_THAT(shown(),
                testing::ElementsAre("selectGunItem", "addImg", "consumeItemContent", "targetArrImg", "targetGunItem"));
}

TEST_F(GunComposeTest, TheSuccessWindowWithoutAGunShowsNothing) {
    driver.Open(WindowModel::GunComposeSuccessView);
    EXPECT_TRUE(driver.IsOpen(WindowModel::GunComposeSuccessView));
}

TEST_F(GunComposeTest, AJumpToTheShopClosesTheWindowOpenedFromTheGunPage) {
    // SetUp opened the window directly; it is closed so that it can be opened again from the gun
    // page, the case tested here.
    UIManager::CloseWindow(WindowModel::GunComposeView);
    driver.Tap("btnEquip");
    driver.Tap("btnGun");
    driver.WaitFor(PanelModel::GunPanel);
    driver.Tap("btnWeaponCompose");
    driver.WaitFor(WindowModel::GunComposeView);
    constexpr int kToTheShop = 5;
    ViewHelper::jumpTo(kToTheShop);
    driver.WaitFor(PanelModel::MainNewShopPanel);
    driver.WaitForClosed(WindowModel::GunComposeView);
}

}  // namespace
}  // namespace wk

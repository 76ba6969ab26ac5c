/*
 * Drives the chat's sharing windows in a running client and judges them by what is on screen, in
 * the log or in the chat data. A detail window takes its item and a send flag as positional
 * arguments, while the channel comes from the message that was handed to the picker,
 * ChatSendItemView. A send button therefore needs both the flag and a picker that is open with a
 * message, and tests that expect one open the picker first. The remaining tests look at the
 * picker's own parts: its chip order, its kind menu and the gun cell.
 */
#include <gmock/gmock.h>
#include <algorithm>

#include "config/tables/new_weapon.h"
#include "engine/template/template.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "proto/stash/db_stash.pb.h"
#include "social/chat/chat_manager.h"
#include "social/chat/share_views.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Adds the chip helpers to the lobby client; both are static because they touch only their
// arguments and the chip manager's singleton.
class ShareTest : public LobbyTest {
protected:
    /// Replaces the chips that the client holds with these [item id, count] pairs.
    static void HoldChips(std::initializer_list<std::pair<int, int>> chips) {
        auto stash = std::make_shared<md::UserStash>();
        // The id goes in twice, as the map key and as the item's own id, so that lookups by key
        // and reads of the item agree.
        for (const auto& [id, num] : chips) {
            auto& entry = *stash->add_stashitemmap();
            entry.set_key(id);
            entry.mutable_value()->set_itemid(id);
            entry.mutable_value()->set_num(num);
        }
        // The whole stash is swapped, not merged, so chips that the client held before are gone
        // after the call.
        LobbyChipManager::Instance().equipData = stash;
    }
    static std::vector<int> Ids(const std::vector<md::StashItemData>& list) {
        // Keeps the list's order, which lets the callers check the sorting and not just the
        // contents.
        std::vector<int> ids;
        for (const auto& entry : list) ids.push_back(entry.itemid());
        return ids;
    }
};

// Quality first, then the slot, then the id; a strict order, so equal keys keep a fixed place.
TEST_F(ShareTest, ThePickersChipsAreTheBestFirstAndAKindShowsOnlyItsSlot) {
    constexpr int kUnknown = 999;
    // The chips are given out of order, so the expected list cannot come from keeping the input.
    // 302020001 has a count of 0 and is left out; 999 has no known kind, yet it is still listed,
    // at the very end.
    HoldChips({{303030001, 1}, {kUnknown, 1}, {301030001, 2}, {302050001, 1}, {303010001, 1}, {302020001, 0}});
    EXPECT_THAT(Ids(ChatSendItemView::ChipList(0)),
                testing::ElementsAre(302050001, 301030001, 303030001, 303010001, kUnknown));
    // Kind 0 above lists every kind, kind 3 leaves two of the five chips, and kind 6 matches none
    // and gives an empty list.
    EXPECT_THAT(Ids(ChatSendItemView::ChipList(3)), testing::ElementsAre(303030001, 303010001));
    EXPECT_THAT(Ids(ChatSendItemView::ChipList(6)), testing::IsEmpty());
}

TEST_F(ShareTest, AChipFromTheLinkClosesOnceAtAPressOutsideAndStaysForOneInside) {
    // Made before the window opens, so that the listener lines of its loading and showing are
    // captured as well.
    const LogCapture log;
    ChatManager::Instance().SetShareMessage(md::ChatMessage());
    driver.Open(WindowModel::SendItemChipDetailView, {Vec3{540, 600, 0}, 301010001, false});
    EXPECT_FALSE(driver.Shows("发送到聊天"));
    int closes = 0;
    // The listener holds a reference to the local counter, so it has to be removed under the same
    // owner before the test returns.
    EventDispatcher::Add(kOnViewClose, {this, [&](WindowModel window) {
                                            if (window == WindowModel::SendItemChipDetailView) ++closes;
                                        }});
    // A label of the window gives a point that is certain to lie within it.
    const Vec3 inside = driver.Find("textSelectName")->Position();
    driver.TapAt({inside.x, inside.y});
    driver.Advance(0.2f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::SendItemChipDetailView));
    driver.TapAt({540, 2200});
    driver.WaitForClosed(WindowModel::SendItemChipDetailView);
    // Leaves time for a second close event to arrive; without the pause a double close could go
    // uncounted.
    driver.Advance(0.2f);
    EventDispatcher::RemoveOwner(kOnViewClose, this);
    EXPECT_EQ(closes, 1);
    // Its listener hooks write a line after loading and on show, on hide and on destroy.
    EXPECT_EQ(std::ranges::count(log.warnings, "[Test]添加了监听SendItemChipDetailView"), 2);
    EXPECT_EQ(std::ranges::count(log.warnings, "[Test]移除了监听SendItemChipDetailView"), 2);
}

TEST_F(ShareTest, TheGunWindowInSendModePostsTheGunIntoThePendingMessage) {
    LobbyGunManager& guns = LobbyGunManager::Instance();
    // The weapon data must have arrived before the id of the gun in use is read below.
    driver.Await(guns.ReqGetUserNewWeaponData());
    md::ChatMessage pending;
    pending.set_chattype(md::CHAT_TYPE_WORLD);
    // The picker comes first because its message supplies the world channel; the gun window is
    // given just the gun and the send flag.
    driver.Open(WindowModel::ChatSendItemView, {pending});
    driver.Open(WindowModel::SendItemGunDetailView, {guns.GetCurUseWeaponId(), true});
    driver.Tap("SendItemGunDetailView/btnSend");
    driver.WaitForClosed(WindowModel::SendItemGunDetailView);
    driver.Advance(0.5f);
    // Finding the post in the world data shows that the channel came from the pending message, and
    // its content type shows that the gun was filled in.
    const ChatMsgPtr shared = ChatManager::Data().m_ChatWorldData.GetNewMsg();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetContent(), md::CHAT_CONTENT_EQUIPMENT_WEAPON);
}

// The message is the picker's: once it has closed, a hero shown in send mode from elsewhere has no channel to post
// into.
TEST_F(ShareTest, AHeroShownAfterThePickerClosedOffersNoSend) {
    md::ChatMessage mentoring;
    mentoring.set_chattype(md::CHAT_RELATION_SHIP);
    driver.Open(WindowModel::ChatSendItemView, {mentoring});
    driver.Open(WindowModel::SendItemRoleDetailView, {90100201, true});
    EXPECT_TRUE(driver.Shows("发送到聊天"));
    UIManager::CloseWindow(WindowModel::SendItemRoleDetailView);
    UIManager::CloseWindow(WindowModel::ChatSendItemView);
    driver.WaitForClosed(WindowModel::ChatSendItemView);
    // The arguments are the same as in the first opening, so the closed picker alone accounts for
    // the missing button.
    driver.Open(WindowModel::SendItemRoleDetailView, {90100201, true});
    EXPECT_FALSE(driver.Shows("发送到聊天"));
}

// A window opened without the item it shares says so in the log, then finds no row for the id it did not read.
TEST_F(ShareTest, AShareWindowWithoutItsItemLogsTheArgument) {
    struct Case {
        WindowModel window;
        Args args;
        const char* argument;
        const char* row;
    };
    // The chip's id is argument 1 because the position comes before it. The hero case passes a
    // value of the wrong type instead of none, so its message lacks "but is missing". In each case
    // the failed read yields 0, the id that the second error names.
    const Case cases[] = {
        {WindowModel::SendItemChipDetailView, {Vec3{0}}, "Argument 1 should be int but is missing", "芯片0没有配置"},
        {WindowModel::SendItemRoleDetailView,
         {std::string("hero")},
         "Argument 0 should be int",
         "传入了未配置的角色ID:0"},
        {WindowModel::SendItemGunDetailView, {}, "Argument 0 should be int but is missing", "武器0没有配置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.window));
        // Both errors are announced before the opening that logs them.
        driver.ExpectError(c.argument);
        driver.ExpectError(c.row);
        driver.Open(c.window, c.args);
        UIManager::CloseWindow(c.window);
        driver.WaitForClosed(c.window);
    }
}

// The picker's message is replaced at each opening, so one opened without it cannot send into an earlier channel.
TEST_F(ShareTest, APickerOpenedWithoutAMessageOffersNoSend) {
    md::ChatMessage pending;
    pending.set_chattype(md::CHAT_TYPE_WORLD);
    // The order matters: the first round leaves a message behind, which the second round must not
    // pick up.
    for (const bool withMessage : {true, false}) {
        SCOPED_TRACE(withMessage);
        driver.Open(WindowModel::ChatSendItemView, withMessage ? Args{pending} : Args{});
        driver.Open(WindowModel::SendItemRoleDetailView, {90100201, true});
        EXPECT_EQ(driver.Shows("发送到聊天"), withMessage);
        UIManager::CloseWindow(WindowModel::SendItemRoleDetailView);
        UIManager::CloseWindow(WindowModel::ChatSendItemView);
        driver.WaitForClosed(WindowModel::ChatSendItemView);
    }
}

TEST_F(ShareTest, AHeroFromALinkShowsTheSendersStarsAndASkillUntilTheNextPress) {
    // The third argument is the sender's star level, shown in place of anything the player's own
    // hero might have.
    driver.Open(WindowModel::SendItemRoleDetailView, {90100201, false, 3});
    EXPECT_EQ(UIManager::GetWindow<SendItemRoleDetailView>(WindowModel::SendItemRoleDetailView)->StarLevel(), 3);
    EXPECT_FALSE(driver.Shows("发送到聊天"));
    driver.Tap("skillIcon");
    driver.Advance(0.2f);
    ASSERT_TRUE(driver.Find("rectSkillDesc"));
    // The press lands on the skill item, inside the window, so it should hide the description
    // without closing the window.
    const Vec3 inside = driver.Find("RoleSkillItem")->Position();
    driver.TapAt({inside.x, inside.y});
    driver.Advance(0.2f);
    // Looks the panel up by its path and reads its own active flag, since the panel stays in the
    // window's tree when hidden.
    EXPECT_FALSE(UIManager::GetWindow<UIWindowBase>(WindowModel::SendItemRoleDetailView)
                     ->GetNode()
                     ->Get("Win/rectSkillDesc")
                     ->ActiveSelf());
}

TEST_F(ShareTest, ThePickersKindMenuStaysAsItWasAcrossAnotherTab) {
    driver.Open(WindowModel::ChatSendItemView, {md::ChatMessage()});
    // Opens the kind menu, which is then left open while the tabs change to the heroes and back.
    driver.Tap("btnSelectType");
    driver.Tap("Win/rectBtns/btnRole");
    driver.Tap("Win/rectBtns/btnChip");
    EXPECT_TRUE(driver.Find("Win/rectChip/rectTypeBtns"));
    EXPECT_EQ(driver.TextOf("btnSelectType/textSelectType"), "全部");
}

TEST_F(ShareTest, AGunCellMarksTheGunInUseAndOpensTheGunWindowToSendIt) {
    LobbyGunManager& guns = LobbyGunManager::Instance();
    driver.Await(guns.ReqGetUserNewWeaponData());
    const int inUse = guns.GetCurUseWeaponId();
    int other = 0;
    // Ends with the last weapon of the table that is not in use; 0 means that there was none,
    // which the assertion below rules out.
    for (const auto& row : Configs::NewWeapon()) {
        if (row.WeaponID != inUse) other = row.WeaponID;
    }
    ASSERT_NE(other, 0);

    // The cell's prefab is placed straight on a UI layer, so it is tested without the picker
    // around it.
    const Ref<Node> node = Template::Load("UI/Prefab/Chat/SendItem/SendItemViewGunItem")
                               ->Instantiate(UIManager::LayerRoot(WindowSortingLayer::Title));
    auto cell = std::make_shared<SendItemViewGunItem>();
    cell->Init(node);
    const Ref<Node> marker = node->Find("imgEquiped");
    // The gun in use comes round again at the end because a reused cell must switch its marker
    // back on, not just off.
    for (const auto& [id, equipped] : {std::pair{inUse, true}, {other, false}, {inUse, true}}) {
        ASSERT_TRUE(cell->SetWeaponId(id));
        EXPECT_EQ(marker->ActiveSelf(), equipped) << id;
    }
    // An id without a row is refused and the cell keeps its previous gun, so the tap below still
    // has a valid gun to open.
    driver.ExpectError("武器0没有配置");
    EXPECT_FALSE(cell->SetWeaponId(0));
    EXPECT_EQ(cell->weaponId, inUse);

    driver.Tap("SendItemViewGunItem");
    driver.WaitFor(WindowModel::SendItemGunDetailView);
}

}  // namespace
}  // namespace wk

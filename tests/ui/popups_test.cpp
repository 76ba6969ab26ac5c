/*
 * Opens popup windows by id with a list of positional arguments, clicks their nodes by path, and
 * checks texts, active states and errors. Actions passed to a window append their name to one
 * shared list, so a test can check which ran and in what order. Table rows, owned counts and port
 * handlers are put in place before the window that reads them opens. Expected errors are taken out
 * of the log as they are checked, since the fixture's teardown fails a test on what remains. The
 * last test runs through a client and its server instead of the bare canvas.
 */
#include "config/tables/go_to.h"
#include "config/tables/item_config.h"
#include "engine/base/time.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/ui/toggle.h"
#include "proto/common/db_reward.pb.h"
#include "proto/session/ctl.pb.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tests/ui/view_fixture.h"
#include "ui/controls/text_link_helper.h"
#include "ui/popups/common_sys_notice_pop_view.h"
#include "ui/ui_feature.h"
#include "ui/ui_ports.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using W = WindowModel;

// The row under this id is added by the fixture's constructor. The id above it, kBox + 1, is taken
// too, by the faulty box of a later test.
constexpr int kBox = 20499001;

// Keeps the given order and repeated ids, so merging is left to the view under test: {{kCoin, 3},
// {kCoin, 4}} gives two records, not one of 7.
RewardList Rewards(std::initializer_list<std::pair<int, int>> entries) {
    RewardList rewards;
    for (const auto& [itemId, count] : entries) {
        md::Reward& reward = *rewards.Add();
        reward.set_itemid(itemId);
        reward.set_quantity(count);
    }
    return rewards;
}

// Adds the registered views, one box item and a record of calls to the bare window layers. Each
// test gets a new object, so the record starts empty.
class PopupsTest : public ViewTest {
protected:
    // The base constructor has set up the canvas and the window manager by the time the views are
    // registered here.
    PopupsTest() {
        RegisterUIFeature();
        // The order inside the row matters to the tests: the coin is choice 0 and the diamond
        // choice 1, and sources 9901 and 9902 become buttons 0 and 1. The jump rows behind those
        // sources are added by the tests that follow them.
        AddRows(Configs::ItemConfig(), {{.Id = kBox,
                                         .Name = "box",
                                         .Description = "a box",
                                         .UseType = 3,
                                         .UseRewardItem = {{kCoin, 100}, {kDiamond, 5}},
                                         .Icon = "Symbol/gift",
                                         .ItemSource = {9901, 9902}}});
    }

    // The action holds its own copy of the text but only a pointer to the fixture, so it must not
    // run after the test has ended.
    Action Note(std::string call) {
        return [this, call] { calls.push_back(call); };
    }
    /// The active nodes of that name, in order.
    static std::vector<Ref<Node>> Shown(const Ref<Node>& root, std::string_view name) {
        // Inactive nodes are left out, so cells that a view keeps hidden for reuse don't count as
        // shown. Callers index the result with at(), which throws when fewer nodes are shown than
        // expected.
        std::vector<Ref<Node>> found;
        for (const auto& rect : root->GetComponentsInChildren<RectTransform>()) {
            if (rect->GetNode()->Name() == name && rect->GetNode()->ActiveInHierarchy())
                found.push_back(rect->GetNode());
        }
        return found;
    }
    // Gives the labels in the order of the node tree, which is how the tests see sorting as well
    // as merging.
    static std::vector<std::string> Counts(const Ref<Node>& root) {
        std::vector<std::string> counts;
        for (const Ref<Node>& label : Shown(root, "textNum")) counts.push_back(TextOf(label, ""));
        return counts;
    }

    std::vector<std::string> calls;
};

// Row 9902 carries a LinkFunctionID and stands for the locked source; row 9901 has none and opens
// a window.
TEST_F(PopupsTest, ASourceJumpsUnlessItsFunctionIsLocked) {
    AddRows(Configs::GoTo(),
            {{.ID = 9901, .Desc = "open", .JumpType = 2, .TargetView = "CommonDescPopView", .Params = {"a", "b"}},
             {.ID = 9902, .Desc = "locked", .LinkFunctionID = 1}});
    // Set before the opening, because the count label is read straight afterwards and no count
    // event is fired in between.
    owned[kBox] = 3;
    Ref<Node> view = Open(W::CommonSourceView, {kBox, Note("jump")});
    EXPECT_EQ(TextOf(view, "win/Top/num"), "拥有：3");
    // Index 1 is source 9902, the locked one. Its click shows a message and logs an error, and the
    // callback is not run.
    Click(Shown(view, "btnGo").at(1));
    EXPECT_EQ(TextOf(UIManager::GetWindow(W::CommonMsgView)->GetNode(), "Root/text"), "暂未开放");
    // The exchange reads the errors and empties the log in one step. Without the emptying, this
    // expected error would fail the test at teardown, and the later checks would see it again.
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("jumpTo failed")));
    EXPECT_TRUE(calls.empty());

    view = Open(W::CommonSourceView, {kBox, Note("jump")});
    Click(Shown(view, "btnGo").at(0));
    EXPECT_THAT(calls, ElementsAre("jump"));
    // A Ref tests false once its node is gone, so this checks that the jump closed the source
    // window.
    EXPECT_FALSE(view);
    EXPECT_TRUE(UIManager::IsOpen(W::CommonDescPopView));

    // A callback of another type is logged, and the jump goes ahead without it.
    UIManager::CloseWindow(W::CommonDescPopView);
    // The number 5 stands where a callback is expected. Places are counted from zero, so the error
    // names argument 1.
    view = Open(W::CommonSourceView, {kBox, 5});
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 1 should be")));
    Click(Shown(view, "btnGo").at(0));
    // Still the single entry of the earlier jump: this one added none.
    EXPECT_THAT(calls, ElementsAre("jump"));
    // The window was closed before this round, so finding it open proves the second jump and not
    // the first.
    EXPECT_TRUE(UIManager::IsOpen(W::CommonDescPopView));
}

// An empty argument list must not reset what the earlier opening stored. Both the item, seen in
// its count, and the callback, seen in the recorded call, have to survive it.
TEST_F(PopupsTest, ASourceViewOpenedAgainWithoutArgumentsKeepsItsItemAndCallback) {
    AddRows(Configs::GoTo(),
            {{.ID = 9901, .Desc = "open", .JumpType = 2, .TargetView = "CommonDescPopView", .Params = {"a", "b"}}});
    owned[kBox] = 3;
    Open(W::CommonSourceView, {kBox, Note("jump")});
    const Ref<Node> view = Open(W::CommonSourceView, {});
    EXPECT_EQ(TextOf(view, "win/Top/num"), "拥有：3");
    Click(Shown(view, "btnGo").at(0));
    EXPECT_THAT(calls, ElementsAre("jump"));
}

TEST_F(PopupsTest, AnItemWithoutARowShowsNoCountAndNoSources) {
    // The callback is simply left out. A list that ends early is no error here, or the teardown
    // would fail the test.
    const Ref<Node> view = Open(W::CommonSourceView, {0});
    EXPECT_EQ(TextOf(view, "win/Top/num"), "");
    EXPECT_TRUE(view->Get("win/Bottom/emptyText")->ActiveInHierarchy());
    EXPECT_TRUE(Shown(view, "btnGo").empty());
}

// Both jumps succeed, but only the second raises the event. Row 9903, with IsTestingSLG set,
// passes silently, while row 9904 hands its parameters to the listener.
TEST_F(PopupsTest, AJumpIntoTheBaseTellsNoWindowOfASourceJumpAsOtherJumpsDo) {
    AddRows(Configs::GoTo(), {{.ID = 9903, .Desc = "base", .JumpType = 3, .IsTestingSLG = 1},
                              {.ID = 9904, .Desc = "page", .JumpType = 7, .Params = {"3"}}});
    std::vector<std::vector<std::string>> told;
    // The handler writes into a local vector through a reference. It has to be removed, by its
    // owner, before that vector goes out of scope, or a later event would write into dead memory.
    EventDispatcher::Add(kCommonSourceJump,
                         {this, [&told](const std::vector<std::string>& params) { told.push_back(params); }});
    EXPECT_TRUE(ViewHelper::jumpTo(9903));
    EXPECT_TRUE(ViewHelper::jumpTo(9904));
    EventDispatcher::RemoveOwner(kCommonSourceJump, this);
    EXPECT_THAT(told, ElementsAre(ElementsAre("3")));

    // With IsTestingSLG set and no jump type, the jump still returns true although all it does
    // here is show a message. The return value therefore doesn't tell whether the target was
    // reached.
    AddRows(Configs::GoTo(), {{.ID = 9905, .Desc = "building", .Params = {"x"}, .IsTestingSLG = 1}});
    EXPECT_TRUE(ViewHelper::jumpTo(9905));
    // The jump is called directly and not through Open, so the frames that bring up the message
    // window have to be stepped here.
    Settle();
    EXPECT_EQ(TextOf(UIManager::GetWindow(W::CommonMsgView)->GetNode(), "Root/text"), "该建筑未修建！");
}

// With the time scale at zero, game time stands still while the stepped frames go on. Each window
// must therefore count its time-out in unscaled time.
TEST_F(PopupsTest, ToastsAndTheWaitingViewTimeOutWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    const Ref<Node> brief = Open(W::CommonMsgView, {"brief"});
    const Ref<Node> lasting = Open(W::CommonMsgView, {"lasting", 3.0f});
    const Ref<Node> waiting = Open(W::CommonWattingView);
    // Twenty frames of 0.1 seconds make 2 seconds: enough to end the toast of default length, too
    // little for the one given 3.
    StepFrames(20, 0.1);
    EXPECT_TRUE(!brief && lasting);

    StepFrames(100, 0.1);
    EXPECT_EQ(TextOf(Open(W::CommonWattingView, {"still"}), "txtMsg"), "still");
    // The steps add up to 2 + 10 + 3.5 = 15.5 seconds, besides the settling frames. The waiting
    // view must be gone by then, although it was opened again with a new text after the first 12.
    StepFrames(35, 0.1);
    EXPECT_FALSE(lasting || waiting);
}

// The box's callback gets the state of the toggle and runs after the button's own action. The
// close button has no action of its own, so it reports the box alone.
TEST_F(PopupsTest, EachButtonOfAMessageRunsItsActionAndThenReportsTheBox) {
    const CommonMsgPopViewToggleData box{"again?", [this](bool on) { calls.push_back(on ? "on" : "off"); }};
    for (const char* button : {"Win/hor/btnSure", "Win/hor/btnCancle", "Win/btnClose"}) {
        // The close flag is needed for the third round: Click asserts that its target is active,
        // and the close button is hidden without the flag.
        const Ref<Node> view = Open(W::CommonMsgPopView, {"text", Note("sure"), Note("cancel"), box,
                                                          CommonMsgPopViewTipsData{.isOnClose = true}});
        // The record is empty only in the first round, so the toggle is on for the sure button and
        // off for the other two.
        view->Get<Toggle>("Win/Toggle")->SetIsOn(calls.empty());
        Click(view->Get(button));
        EXPECT_FALSE(view);
    }
    // Round by round: sure and on, then cancel and off, then off alone from the close button.
    EXPECT_THAT(calls, ElementsAre("sure", "on", "cancel", "off", "off"));
}

TEST_F(PopupsTest, AConfirmationWhoseActionFailsStaysOpenForAnotherTry) {
    // The thrown text has to turn up in the log, which shows that the error was caught on the way
    // and did not end the test.
    const Action refused = [] { throw Error("refused"); };
    // The action sits in a different place in some dialogs: second in the two messages, third in
    // the cost confirmation, and a field of the record in the list.
    const std::tuple<W, Args, std::string> dialogs[] = {
        {W::CommonMsgPopView, {"text", refused}, "Win/hor/btnSure"},
        {W::CommonMsgPopWithIconView, {md::Reward(), refused}, "Win/hor/btnSure"},
        {W::CommonConsumSureView, {CostEntries{{kCoin, 1}}, "", refused}, "Win/btnSure"},
        {W::CommonConsumeListPopView, {CommonConsumeListPopViewParam{.sureHandle = refused}}, "Win/hor/btnSure"}};
    for (const auto& [id, args, button] : dialogs) {
        const Ref<Node> view = Open(id, args);
        Click(view->Get(button));
        EXPECT_TRUE(view) << EnumName(id);
        EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("refused"))) << EnumName(id);
        // A refused dialog stays up, so it is closed by hand before the next one is tried.
        UIManager::CloseWindow(id);
    }
}

// The address stands between bars inside the link tag and is cut out of the displayed text, so the
// label is the same for both addresses.
TEST_F(PopupsTest, AMessageOpensOnlyWebLinks) {
    // The refused address has to come first. After the web one, the platform would still report
    // that as the last opened, and a refusal could not be told from a success.
    for (const std::string address : {"file:///etc/passwd", "https://localhost/rules"}) {
        const Ref<Node> view = Open(W::CommonMsgPopView, {"see <link=|" + address + "|>the rules</link>"});
        EXPECT_EQ(TextOf(view, "Win/textMsg"), "see <link=>the rules</link>");
        // Calls the link's callback directly, in place of a tap on the text.
        view->Get<TextLinkHelper>("Win/textMsg")->callback({""});
        EXPECT_EQ(Platform::LastOpenedUrl(), address.starts_with("https") ? address : "");
    }
}

TEST_F(PopupsTest, ALinkMessageShowsTheCloseButtonOnlyWhenAskedFor) {
    const std::string text = "see <link=|https://localhost/rules|>the rules</link>";
    for (const bool isOnClose : {false, true}) {
        // Both actions are passed on purpose: it is the link in the text that hides the two
        // buttons, not a lack of actions. The null in the box's place reads as no box.
        const Ref<Node> view = Open(W::CommonMsgPopView, {text, Note("sure"), Note("cancel"), nullptr,
                                                          CommonMsgPopViewTipsData{.isOnClose = isOnClose}});
        EXPECT_EQ(view->Get("Win/btnClose")->ActiveSelf(), isOnClose);
        EXPECT_FALSE(view->Get("Win/hor/btnSure")->ActiveSelf() || view->Get("Win/hor/btnCancle")->ActiveSelf());
    }
}

// Each of the three windows is opened twice without being closed, with different contents. Costs,
// cells and actions of the first opening must not show through in the second.
TEST_F(PopupsTest, AReopenedConfirmationShowsWhatItWillConfirm) {
    owned[kDiamond] = 3;
    Open(W::CommonConsumSureView, {CostEntries{{kCoin, 1}, {kCoin, 2}}, "first", Note("first")});
    Ref<Node> view =
        Open(W::CommonConsumSureView, {CostEntries{{kDiamond, 5}}, "second", Note("second"), Note("never again")});
    // Three diamonds are owned and five needed, so the owned part is red.
    EXPECT_EQ(TextOf(view, "Win/hor/Item_0/textCost"), "<color=red>3</color>/5");
    // The first opening filled two cost cells and the second needs one, so the spare cell has to
    // be switched off.
    EXPECT_FALSE(view->Get("Win/hor/Item_1")->ActiveSelf());
    Click(view->Get("Win/toggleNotice"));
    Click(view->Get("Win/btnSure"));
    // The ticked box's action runs after the confirmed one. The entry "first" is absent because
    // the second opening replaced that action.
    EXPECT_THAT(calls, ElementsAre("second", "never again"));

    Open(W::CommonChangeSureView, {CostEntries{{kCoin, 1}}, "", nullptr});
    view = Open(W::CommonChangeSureView, {CostEntries{{kCoin, 30}}, "", nullptr});
    // The exchange confirmation shows just the amount, without the owned count that the other
    // confirmation puts before it.
    EXPECT_EQ(TextOf(view, "Win/hor/Item_0/textCost"), "x30");

    Open(W::CommonConsumeListPopView, {CommonConsumeListPopViewParam{"", {PropData(kCoin, 1), PropData(kCoin, 2)}}});
    view = Open(W::CommonConsumeListPopView, {CommonConsumeListPopViewParam{"", {PropData(kDiamond, 9)}}});
    EXPECT_THAT(Counts(view), ElementsAre("9"));
    // A null record leaves no window up, even though the same window was open just before.
    EXPECT_FALSE(Open(W::CommonConsumeListPopView, {nullptr}));
}

// Neither the mask nor the cancel button may run anything here, not even the action passed in the
// fifth place, where the other confirmation takes its cancel action.
TEST_F(PopupsTest, AnExchangeConfirmationOnlyClosesOnCancelWhateverComesAfterItsBoxAction) {
    for (const char* button : {"btnMask", "Win/btnCancle"}) {
        const Ref<Node> view =
            Open(W::CommonChangeSureView, {CostEntries{{kCoin, 1}}, "兑换", Note("sure"), Note("box"), Note("cancel")});
        Click(view->Get(button));
        EXPECT_FALSE(view) << button;
    }
    // Checked once after both rounds, so a call from either button would show.
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(PopupsTest, AWrongArgumentIsLoggedAndStopsTheReadingWhileNullsReadAsNone) {
    // The costs at place 0 are read before the wrong text at place 1 stops the reading. The action
    // at place 2 is not reached, so the sure button closes the window without a call.
    const Ref<Node> view = Open(W::CommonConsumSureView, {CostEntries{{kCoin, 1}}, 5, Note("sure")});
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 1 should be")));
    EXPECT_TRUE(view->Get("Win/hor/Item_0")->ActiveSelf());
    Click(view->Get("Win/btnSure"));
    EXPECT_FALSE(view);
    EXPECT_THAT(calls, IsEmpty());

    // The box's and the cancel action's places take callbacks too.
    const Ref<Node> boxed =
        Open(W::CommonConsumSureView, {CostEntries{{kCoin, 1}}, "", Note("sure"), 5, Note("cancel")});
    // The wrong value is at place 3, so the box stays hidden and the cancel action after it is not
    // read: the click on cancel records nothing.
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 3 should be")));
    EXPECT_FALSE(boxed->Get("Win/toggleNotice")->ActiveSelf());
    Click(boxed->Get("Win/btnCancle"));
    EXPECT_THAT(calls, IsEmpty());
    // A cost entry without its count stops the costs there, and the box still follows its action. The show completes
    // all the same, closing the other confirmation of its group.
    const Ref<Node> other = Open(W::CommonChangeSureView, {CostEntries{{kCoin, 1}}, "", nullptr});
    const Ref<Node> broken =
        Open(W::CommonConsumSureView, {CostEntries{{kCoin, 1}, {kCoin}}, "", nullptr, Note("box"), nullptr});
    EXPECT_EQ(std::exchange(log.errors, {}).size(), 1u);
    EXPECT_TRUE(broken->Get("Win/hor/Item_0")->ActiveSelf());
    EXPECT_TRUE(broken->Get("Win/toggleNotice")->ActiveSelf());
    EXPECT_FALSE(other);
    UIManager::CloseWindow(W::CommonConsumSureView);
    // The waiting view's second place is its time-out flag; anything else keeps the time-out.
    const Ref<Node> waiting = Open(W::CommonWattingView, {"wait", 1});
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 1 should be")));
    EXPECT_EQ(TextOf(waiting, "txtMsg"), "wait");
    // 160 frames of 0.1 seconds make 16 seconds, which outlasts the waiting view's time-out.
    StepFrames(160, 0.1);
    EXPECT_FALSE(waiting);
    // A wrong text fails there too, with the label empty and the time-out still on.
    const Ref<Node> untold = Open(W::CommonWattingView, {5, false});
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 0 should be")));
    EXPECT_EQ(TextOf(untold, "txtMsg"), "");
    StepFrames(160, 0.1);
    EXPECT_FALSE(untold);
    // The exchange confirmation reads no fifth place at all.
    Open(W::CommonChangeSureView, {CostEntries{{kCoin, 1}}, "", nullptr, nullptr, 5});
    EXPECT_THAT(log.errors, IsEmpty());
    UIManager::CloseWindow(W::CommonChangeSureView);

    // A wrong record is logged, and the records after it keep their defaults.
    const Ref<Node> message =
        Open(W::CommonMsgPopView, {"text", nullptr, nullptr, 5, CommonMsgPopViewTipsData{"no", "yes", true}});
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 3 should be")));
    // The tips record at place 4 is well formed but follows the wrong one. Its texts and its close
    // flag are not applied, so the default label stays and the close button is hidden.
    EXPECT_EQ(TextOf(message, "Win/hor/btnSure/sureText"), "确定");
    EXPECT_FALSE(message->Get("Win/btnClose")->ActiveSelf());
    EXPECT_FALSE(message->Get("Win/hor/btnCancle")->ActiveSelf());

    // Null texts are allowed and read as empty.
    EXPECT_EQ(TextOf(Open(W::CommonDescPopView, {nullptr, "rules"}), "Win/Scroll View/Viewport/Content/textMsg"),
              "rules");
    EXPECT_THAT(log.errors, IsEmpty());
}

// Follows three lists through one window. The second is opened while the first is shown and waits;
// the first one's end action adds the third behind it.
TEST_F(PopupsTest, RewardsAreMergedAndSortedAndEachListIsSeenInTurn) {
    const RewardList rewards = Rewards({{kCoin, 3}, {kDiamond, 1}, {kCoin, 4}});
    // The first list's end opens a third, as a chain of claims does.
    const Action firstEnds = [this] {
        calls.push_back("first");
        UIManager::OpenWindow(W::CommonRewardView, {Rewards({{kDiamond, 2}}), Note("third")});
    };
    const Ref<Node> view = Open(W::CommonRewardView, {rewards, firstEnds});
    // The two coin entries are merged into 3 + 4 = 7 and sorted behind the single diamond.
    EXPECT_THAT(Counts(view), ElementsAre("1", "7"));
    // The caller's list still holds its first entry as it was, so the merging must not write into
    // the argument.
    EXPECT_EQ(rewards[0].quantity(), 3);

    Open(W::CommonRewardView, {Rewards({{kCoin, 9}}), Note("second"), Note("advert")});
    EXPECT_THAT(Counts(view), ElementsAre("1", "7"));
    // The waiting list brings an advert action, but its button may not appear while the first list
    // is still shown.
    EXPECT_FALSE(view->Get("Win/adBtn")->ActiveSelf());
    Click(view->Get("btnMask"));
    // Click has already settled once; these further frames let the next list take the window.
    Settle();
    EXPECT_THAT(Counts(view), ElementsAre("9"));
    Click(view->Get("Win/adBtn"));
    Settle();
    EXPECT_THAT(Counts(view), ElementsAre("2"));
    // The advert button runs its own action first and then ends the list, which runs that list's
    // end action too.
    EXPECT_THAT(calls, ElementsAre("first", "advert", "second"));
    Click(view->Get("btnMask"));
    Settle();
    // The same root served all three lists and goes only when the queue is empty.
    EXPECT_FALSE(view);
    EXPECT_THAT(calls, ElementsAre("first", "advert", "second", "third"));
}

TEST_F(PopupsTest, ANullRewardListShowsNoCellsWhileAListOfAnotherTypeIsLogged) {
    const Ref<Node> view = Open(W::CommonRewardView, {nullptr});
    EXPECT_TRUE(Counts(view).empty());
    EXPECT_THAT(log.errors, IsEmpty());
    UIManager::CloseWindow(W::CommonRewardView);
    Settle();

    const Ref<Node> host = Open(W::CommonDescPopView, {"", ""});
    // The panel needs a window to live in, and the description window serves as its host. A string
    // stands where the list belongs, which is logged, whereas a null list above was not.
    UIManager::GetWindow(W::CommonDescPopView)
        ->OpenPanel(PanelModel::CommonRewardPanel, {std::string("coins"), Vec2(0), Vec2(800, 350)});
    Settle();
    EXPECT_TRUE(Counts(host).empty());
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 0")));
}

TEST_F(PopupsTest, ACollectibleIsTaggedNewByItsLastEntryInTheLatestRewards) {
    constexpr int kPiece = 12100502;
    struct Case {
        md::REWARD_TAG first, last;
        bool tagged;
    };
    // Both cases hold the same two tags in opposite order, so only a reading that lets the later
    // entry win passes both.
    for (const Case& c :
         {Case{md::REWARD_TAG_NEW, md::REWARD_TAG_NONE, false}, Case{md::REWARD_TAG_NONE, md::REWARD_TAG_NEW, true}}) {
        RewardExtendList latest;
        for (const md::REWARD_TAG tag : {c.first, c.last}) {
            md::RewardExtend& entry = *latest.Add();
            entry.mutable_rewarddata()->set_itemid(kPiece);
            entry.set_tag(tag);
        }
        // The port hands out a pointer to a local list. It is unbound at the end of the round,
        // after the window has closed, so the pointer is not used once the list is gone.
        ports::LatestRewardExtends.Bind([&latest] { return &latest; });
        const Ref<Node> view = Open(W::CommonRewardView, {Rewards({{kPiece, 1}})});
        EXPECT_EQ(Shown(view, "rectTag").size(), c.tagged ? 1u : 0u) << c.first;
        UIManager::CloseWindow(W::CommonRewardView);
        Settle();
        ports::LatestRewardExtends.Bind(nullptr);
    }
}

TEST_F(PopupsTest, ClosingTheRewardsEndsEveryWaitingList) {
    Open(W::CommonRewardView, {Rewards({{kCoin, 1}}), Note("first")});
    Open(W::CommonRewardView, {Rewards({{kCoin, 2}}), Note("second")});
    UIManager::CloseWindow(W::CommonRewardView);
    Settle();
    // The second list was still waiting and had not been shown, yet its end action runs too, after
    // the first one's.
    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(PopupsTest, ThePanelCanKeepEntriesApartAndDropsEmptyOnes) {
    const Ref<Node> host = Open(W::CommonDescPopView, {"", ""});
    // The last argument, false, switches the merging off, so the coins stay apart as 3 and 4. The
    // diamond entry with a count of zero gets no cell.
    UIManager::GetWindow(W::CommonDescPopView)
        ->OpenPanel(PanelModel::CommonRewardPanel,
                    {Rewards({{kCoin, 3}, {kDiamond, 0}, {kCoin, 4}}), Vec2(0), Vec2(800, 350), 0, false});
    Settle();
    EXPECT_THAT(Counts(host), ElementsAre("3", "4"));
}

// Merged, an item counts from its first grant on: a take before it is no part of the sum, a take after it is.
TEST_F(PopupsTest, ThePanelMergesAnItemFromItsFirstGrant) {
    const Ref<Node> host = Open(W::CommonDescPopView, {"", ""});
    UIManager::GetWindow(W::CommonDescPopView)
        ->OpenPanel(PanelModel::CommonRewardPanel,
                    {Rewards({{kCoin, -1}, {kCoin, 3}, {kDiamond, 5}, {kDiamond, -2}}), Vec2(0), Vec2(800, 350), 0});
    Settle();
    // The coins count 3, not -1 + 3 = 2, as the take came first. The diamonds count 5 - 2 = 3.
    EXPECT_THAT(Counts(host), testing::UnorderedElementsAre("3", "3"));
}

TEST_F(PopupsTest, APanelOpenedWithoutItsPlaceShowsNoRewards) {
    const Ref<Node> host = Open(W::CommonDescPopView, {"", ""});
    // The list itself is valid, but the argument after it is missing. The panel then draws nothing
    // instead of showing the rewards at some default position.
    UIManager::GetWindow(W::CommonDescPopView)->OpenPanel(PanelModel::CommonRewardPanel, {Rewards({{kCoin, 3}})});
    Settle();
    EXPECT_TRUE(Counts(host).empty());
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("Argument 1")));
}

TEST_F(PopupsTest, ARewardedBoxIsOpenedThroughItsTip) {
    // Assigns the whole record instead of appending, so it holds the last box and choice used.
    ports::UseSelectBox.Bind([this](int box, int choice) { calls = {std::to_string(box), std::to_string(choice)}; });
    const Ref<Node> rewards = Open(W::CommonRewardView, {Rewards({{kBox, 1}})});
    Click(Shown(rewards, "PropItem").at(0));
    const Ref<Node> tip = UIManager::GetWindow(W::PropDescTipView)->GetNode();
    EXPECT_EQ(TextOf(tip, "root/itemTip/rectTop/openBtn/openBtnTxt"), "打开");
    Click(tip->Get("root/itemTip/rectTop/openBtn"));
    // Opening the box from its tip closes both the tip and the rewards beneath it.
    EXPECT_FALSE(rewards || tip);

    const Ref<Node> view = UIManager::GetWindow(W::CommonItemSelectView)->GetNode();
    // Index 1 is the diamond, second in the box's row. The name label and the confirmed choice
    // must both follow the click.
    Click(Shown(view, "RewardSelectItem").at(1)->Get("PropItem"));
    EXPECT_EQ(TextOf(view, "Win/Top/nameTxt"), "钻石");
    Click(view->Get("Win/Bottom/btnSure"));
    EXPECT_THAT(calls, ElementsAre(std::to_string(kBox), std::to_string(kDiamond)));

    Open(W::CommonItemSelectView, {kBox, true});
    // The window still has the box's cells when it is opened for the coin, and they have to
    // disappear.
    EXPECT_TRUE(Shown(Open(W::CommonItemSelectView, {kCoin, true}), "RewardSelectItem").empty());
}

TEST_F(PopupsTest, ABoxOpenedAgainWithoutArgumentsConfirmsTheSameBox) {
    ports::UseSelectBox.Bind([this](int box, int choice) { calls = {std::to_string(box), std::to_string(choice)}; });
    Open(W::CommonItemSelectView, {kBox, true});
    const Ref<Node> view = Open(W::CommonItemSelectView, {});
    // No cell is clicked first, so the confirmed coin also shows that the first choice is picked
    // from the start.
    Click(view->Get("Win/Bottom/btnSure"));
    EXPECT_THAT(calls, ElementsAre(std::to_string(kBox), std::to_string(kCoin)));
}

TEST_F(PopupsTest, ABoxIdBelowOneDrawsNothingAndOffersNoChoice) {
    const Ref<Node> view = Open(W::CommonItemSelectView, {0, true});
    EXPECT_TRUE(Shown(view, "RewardSelectItem").empty());
    EXPECT_FALSE(view->Get("Win/Bottom/btnSure")->ActiveSelf());
    // The browse button stays as the window first shows it, though the box was said to be owned.
    EXPECT_TRUE(view->Get("Win/Bottom/btnPreview")->ActiveSelf());
}

TEST_F(PopupsTest, AChoiceWithoutAnItemCannotBePicked) {
    constexpr int kFaultyBox = kBox + 1;
    AddRows(Configs::ItemConfig(), {{.Id = kFaultyBox, .Name = "faulty box", .UseRewardItem = {{kCoin, 100}, {0, 1}}}});
    ports::UseSelectBox.Bind([this](int box, int choice) { calls = {std::to_string(box), std::to_string(choice)}; });
    const Ref<Node> view = Open(W::CommonItemSelectView, {kFaultyBox, true});
    // The cell without an item is still shown, or Click would fail. Tapping it leaves the coin
    // chosen, which the confirmation then reports.
    Click(Shown(view, "RewardSelectItem").at(1)->Get("PropItem"));
    Click(view->Get("Win/Bottom/btnSure"));
    EXPECT_THAT(calls, ElementsAre(std::to_string(kFaultyBox), std::to_string(kCoin)));
}

TEST_F(PopupsTest, ATipOpenedWithANullRecordShowsOnlyItsMask) {
    const Ref<Node> tip = Open(W::PropDescTipView, {nullptr});
    // An assertion, not an expectation, since the following lines use the tip and would fail on a
    // null one.
    ASSERT_TRUE(tip);
    for (const char* section : {"root/rectTip", "root/itemTip", "root/zombieSkillTip"})
        EXPECT_FALSE(tip->Get(section)->ActiveSelf()) << section;
    Click(tip->Get("btnMask"));
    Settle();
    EXPECT_FALSE(tip);
}

TEST_F(PopupsTest, ATipTappedNearTheFootOfTheScreenRestsOnIt) {
    for (const float tapped : {0.0f, 1800.0f}) {
        const Ref<Node> tip =
            Open(W::PropDescTipView, {PropDescData{Vec3(500, tapped, 0), PropDescEnum::rect, "rule"}});
        const Vec2 placed = tip->Get<RectTransform>("root")->AnchoredPosition();
        // The tip's position is measured from the middle of the screen. On a screen 2340 high with
        // a tip 200 high, the lowest place is 200 - 1170 = -970. A tap at 0 would give -1170 and
        // is raised to -970, while a tap at 1800 gives 630 and stays.
        const float lowest = tip->Get<RectTransform>("root/rectTip")->Height() - Screen::height / 2;
        // The tap was at 500, but the tip keeps to the middle across the screen.
        EXPECT_EQ(placed.x, 0);
        EXPECT_FLOAT_EQ(placed.y, std::max(tapped - Screen::height / 2, lowest));
        UIManager::CloseWindow(W::PropDescTipView);
    }
}

TEST_F(PopupsTest, AnnouncementsAreSeenOnceShown) {
    const Announcements two{{"a", "A", "one", "tab"}, {"b", "B", "two", "tab"}};
    EXPECT_TRUE(CommonSysNoticePopView::HasUnseen(two));
    const Ref<Node> view = Open(W::CommonSysNoticePopView, {two});
    // Opening the window stores the ids of both announcements, including the one whose tab has not
    // been chosen yet.
    EXPECT_EQ(ports::GetLocalStorage("PUBLIC_SYS_NOTICE", "", false), R"({"strings":["a","b"]})");
    EXPECT_FALSE(CommonSysNoticePopView::HasUnseen(two));
    // Each tab is named after its announcement.
    Click(Shown(view, "b").at(0));
    ASSERT_EQ(Shown(view, "paragraph").size(), 1u);
    EXPECT_EQ(TextOf(Shown(view, "paragraph")[0], ""), "two");

    // Text in braces becomes a piece of its own without the braces, and the text around it keeps
    // its spaces.
    EXPECT_THAT(CommonSysNoticePopView::SplitContent("a {x}{y} b"), ElementsAre("a ", "x", "y", " b"));
    // Empty braces, and braces with a line break inside, are no markers and stay in the text as
    // one piece.
    EXPECT_THAT(CommonSysNoticePopView::SplitContent("{} {\n}"), ElementsAre("{} {\n}"));
}

// The tests above hand ready-made records to the window. Here the text has to come from the
// server, by way of the button on the login screen.
TEST_F(ClientTest, TheLoginScreenFetchesTheAnnouncements) {
    Server().EditPlayer(drive::MakeVeteran);
    driver.Tap("btnNotice");
    driver.WaitForText("欢迎来到坚城守卫");
    driver.Tap("CommonSysNoticePopView/btnClose");
    driver.WaitForClosed(W::CommonSysNoticePopView);
}

}  // namespace
}  // namespace wk

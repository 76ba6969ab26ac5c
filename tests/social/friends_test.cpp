#include <gmock/gmock.h>

#include <functional>

#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/ui/selectable.h"
#include "lobby/profile/profile_ports.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/codec.h"
#include "proto/social/ctl_friend.pb.h"
#include "social/friends/friend_manager.h"
#include "standin/features/friends.h"
#include "tests/support/client_test.h"
#include "tools/drive/gallery/social_players.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;

// Builds one list entry as the server would send it. A smaller `away` sorts earlier among offline
// friends: 30 comes before 500.
md::FriendListItem Row(const std::string& uid, bool offline, int64_t away = 0) {
    md::FriendListItem item;
    item.mutable_friendroleinfo()->set_uid(uid);
    item.mutable_userstatus()->set_offline(offline);
    item.mutable_userstatus()->set_lasttime(away);
    return item;
}

TEST(FriendList, OnlineFriendsComeFirstThenTheMostRecentlyGone) {
    md::GetFriendListRsp reply;
    for (const auto& item : {Row("gone500", true, 500), Row("A", false), Row("gone30", true, 30), Row("B", false)})
        *reply.add_list() = item;
    reply.mutable_list(1)->clear_userstatus();  // no status counts as online
    FriendListData friends;
    friends.ChangeFriendList(reply);
    std::vector<std::string> order;
    // GetFriendsList is expected to hand out the sorted order already; the loop only collects the
    // uids and does no sorting, so a wrong order shows up here.
    for (const auto& row : friends.GetFriendsList()) order.push_back(row.Uid());
    EXPECT_THAT(order, ElementsAre("A", "B", "gone30", "gone500"));
    EXPECT_EQ(friends.GetNowNum(), 4);
}

// The expected sequences fit pages of five. A total of 10 has two full pages: the first change
// asks for 2, the next would be 3 and wraps to 1, then comes 2 again. A total of 7 has one full
// page, so page 1 is asked each time. A total of 1 has no full page and is expected to run on as
// 30 does: 2, 3, 4.
TEST(FriendList, TheChangeButtonNeverAsksBeyondTheLastFullPage) {
    const struct {
        int total;
        std::vector<int> pages;
    } cases[] = {{7, {1, 1, 1}}, {10, {2, 1, 2}}, {12, {2, 1, 2}}, {1, {2, 3, 4}}, {30, {2, 3, 4}}};
    for (const auto& [total, pages] : cases) {
        FriendData data;
        std::vector<int> asked;
        // The window's first request is page 1; each reply moves the index on, as the manager does.
        int page = 1;
        for (size_t i = 0; i < pages.size(); ++i) {
            data.nowInterestPageIndex = data.GetNowInterestPageIndex() + 1;
            data.InteresttotalNum = total;
            // Read only after both the index and the total are set, because the getter is what
            // brings an index past the last full page back to 1.
            page = data.GetNowInterestPageIndex();
            asked.push_back(page);
        }
        EXPECT_EQ(asked, pages) << total;
    }
}

class FriendsTest : public LobbyTest {
protected:
    // Returns a reference into the singleton, so each call sees the lists as they stand after the
    // latest reply. A uid needed after a list changes has to be copied out first, as the tests
    // below do.
    static FriendData& Data() { return FriendManager::Instance().GetFriendData(); }
    static int Dot(const char* id) { return RedDotManager::getRedDotCount(id); }

    /// Makes the player friends with `count` seeded players, and returns their uids.
    std::vector<std::string> Befriend(int count, int gifts = 0) {
        // Works on the server's world directly, with no request from the client, so a test calls
        // it before the lists are read. The first `gifts` of the new friends each leave the player
        // one gift: Befriend(5, 2) gives five friends, with gifts waiting from the first two uids
        // returned.
        std::vector<std::string> uids;
        Server().EditPlayer([&](standin::Player& player) {
            auto others = drive::Neighbours(player, count);
            for (int i = 0; i < count; ++i) {
                standin::friends::Befriend(player, *others.at(i));
                if (i < gifts) standin::friends::GiveGift(*others.at(i), player);
                uids.push_back(others.at(i)->Uid());
            }
        });
        return uids;
    }
    int Stamina() {
        // Asks the server for the count and not the client, so a test sees what was really
        // granted, whatever the client displays.
        int count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(ToInt(EItemType::Power)); });
        return count;
    }
    void OpenFriends(int tab = 0) {
        // Tab 0 is the friend list, 1 the recommended players and 2 the black list. The short
        // advance gives the lists requested on opening time to arrive; without it a test would
        // look at a window still waiting for its data.
        driver.Open(WindowModel::FriendMainView, {tab});
        driver.Advance(0.3f);
    }
};

TEST_F(FriendsTest, GiftsAreSentAndClaimedInOneStepAndTheDotGoesOutOnceSeen) {
    const auto uids = Befriend(5, 2);
    OpenFriends();
    EXPECT_EQ(Data().m_FriendListData.GetNowNum(), 5);
    // The gifts came after the page was first shown: the dot goes out when the player looks again.
    EXPECT_EQ(Dot(RedDotID::friendView_FriendList), 1);
    driver.Tap("btnFriendList");
    EXPECT_EQ(Dot(RedDotID::friendView_FriendList), 0);

    driver.Tap("一键赠送");
    driver.WaitForText("赠送体力成功");
    // GetSendGiftNum is what remains for the day, not what was sent: 10 less the 5 just sent, the
    // same 5 that the text below shows.
    EXPECT_EQ(Data().m_FriendListData.GetSendGiftNum(), 5);
    EXPECT_TRUE(driver.Shows("本日剩余5次"));

    const int stamina = Stamina();
    driver.Tap("一键领取");
    driver.WaitForText("领取体力成功");
    // Two friends left gifts and each is worth 2 stamina, hence 4. The claims left drop from 10 to
    // 8, one for each gift.
    EXPECT_EQ(Stamina(), stamina + 4);
    EXPECT_EQ(Data().m_FriendListData.GetClaimGiftNum(), 8);
    for (const auto& row : Data().m_FriendListData.GetFriendsList()) EXPECT_FALSE(row.HasGift()) << row.Uid();

    // A second claim of the same gifts is the server's to refuse.
    driver.ExpectError("ClaimItemFromFriend refused");
    driver.Await(FriendManager::Instance().SendToCliamItemFromFriend({uids.front()}));
    // Unchanged since the first claim: the refused one grants nothing.
    EXPECT_EQ(Stamina(), stamina + 4);
}

// A row's gift or claim tapped while the one-step send or claim is on its way names a friend that one covers already.
TEST_F(FriendsTest, AGiftOrClaimForAFriendWhoseGiftIsOnItsWayIsNotSentAgain) {
    const auto uids = Befriend(2, 2);
    OpenFriends();
    auto& friends = FriendManager::Instance();
    // Both calls are started and left unawaited, so their replies are still outstanding when the
    // single-uid calls below name the same friends. Awaiting them here would let those calls reach
    // the server, as the last step of the test shows.
    const auto sent = friends.SendToSendItemToFriend(uids);
    const auto claimed = friends.SendToCliamItemFromFriend(uids);
    driver.Await(friends.SendToSendItemToFriend({uids.front()}));
    driver.Await(friends.SendToCliamItemFromFriend({uids.back()}));
    driver.Await(sent);
    driver.Await(claimed);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SEND_ITEM_TO_FRIEND), 1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLAIM_ITEM_FROM_FRIEND), 1);
    // 10 less the two uids of the first send; the repeated one takes nothing from the allowance.
    EXPECT_EQ(Data().m_FriendListData.GetSendGiftNum(), 8);

    // Once the replies came, a row's gift is sent again, for the server to refuse.
    driver.ExpectError("SendItemToFriend refused");
    driver.Await(friends.SendToSendItemToFriend({uids.front()}));
}

TEST_F(FriendsTest, AFriendsNameIsShownAsItIsWrittenWithNoMarkupTakenFromIt) {
    const std::string uid = Befriend(1).front();
    // The name is changed before the window opens, so the first read of the list already carries
    // it.
    Server().Edit(
        [&](standin::World& world) { world.FindPlayer(uid)->Role().set_rolename("<color=red>墙</color>|x"); });
    OpenFriends();
    // The angle brackets and the bar appear as their full-width forms, so the text component finds
    // no tag to apply and the name stays readable as typed.
    EXPECT_TRUE(driver.Shows("＜color=red＞墙＜/color＞｜x"));
}

TEST_F(FriendsTest, AnApplicationToARecommendedPlayerIsAcceptedAfterAWhile) {
    OpenFriends(1);
    const auto& recommended = Data().m_InterestListData.GetInterestList();
    ASSERT_FALSE(recommended.empty());
    // Copied and not referenced, since the entry may move or go as the recommendations change,
    // while the uid is needed to the end of the test.
    const std::string uid = recommended.front().Uid();
    driver.Tap("btn_addfriend");
    driver.WaitForText("好友申请发送成功！");
    EXPECT_EQ(Data().m_InterestListData.Find(uid)->GetFriendStatus(), md::FRIEND_STATUS_APPLYING);

    // The first application has been answered by now, so nothing on the client holds this one
    // back: it goes out and the server refuses it. While the first is still unanswered, the next
    // test expects no second request at all.
    driver.ExpectError("AddFriend refused");
    driver.Await(FriendManager::Instance().SendToAddFriend(uid));  // already applied

    // The seeded player answers only after some time has passed on the test's clock. The wait that
    // follows covers the client hearing of it, and the last check confirms that the server agrees.
    driver.Advance(12);
    driver.WaitUntil("the seeded player accepts", [&] { return Data().m_FriendListData.Find(uid) != nullptr; });
    Server().EditPlayer([&](standin::Player& player) { EXPECT_TRUE(standin::friends::AreFriends(player, uid)); });
}

TEST_F(FriendsTest, AnApplicationOnItsWayGreysItsButtonAndIsNotSentAgain) {
    OpenFriends(1);
    const std::string uid = Data().m_InterestListData.GetInterestList().front().Uid();
    // Holding the reply back for a second guarantees that the button is examined, and the second
    // call made, while the application is still unanswered.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_ADD_FRIEND, .seconds = 1});
    const Ref<Selectable> button = driver.Find("btn_addfriend")->GetComponent<Selectable>();
    driver.Tap("btn_addfriend");
    EXPECT_FALSE(button->IsInteractable());
    // No refusal is declared for this call because it must not reach the server.
    driver.Await(FriendManager::Instance().SendToAddFriend(uid));  // from the player's profile, say
    driver.WaitForText("好友申请发送成功！");
    EXPECT_EQ(Data().m_InterestListData.Find(uid)->GetFriendStatus(), md::FRIEND_STATUS_APPLYING);
}

TEST_F(FriendsTest, TheChangeButtonWaitsFiveSecondsAndASearchThatFindsNobodyKeepsTheList) {
    OpenFriends(1);
    driver.Tap("btn_change");
    driver.WaitForText("成功刷新");
    driver.Advance(2);
    driver.Tap("btn_change");
    driver.Advance(0.1f);
    // Five seconds less those that have passed on the server's clock.
    const auto tooFast = [this](int left) { return driver.Shows(Format("您刷新太快了，休息{0}秒", left)); };
    // About 2.1 seconds of the five have passed, which leaves 2.9. Either whole number is
    // accepted, because the time spent waiting for the first refresh and the rounding decide
    // between them.
    EXPECT_TRUE(tooFast(2) || tooFast(3));

    driver.Tap("btn_search");
    EXPECT_TRUE(driver.Shows("搜索内容不能为空"));
    driver.Type("InputField", "没有这个人");
    driver.Tap("btn_search");
    driver.WaitForText("找不到该玩家");
    // The scroll with the recommended players must still be there after both the empty and the
    // fruitless search.
    EXPECT_TRUE(driver.Find("AddFriendView/rankListContent/rankScroll"));
}

TEST_F(FriendsTest, AgreeingToAllApplicationsMakesFriendsAndOnlyTheReturnButtonCloses) {
    FriendManager::Instance().InitListData();
    driver.Advance(0.3f);
    // The count is taken before agreeing, which empties the list. It also serves as the expected
    // number of friends, since the new role starts with none.
    const size_t applied = Data().m_ApplyListData.GetApplyList().size();
    ASSERT_GT(applied, 0u);  // a new role is asked by two seeded players
    // The dot is on or off and does not count: two applications still give 1.
    EXPECT_EQ(Dot(RedDotID::friendView_ApplyList), 1);
    driver.Open(WindowModel::FriendRequestView);
    driver.Advance(0.2f);
    EXPECT_EQ(Dot(RedDotID::friendView_ApplyList), 0);
    driver.Tap("全部同意");
    driver.WaitUntil("the friends arrive", [&] { return Data().m_FriendListData.GetNowNum() == int(applied); });
    EXPECT_TRUE(Data().m_ApplyListData.GetApplyList().empty());
    EXPECT_TRUE(driver.Shows("暂时没有新的好友申请"));
    driver.Tap("btnMask");  // the backdrop does not close this window; only its return button does
    EXPECT_TRUE(driver.IsOpen(WindowModel::FriendRequestView));
    driver.Tap("btn_return");
    EXPECT_FALSE(driver.IsOpen(WindowModel::FriendRequestView));
}

// An application agreed to while the connection was down and refused as it came back is answered once.
TEST_F(FriendsTest, AnApplicationWhoseAnswerIsOnItsWayIsNotAnsweredAgain) {
    FriendManager::Instance().InitListData();
    driver.Advance(0.3f);
    const auto& applications = Data().m_ApplyListData.GetApplyList();
    ASSERT_GE(applications.size(), 2u);
    // Both uids are copied before any answer is sent, because `applications` refers to the live
    // list, which shrinks as answers are given.
    const std::string first = applications[0].Uid();
    const std::string second = applications[1].Uid();
    auto& friends = FriendManager::Instance();
    const auto agreed = friends.SendToHandleFriendApply({first}, md::FRIEND_HANDLE_AGREE, false);
    // Sent while the agreement for `first` is outstanding, and marked as covering the whole list.
    // The client has to drop `first` from the uids, and then the mark as well: left set, it would
    // claim the entire list for a request that names only `second`.
    const auto refused = friends.SendToHandleFriendApply({first, second}, md::FRIEND_HANDLE_REFUSE, true);
    driver.Await(agreed);
    driver.Await(refused);
    EXPECT_EQ(Server().TimesHandled(md::CMD_HANDLE_FRIEND_APPLY), 2);
    // The refusal was started second, so it is the last request of this kind that the server saw.
    const auto request = ParseMessage<md::HandleFriendApply>(Server().LastRequest(md::CMD_HANDLE_FRIEND_APPLY));
    EXPECT_THAT(request.frienduid(), testing::ElementsAre(second));
    EXPECT_FALSE(request.ishandleall()) << "the uids are no longer the whole list";
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_TRUE(standin::friends::AreFriends(player, first));
        EXPECT_FALSE(standin::friends::AreFriends(player, second));
    });
}

// The applicant blocked the player while the application stood listed: the refused answer reads the list again, so
// that it is not offered once more.
TEST_F(FriendsTest, ARefusedAnswerReadsTheApplicationsAgain) {
    FriendManager::Instance().InitListData();
    driver.Advance(0.3f);
    ASSERT_FALSE(Data().m_ApplyListData.GetApplyList().empty());
    const std::string applicant = Data().m_ApplyListData.GetApplyList().front().Uid();
    Server().EditPlayer([&](standin::Player& player) {
        // The first argument is the one who blocks: here the applicant blocks the player. The
        // client is not told, so its list still offers the application.
        standin::friends::BlackList(standin::friends::Other(player, applicant), player);
    });
    driver.ExpectError("HandleFriendApply refused");
    driver.Await(FriendManager::Instance().SendToHandleFriendApply({applicant}, md::FRIEND_HANDLE_AGREE, false));
    // Gives the read that follows the refusal time to come back. Without that read the application
    // would stay listed and could be answered, and refused, again.
    driver.Advance(0.5f);
    EXPECT_FALSE(Data().m_ApplyListData.Find(applicant));
}

// An applicant blocked from the profile over the applications: an answer before the block's reply would name an
// application that the block ends.
TEST_F(FriendsTest, AnApplicantWhoseBlockIsOnItsWayIsNotAnswered) {
    FriendManager::Instance().InitListData();
    driver.Advance(0.3f);
    ASSERT_FALSE(Data().m_ApplyListData.GetApplyList().empty());
    const std::string applicant = Data().m_ApplyListData.GetApplyList().front().Uid();
    auto& friends = FriendManager::Instance();
    // Left unawaited on purpose, so that the answer below is attempted before the block's reply.
    // The server must then see no answer at all.
    const auto blocking = friends.SendToMoveFriendToBlack(applicant);
    driver.Await(friends.SendToHandleFriendApply({applicant}, md::FRIEND_HANDLE_AGREE, false));
    driver.Await(blocking);
    EXPECT_EQ(Server().TimesHandled(md::CMD_HANDLE_FRIEND_APPLY), 0);
    EXPECT_FALSE(Data().m_ApplyListData.Find(applicant));
}

// The block went through and ended the application, but its reply was lost: the application is offered no answer
// until the applications are read again, through a first read that fails as well.
TEST_F(FriendsTest, AnApplicantWhoseBlockWasLostIsNotAnsweredUntilTheApplicationsAreReadAgain) {
    FriendManager::Instance().InitListData();
    driver.Advance(0.3f);
    driver.Open(WindowModel::FriendRequestView);
    driver.Advance(0.2f);
    const auto& applications = Data().m_ApplyListData.GetApplyList();
    // Two are needed: the first is blocked, and the second supplies the button checked at the end.
    ASSERT_GE(applications.size(), 2u);
    const std::string applicant = applications.front().Uid();
    // Looks the button up anew on each call, because the rows change when the list is read again;
    // the same path then leads to the next applicant's button.
    const auto answerable = [&] {
        return driver.Find("applymentBox/btn_applyment")->GetComponent<Selectable>()->IsInteractable();
    };
    ASSERT_TRUE(answerable());
    // The server carries out the block but its reply cannot be decoded, so the client cannot tell
    // whether it happened. The second fault refuses the read by which the client would find out,
    // leaving a later read to settle it.
    Server().Inject({standin::Fault::Kind::Garble, md::CMD_MOVE_FRIEND_TO_BLACK});
    Server().Inject({standin::Fault::Kind::Refuse, md::CMD_GET_FRIEND_LIST});
    driver.ExpectError("MoveFriendToBlack response");
    driver.ExpectError("GetFriendList refused");
    auto& friends = FriendManager::Instance();
    driver.Await(friends.SendToMoveFriendToBlack(applicant));
    driver.Advance(0.3f);
    // The application must still be listed here. Otherwise the greyed button below would prove
    // nothing about an applicant held in doubt.
    ASSERT_TRUE(Data().m_ApplyListData.Find(applicant));
    EXPECT_FALSE(answerable());
    driver.Await(friends.SendToHandleFriendApply({applicant}, md::FRIEND_HANDLE_AGREE, false));
    EXPECT_EQ(Server().TimesHandled(md::CMD_HANDLE_FRIEND_APPLY), 0);

    driver.WaitUntil("the applications read again", [&] { return !Data().m_ApplyListData.Find(applicant); });
    driver.Advance(0.1f);
    EXPECT_TRUE(answerable()) << "the next application";
    Server().EditPlayer(
        [&](standin::Player& player) { EXPECT_TRUE(standin::friends::HasBlackListed(player, applicant)); });
}

TEST_F(FriendsTest, TheProfileBlackListsAFriendAndTakesThemOffAgain) {
    const auto uids = Befriend(2);
    OpenFriends();
    ports::ChangeRelation(RelationChange::AddBlack, uids.front());
    driver.Advance(0.3f);
    // Blocking also ends the friendship, so one of the two friends remains and the other moves to
    // the black list.
    EXPECT_EQ(Data().m_FriendListData.GetNowNum(), 1);
    EXPECT_EQ(Data().m_BlackFriendListData.GetBlackFriendList().front().Uid(), uids.front());
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_FALSE(standin::friends::AreFriends(player, uids.front()));
        EXPECT_TRUE(standin::friends::HasBlackListed(player, uids.front()));
    });

    driver.Tap("黑名单");
    driver.Tap("移出黑名单");
    driver.Advance(0.3f);
    EXPECT_TRUE(Data().m_BlackFriendListData.GetBlackFriendList().empty());
    ports::ChangeRelation(RelationChange::RemoveFriend, uids.back());
    driver.Tap("btnFriendList");
    driver.Advance(0.3f);
    // Taking a player off the black list does not bring the friendship back: once the second
    // friend is removed, none is left, although the first is no longer blocked.
    EXPECT_EQ(Data().m_FriendListData.GetNowNum(), 0);
    EXPECT_TRUE(driver.Shows("还没有好友，去添加几位并肩作战的伙伴吧"));
}

// A removal whose reply did not come through, refused or undecodable, leaves the client unsure of the friendship.
TEST_F(FriendsTest, AFailedRemovalReadsTheListAgainSoThatItIsNotOfferedOnceMore) {
    const auto uids = Befriend(2);
    OpenFriends();
    // The removal itself takes effect on the server; only its reply is spoiled. The client must
    // read the list again to learn that one friend is gone.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_REMOVE_FRIEND});
    driver.ExpectError("RemoveFriend response");
    ports::ChangeRelation(RelationChange::RemoveFriend, uids.front());
    driver.Advance(0.5f);
    ASSERT_EQ(Data().m_FriendListData.GetNowNum(), 1) << "the list read again shows the removal that the reply hid";
    EXPECT_EQ(Data().m_FriendListData.GetFriendsList().front().Uid(), uids.back());
}

// A friendship ended on the other side while the list was shown: the refused gift and claim read the list again.
TEST_F(FriendsTest, ARefusedGiftOrClaimReadsTheListAgainSoThatAnEndedFriendIsNotOfferedOnceMore) {
    const auto uids = Befriend(1, 1);
    OpenFriends();
    ASSERT_EQ(Data().m_FriendListData.GetNowNum(), 1);
    Server().EditPlayer([&](standin::Player& player) {
        // The friend blocks the player, which ends the friendship on the server while the client's
        // list still shows it.
        standin::friends::BlackList(standin::friends::Other(player, uids.front()), player);
    });
    auto& friends = FriendManager::Instance();
    using Send = Task<> (FriendManager::*)(Uids);
    for (const auto& [send, refusal] :
         {std::pair<Send, const char*>{&FriendManager::SendToSendItemToFriend, "SendItemToFriend refused"},
          {&FriendManager::SendToCliamItemFromFriend, "ClaimItemFromFriend refused"}}) {
        // Counted afresh for each round, so that each refusal must cause exactly one read of its
        // own. In the second round the friend has already left the client's list, yet the claim is
        // still sent and refused.
        const int reads = Server().TimesHandled(md::CMD_GET_FRIEND_LIST);
        driver.ExpectError(refusal);
        driver.Await((friends.*send)(uids));
        driver.Advance(0.5f);
        EXPECT_EQ(Server().TimesHandled(md::CMD_GET_FRIEND_LIST), reads + 1) << refusal;
        EXPECT_EQ(Data().m_FriendListData.GetNowNum(), 0) << refusal;
    }
}

// The profile read after a recovery did not decode: the one kept from before the recovery must not be shown again.
TEST_F(FriendsTest, AProfileWhoseReadAfterARecoveryFailedIsAskedForAgainRatherThanOfferTheRecovery) {
    const std::string uid = Befriend(1).front();
    ports::ChangeRelation(RelationChange::AddBlack, uid);
    driver.Advance(0.3f);
    driver.Open(WindowModel::PlayerInfoView, {uid});
    driver.Advance(0.3f);
    // The button to take the player off the black list shows that the profile was read while the
    // block stood. This is the copy that must not come back later.
    ASSERT_TRUE(driver.Shows("移出黑名单"));
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_ROLE_BASE_INFO});
    driver.ExpectError("GetRoleBaseInfo response");
    driver.Tap("移出黑名单");
    driver.WaitForClosed(WindowModel::PlayerInfoView);
    driver.Advance(0.3f);
    // Taken after the spoiled read, so the one further read expected below can only come from
    // opening the window again.
    const int reads = Server().TimesHandled(md::CMD_GET_ROLE_BASE_INFO);
    driver.Open(WindowModel::PlayerInfoView, {uid});
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_ROLE_BASE_INFO), reads + 1);
    EXPECT_FALSE(driver.Shows("移出黑名单"));
    EXPECT_TRUE(driver.Shows("加好友"));
}

// The profile held predates a block made or undone elsewhere: the refused change reads it again, so that the next
// look offers what the relation now allows.
TEST_F(FriendsTest, ARefusedBlockOrRecoveryReadsTheProfileAgain) {
    const auto uids = Befriend(2);
    const struct {
        std::string uid;
        RelationChange change;
        const char* offered;
    } cases[] = {{uids[0], RelationChange::AddBlack, "移出黑名单"}, {uids[1], RelationChange::RecoverBlack, "加好友"}};
    // Brings each player to the state the client will go on believing: the first neither friend
    // nor blocked, the second blocked. The two direct messages then reverse that on the server, so
    // the client's own block and recovery are both refused.
    ports::ChangeRelation(RelationChange::RemoveFriend, uids[0]);
    ports::ChangeRelation(RelationChange::AddBlack, uids[1]);
    driver.Advance(0.3f);
    // Sent past the friend service, as another device would: the profiles held do not hear of it.
    md::MoveFriendToBlack block;
    block.set_frienduid(uids[0]);
    md::RecoverFriendFromBlack recovery;
    recovery.set_frienduid(uids[1]);
    ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_MOVE_FRIEND_TO_BLACK>(block)));
    ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_RECOVER_FRIEND_FROM_BLACK>(recovery)));
    for (const auto& [uid, change, offered] : cases) {
        driver.ExpectError("refused");
        ports::ChangeRelation(change, uid);
        driver.Advance(0.3f);
        driver.Open(WindowModel::PlayerInfoView, {uid});
        driver.Advance(0.3f);
        EXPECT_TRUE(driver.Shows(offered)) << offered;
        // The window is closed and seen to be gone before the next round, so that the next
        // player's profile is opened from the start.
        UIManager::CloseWindow(WindowModel::PlayerInfoView);
        driver.WaitForClosed(WindowModel::PlayerInfoView);
    }
}

// A second tap of a removal, a block or a recovery before its reply would be refused: the relation it names is ending.
TEST_F(FriendsTest, ARemovalBlockOrRecoveryOnItsWayIsNotSentAgain) {
    const auto uids = Befriend(2);
    OpenFriends();
    auto& friends = FriendManager::Instance();
    const struct {
        md::CMD command;
        std::function<Task<>()> send;
    } cases[] = {
        {md::CMD_REMOVE_FRIEND, [&] { return friends.SendToRemoveFriend({uids[0]}); }},
        {md::CMD_MOVE_FRIEND_TO_BLACK, [&] { return friends.SendToMoveFriendToBlack(uids[1]); }},
        {md::CMD_RECOVER_FRIEND_FROM_BLACK, [&] { return friends.SendToRecoverFriendFromBlack(uids[1]); }},
    };
    // The order of the cases matters: the recovery needs the block before it to have gone through.
    // In each round the first send is left unawaited while the second is made, and the server must
    // count one.
    for (const auto& [command, send] : cases) {
        const auto first = send();
        driver.Await(send());
        driver.Await(first);
        EXPECT_EQ(Server().TimesHandled(command), 1) << command;
    }
    // The removal took one friend and the block the other, and the recovery emptied the black list
    // without restoring a friend.
    EXPECT_EQ(Data().m_FriendListData.GetNowNum(), 0);
    EXPECT_TRUE(Data().m_BlackFriendListData.GetBlackFriendList().empty());
}

// The server takes a removal before a gift sent after it, and refuses the gift: a friend whose removal is on its way
// is offered none, on its row or by the one-step buttons, and a press sends nothing for them.
TEST_F(FriendsTest, AFriendWhoseRemovalIsOnItsWayIsOfferedNoGiftToSendOrClaim) {
    const auto uids = Befriend(1, 1);
    OpenFriends();
    auto& friends = FriendManager::Instance();
    const auto interactable = [&](std::string_view path) {
        return driver.Find(path)->GetComponent<Selectable>()->IsInteractable();
    };
    const char* buttons[] = {"friendListBox/btn_giveAway", "friendListBox/btn_receive", "Buttons/btn_send",
                             "Buttons/btn_receive"};
    // All four buttons must work beforehand, so that finding them greyed later can be put down to
    // the removal and not to a missing gift or a used-up allowance.
    for (const char* button : buttons) ASSERT_TRUE(interactable(button)) << button;

    // With the reply a second away, the friend is still listed when the buttons are checked a
    // tenth of a second after the request.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_REMOVE_FRIEND, .seconds = 1});
    const auto removal = friends.SendToRemoveFriend(uids);
    driver.Advance(0.1f);
    for (const char* button : buttons) EXPECT_FALSE(interactable(button)) << button;
    driver.Await(friends.SendToSendItemToFriend(uids));
    driver.Await(friends.SendToCliamItemFromFriend(uids));
    friends.SendByOneStep(5);
    friends.ReceiveByStep(5);
    driver.Await(removal);
    // The one-step calls are not awaited, so time is given for any request they might have sent to
    // arrive before the counts are checked.
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SEND_ITEM_TO_FRIEND), 0);
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLAIM_ITEM_FROM_FRIEND), 0);
    EXPECT_EQ(Data().m_FriendListData.GetNowNum(), 0);
}

TEST_F(FriendsTest, BlockingBeforeTheBlackListWasShownStillLoadsTheWholeList) {
    const auto uids = Befriend(3);
    Server().EditPlayer(
        [&](standin::Player& player) { standin::friends::BlackList(player, *drive::Neighbours(player, 4).at(3)); });
    // The lobby holds the friends, never yet shown the black list.
    driver.Await(FriendManager::Instance().SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize));
    // The test rests on the black list not having been read yet; if it had, the block would merely
    // add to a complete list.
    ASSERT_FALSE(Data().m_BlackFriendListData.Exists());
    ports::ChangeRelation(RelationChange::AddBlack, uids.front());
    driver.Advance(0.3f);
    std::vector<std::string> black;
    for (const auto& row : Data().m_BlackFriendListData.GetBlackFriendList()) black.push_back(row.Uid());
    // The new entry must appear once, not once from the block and again from the list read. The
    // size of 2 shows that the player blocked earlier was loaded too; adding the new one to an
    // unread list would give 1.
    EXPECT_EQ(std::ranges::count(black, uids.front()), 1);
    EXPECT_EQ(black.size(), 2u);
    OpenFriends();
    driver.Tap("黑名单");
    EXPECT_TRUE(driver.Shows("黑名单：2 / 50"));
}

TEST_F(FriendsTest, AStrangerBlockedWhileTheBlackListIsShownJoinsIt) {
    std::string stranger;
    // Only picks a seeded player and makes no friendship, so the block has no friend entry to move
    // across.
    Server().EditPlayer([&](standin::Player& player) { stranger = drive::Neighbours(player, 1).at(0)->Uid(); });
    OpenFriends(2);
    ASSERT_TRUE(driver.Shows("黑名单：0 / 50"));
    ports::ChangeRelation(RelationChange::AddBlack, stranger);
    driver.Advance(0.3f);
    ASSERT_EQ(Data().m_BlackFriendListData.GetBlackFriendList().size(), 1u);
    EXPECT_EQ(Data().m_BlackFriendListData.GetBlackFriendList().front().Uid(), stranger);
    // The counter on the open page must follow without the tab being chosen again.
    EXPECT_TRUE(driver.Shows("黑名单：1 / 50"));
}

TEST_F(FriendsTest, TheEmptyListsInviteOnlyLogsAndStaysOnTheFriends) {
    OpenFriends();
    ASSERT_TRUE(driver.Shows("还没有好友，去添加几位并肩作战的伙伴吧"));
    driver.Tap("邀请好友");
    driver.Advance(0.1f);
    // This text belongs to the recommended players, so its absence shows that the invite button
    // did not switch tabs.
    EXPECT_FALSE(driver.Shows("换一批"));
    EXPECT_TRUE(driver.Shows("还没有好友，去添加几位并肩作战的伙伴吧"));
}

TEST_F(FriendsTest, AnotherLoginForgetsTheListsAndTheirDots) {
    // The gifts and the applications a new role receives give both dots a reason to be lit, so
    // finding them at 0 after the logout means something.
    Befriend(2, 2);
    OpenFriends(1);
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    // Exists is asked and not whether the list is empty: the next login has to count the lists as
    // never read, and an empty list that was read would not do.
    EXPECT_FALSE(Data().m_FriendListData.Exists());
    EXPECT_FALSE(Data().m_ApplyListData.Exists());
    EXPECT_EQ(Dot(RedDotID::friendView_ApplyList), 0);
    EXPECT_EQ(Dot(RedDotID::friendView_FriendList), 0);
}

}  // namespace
}  // namespace wk

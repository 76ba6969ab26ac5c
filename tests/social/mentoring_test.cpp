#include <gmock/gmock.h>

#include <functional>

#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "lobby/profile/profile_ports.h"
#include "net/login/server_manager.h"
#include "social/chat/chat_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "standin/features/chat.h"
#include "standin/features/friends.h"
#include "standin/features/mentoring.h"
#include "tests/support/client_test.h"
#include "tools/drive/gallery/social_players.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Enough to teach, too much to learn.
constexpr int64_t kMastersFight = 9'000;

// The row can be given a gift from the start, and with gift set it also holds one waiting to be
// claimed. The two flags are independent, which the gift test relies on.
md::RelationItem Relation(const std::string& uid, bool gift = false) {
    md::RelationItem item;
    item.mutable_rolebaseinfo()->mutable_roleinfo()->set_uid(uid);
    item.set_cansenditem(true);
    if (gift) item.mutable_relationshipinfo()->mutable_gift()->set_status(md::REWARD_STATUS_UNCLAIMED);
    return item;
}

// The places left are the limit less the relations, taken off the player's own side only. Three
// relations as a master leave 5 - 3 = 2 places there and the one place as a student untouched. Two
// relations as a student give 1 - 2 = -1, so the count is not stopped at zero.
TEST(MentoringList, TheSideAndThePlacesLeftFollowTheRelationData) {
    const struct {
        int relationType;
        int relations;
        MentoryingStatus status;
        int masterLeft, studentLeft;
    } cases[] = {
        {0, 2, MentoryingStatus::Student, 5, -1},  // a student without a stated side
        {0, 0, MentoryingStatus::None, 5, 1},
        {1, 3, MentoryingStatus::Master, 2, 1},
        {2, 1, MentoryingStatus::Student, 5, 0},
    };
    for (const auto& c : cases) {
        md::GetRelationDataRsp reply;
        reply.set_relationtype(c.relationType);
        for (int i = 0; i < c.relations; ++i) *reply.add_relationshiplist() = Relation("p" + std::to_string(i));
        MentoringListData list;
        list.masterMaxNum = 5, list.studentsMaxNum = 1;
        // Relation type 0 with relations present counts as the student side; otherwise the number
        // is taken as the side itself. SetListData is handed the side and does not have to work it
        // out.
        const MentoryingStatus status =
            c.relationType == 0 && c.relations > 0 ? MentoryingStatus::Student : MentoryingStatus(c.relationType);
        list.SetListData(reply, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(list.GetMasterRemainNum(), c.masterLeft) << c.relationType << " " << c.relations;
        EXPECT_EQ(list.GetStudentsRemainNum(), c.studentLeft) << c.relationType << " " << c.relations;
    }
}

TEST(MentoringList, GiftsChangeOnlyTheRowsOfTheUidsSent) {
    md::GetRelationDataRsp reply;
    for (const auto& item : {Relation("a", true), Relation("b"), Relation("c", true)})
        *reply.add_relationshiplist() = item;
    MentoringListData list;
    list.SetListData(reply, MentoryingStatus::Master);
    // Claiming clears HasGift on a and leaves c's gift alone; sending clears CanGive on b and
    // leaves a's alone. The uid nobody has no row and must be passed over without harm to the
    // others.
    list.ClaimGiftToChange({"a"});
    list.SendGiftToChange({"b", "nobody"});
    const auto& rows = list.GetListData(false);
    EXPECT_FALSE(rows[0].HasGift);
    EXPECT_TRUE(rows[2].HasGift);
    EXPECT_FALSE(rows[1].CanGive);
    EXPECT_TRUE(rows[0].CanGive);

    // A notice carries the gift's new state, so a status of received takes away both the gift and
    // the right to claim it, without a claim having been made through the list.
    md::GiftItem claimed;
    claimed.set_status(md::REWARD_STATUS_RECEIVED);
    list.NoticeToChangeGiftStatus("c", claimed);
    list.NoticeToChangeGiftStatus("nobody", claimed);
    EXPECT_FALSE(list.Find("c")->HasGift);
    EXPECT_FALSE(list.Find("c")->IsCanGetGift());
}

// Each call moves the index on, so reading it twice skips a page. Eleven calls cover the ten pages
// from 2 to 11 and then show the return to 2; page 1 never comes from here.
TEST(MentoringData, TheRefreshesAskPagesTwoToElevenAndThenTwoAgain) {
    MentoringData data;
    std::vector<int> asked;
    for (int i = 0; i < 11; ++i) asked.push_back(data.GetNowInterestPageIndex());
    EXPECT_THAT(asked, testing::ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2));
}

// Manager, Data and Dot read the client, whereas Bind changes only the server. After Bind a test
// has to load the relations before the client's status or lists mean anything.
class MentoringTest : public LobbyTest {
protected:
    static MentoringManager& Manager() { return MentoringManager::Instance(); }
    static MentoringData& Data() { return Manager().GetMentoringData(); }
    static int Dot(const char* id) { return RedDotManager::getRedDotCount(id); }

    void LoadRelations() {
        // Tests that want the mentoring window pass true here and then wait for it to open. The
        // short advance after the reply gives what follows from it time to settle.
        driver.Await(Manager().SendToGetRelationData(false));
        driver.Advance(0.1f);
    }
    /// Binds the player to `count` seeded players, as their master or as their apprentice.
    std::vector<std::string> Bind(int count, bool asMaster) {
        std::vector<std::string> uids;
        Server().EditPlayer([&](standin::Player& player) {
            for (standin::Player* other : drive::Neighbours(player, count)) {
                // The first argument is the master and the second the apprentice, so swapping them
                // changes sides. The uids are returned in the order of the neighbours.
                asMaster ? standin::mentoring::Bind(player, *other) : standin::mentoring::Bind(*other, player);
                uids.push_back(other->Uid());
            }
        });
        return uids;
    }
};

TEST_F(MentoringTest, AnApprenticeAppliesToARecommendedMasterWhoAcceptsAfterAWhile) {
    LoadRelations();
    ASSERT_EQ(Manager().GetMyStatus(), MentoryingStatus::None);
    driver.Await(Manager().SendToGetRelationInterestList(md::RELATION_LIST_INTEREST, "", {}, 1, 5));
    const auto& candidates = Data().m_MentoringInterestData.GetListData();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front().GetNowItemType(), MentoringItem_Type::SeeMaster);
    const std::string uid = candidates.front().GetNowId();

    // The first application marks the candidate's row as applied for, and the server refuses the
    // second one for the same uid. The refusal must not break the wait for the reply.
    driver.Await(Manager().SendToAddRelation(uid));
    EXPECT_TRUE(Data().m_MentoringInterestData.Find(uid)->IsInApplication());
    driver.ExpectError("AddRelation refused");
    driver.Await(Manager().SendToAddRelation(uid));  // already applied

    // The master answers only after some time, so the clock is moved on by 12 before the new
    // status is waited for.
    driver.Advance(12);
    driver.WaitUntil("the master accepts", [&] { return Manager().GetMyStatus() == MentoryingStatus::Student; });
    EXPECT_EQ(Manager().GetNowListNum(), 1);
    EXPECT_TRUE(Manager().IsLimitSeeMaster());  // one master of one allowed
    Server().EditPlayer([&](standin::Player& player) {
        // RelationTo tells what the other is to the player, hence mentor here, while the player's
        // own status is student.
        EXPECT_EQ(standin::mentoring::RelationTo(player, uid), md::RELATION_TYPE_MENTOR);
    });
}

// A profile seen before a relation began, or before it ended, is read again, so its button to end it stands only while
// there is a relation to end.
TEST_F(MentoringTest, AProfileSeenBeforeOffersToEndTheRelationOnlyWhileItLasts) {
    driver.Await(Manager().SendToGetRelationInterestList(md::RELATION_LIST_INTEREST, "", {}, 1, 5));
    ASSERT_FALSE(Data().m_MentoringInterestData.GetListData().empty());
    const std::string master = Data().m_MentoringInterestData.GetListData().front().GetNowId();
    // Opens the profile afresh, looks for the button by its node name and closes the window again,
    // so each call shows what a new opening would offer.
    const auto offersToEnd = [&] {
        driver.Open(WindowModel::PlayerInfoView, {master});
        // This text stands on the profile with or without a relation. Waiting for it keeps a
        // profile that has not been filled yet from passing for one without the button.
        driver.WaitForText("加好友");
        const bool shown = std::ranges::any_of(
            driver.Visible(), [](const Ref<Node>& node) { return node->Name() == "btn_removeMentoring"; });
        driver.Tap("Win/closeBtn");
        driver.WaitForClosed(WindowModel::PlayerInfoView);
        return shown;
    };
    EXPECT_FALSE(offersToEnd());

    driver.Await(Manager().SendToAddRelation(master));
    driver.Advance(12);
    driver.WaitUntil("the master accepts", [&] { return Manager().GetMyStatus() == MentoryingStatus::Student; });
    driver.Advance(0.2f);
    ASSERT_TRUE(offersToEnd());

    // The check above closed its window, so the profile is opened once more to end the relation
    // through its button and the confirmation.
    driver.Open(WindowModel::PlayerInfoView, {master});
    driver.Tap("解除师徒");
    driver.Tap("确定");
    driver.WaitForClosed(WindowModel::PlayerInfoView);
    driver.WaitUntil("the relation ends", [&] { return Manager().GetMyStatus() == MentoryingStatus::None; });
    EXPECT_FALSE(offersToEnd());
}

TEST_F(MentoringTest, AFullPageOfApplicationsAsksForTheNextAndTheDotShowsUntilSeen) {
    Server().EditPlayer([&](standin::Player& player) {
        // 21 applicants do not fit on one page. The test asks for page 1 alone, so the last of
        // them can arrive only if the manager asks for the next page itself.
        for (standin::Player* other : drive::Neighbours(player, 21)) {
            // With this fight value the others can only offer to teach, so all 21 applications are
            // for the same side.
            other->Role().set_bestfightvalue(kMastersFight);
            standin::mentoring::ApplyTo(*other, player, true);
        }
    });
    LoadRelations();
    Manager().SendToGetApplyList(1, false);
    driver.WaitUntil("both pages", [&] { return Data().m_MentoringApplymentData.GetListData().size() == 21; });
    // The dot counts 1 for 21 applications: it says that something waits, not how much.
    EXPECT_EQ(Dot(RedDotID::mentoringView_Applyment), 1);
    // Clearing the flag alone does not move the dot; UpdateApplymentRed works it out again from
    // the flag and the lists.
    Manager().SetApplymentClickRed(false);
    Manager().UpdateApplymentRed();
    EXPECT_EQ(Dot(RedDotID::mentoringView_Applyment), 0);

    const std::string first = Data().m_MentoringApplymentData.GetListData().front().GetNowId();
    driver.Await(Manager().SendToHandleRelationApply({first}, md::RELATION_HANDLE_AGREE, false));
    driver.WaitUntil("the master is taken", [&] { return Manager().GetMyStatus() == MentoryingStatus::Student; });
    EXPECT_EQ(Data().m_MentoringApplymentData.GetListData().size(), 20u);
    // The only place of an apprentice is taken: further applications count for nothing.
    Manager().SetApplymentClickRed(true);
    Manager().UpdateApplymentRed();
    EXPECT_EQ(Dot(RedDotID::mentoringView_Applyment), 0);
}

// An application that the server could no longer grant is not listed to be agreed to.
TEST_F(MentoringTest, AnOfferToTeachLapsesOnceThePlayerTeachesItself) {
    std::string master;
    Server().EditPlayer([&](standin::Player& player) {
        player.Role().set_bestfightvalue(6'000);  // either side
        standin::Player* other = drive::Neighbours(player, 1).front();
        other->Role().set_bestfightvalue(kMastersFight);
        standin::mentoring::ApplyTo(*other, player, true);
        master = other->Uid();
    });
    LoadRelations();
    driver.Advance(1);  // the lobby's own read of the applications
    const auto offered = [&] {
        // The first page is asked for again on each call, so the answer rests on what the server
        // lists now and not on rows kept from before.
        Manager().SendToGetApplyList(1, false);
        driver.Advance(0.5f);
        return Data().m_MentoringApplymentData.Find(master) != nullptr;
    };
    EXPECT_TRUE(offered());
    // Once the player stands on the teaching side, a master's offer can no longer be granted,
    // though nobody has answered it.
    driver.Await(Manager().SendToRelationBecomeMentor({}));
    EXPECT_FALSE(offered());
}

/// A player strong enough to teach who still has a master.
class StrongApprenticeTest : public MentoringTest {
protected:
    // The relation and the fight value are set as the lobby is entered, so the player logs in as
    // an apprentice already and the tests need no Bind. The master's uid is kept for them to look
    // up.
    void SetUp() override {
        EnterLobby([this](standin::Player& player) {
            player.Role().set_bestfightvalue(12'000);
            standin::Player* master = drive::Neighbours(player, 1).front();
            standin::mentoring::Bind(*master, player);
            masterUid = master->Uid();
        });
    }
    std::string masterUid;
};

TEST_F(StrongApprenticeTest, FinishingAsksFirstThenEndsTheApprenticeshipAndMayTeach) {
    LoadRelations();
    // The profile is fetched before the finish so that a copy with the old relation is held.
    // Without it the last check would pass with nothing to read again.
    PlayerInfoManager::Instance().GetRoleBaseInfo(masterUid);
    driver.Advance(0.2f);
    const auto offersToEnd = [this] {
        const auto profile = PlayerInfoManager::Instance().getPlayerInfoData(masterUid, {});
        // A profile that is not held and one without a relation both give false, so the assertion
        // that it is true first proves that the copy has arrived.
        return profile && profile->getRoleBaseInfo().relationtype() != 0;
    };
    ASSERT_TRUE(offersToEnd());
    driver.Open(WindowModel::MentoringInstructionView);
    driver.Advance(0.2f);
    ASSERT_TRUE(driver.Shows("出师"));
    // The button only brings up the question. The server must still see an apprentice until the
    // confirmation is tapped, after which the side changes and the old relation is gone.
    driver.Tap("win/finishBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_EQ(standin::mentoring::SideOf(player), md::RELATION_TYPE_MENTEE);  // nothing before the confirmation
    });
    driver.Tap("确定");
    driver.WaitForText("出师成功，可开始收徒！");
    EXPECT_FALSE(driver.IsOpen(WindowModel::MentoringInstructionView));
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_EQ(standin::mentoring::SideOf(player), md::RELATION_TYPE_MENTOR);
        EXPECT_EQ(standin::mentoring::RelationTo(player, masterUid), md::RELATION_TYPE_UNKNOWN);
    });
    driver.Advance(0.2f);
    EXPECT_FALSE(offersToEnd()) << "the former master's profile, kept from before, is read again";
}

TEST_F(StrongApprenticeTest, FinishingTheApprenticeshipNoLongerOffersTheMentoringChat) {
    LoadRelations();
    ASSERT_TRUE(Manager().IsHaveMentoringRelationShip());
    driver.Await(Manager().SendToRelationBecomeMentor({}));
    // The reply to the request comes before the relations are read again, and the chat page goes
    // by the latter, so opening the chat must wait for it.
    driver.WaitUntil("the relations read again", [] { return !Manager().IsHaveMentoringRelationShip(); });
    driver.Open(WindowModel::ChatMainView);
    driver.Tap("btn_mentoring");
    driver.WaitForText("暂时没有师徒关系!");
}

TEST_F(MentoringTest, OneStepGiftsSendOnlyWhenSomeoneIsLeftToGiveOrClaim) {
    Bind(2, true);
    LoadRelations();
    // Gifts sent and gifts claimed are added up, so a stray request of either kind shows in the
    // one number.
    const auto sent = [&] {
        return Server().TimesHandled(md::CMD_SEND_ITEM_TO_RELATION_PLAYER) +
               Server().TimesHandled(md::CMD_CLAIM_ITEM_FROM_RELATION_PLAYER);
    };
    Manager().SendByOneStep();
    driver.Advance(0.2f);
    const int afterFirst = sent();
    // One request serves both apprentices. After it neither can be given to again, so the second
    // round has nobody left and sends nothing.
    EXPECT_EQ(afterFirst, 1);
    Manager().SendByOneStep();
    Manager().ReceiveByStep();  // nothing received yet
    driver.Advance(0.2f);
    EXPECT_EQ(sent(), afterFirst);
}

TEST_F(MentoringTest, TheIconOpensTheMastersWindowWhoseGiftCountsForItsTask) {
    Bind(2, true);
    driver.Await(Manager().SendToGetRelationData(true));
    driver.WaitFor(WindowModel::MentoringMainView);
    driver.Advance(0.3f);
    // The limit shown is the first of GetMaxNum, the one for the master's side, and is read from
    // the manager instead of being written into the text.
    EXPECT_TRUE(driver.Shows(Format("徒弟数量2/{0}", Manager().GetMaxNum().at(0))));
    driver.Tap("win/panelContent/MentoringListView/Buttons/btn_send");
    driver.WaitForText("赠送体力成功");
    driver.Tap("win/tabContent/taskBtn");
    // One tap on the send button meets the day's task in full, from the same window and without
    // reopening it.
    driver.WaitForText("向徒弟赠送1次体力(1/1)");
    driver.Tap("win/tabContent/searchBtn");
    driver.Tap("win/panelContent/MentoringSearchView/Buttons/btn_instruction");
    driver.WaitFor(WindowModel::MentoringRequestView);
    EXPECT_TRUE(driver.Shows("拜师申请"));
}

TEST_F(MentoringTest, TheOpenTaskPageStartsTheDaysGiftTaskAgainAtMidnight) {
    Bind(2, true);
    driver.Await(Manager().SendToGetRelationData(true));
    driver.WaitFor(WindowModel::MentoringMainView);
    driver.Tap("win/panelContent/MentoringListView/Buttons/btn_send");
    driver.WaitForText("赠送体力成功");
    driver.Tap("win/tabContent/taskBtn");
    driver.WaitForText("向徒弟赠送1次体力(1/1)");

    // The task page is open when the day changes, so the count must fall from 1/1 to 0/1 on the
    // page in view. The check after it makes sure that no row with the old count stays beside the
    // new one.
    PassMidnight();
    driver.WaitForText("向徒弟赠送1次体力(0/1)");
    EXPECT_FALSE(driver.Shows("向徒弟赠送1次体力(1/1)"));
}

TEST_F(MentoringTest, AnApprenticeWithAMasterCannotSearchForAnother) {
    // As an apprentice the player has one place for a master, and this fills it, so the search tab
    // has to answer with the message and leave the list page showing.
    Bind(1, false);
    driver.Await(Manager().SendToGetRelationData(true));
    driver.WaitFor(WindowModel::MentoringMainView);
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Shows("师傅列表"));
    driver.Tap("win/tabContent/searchBtn");
    driver.WaitForText("师徒数量已达到上限");
    EXPECT_TRUE(driver.Shows("师傅数量1/1")) << "the list stays";
}

TEST_F(MentoringTest, AnotherLoginForgetsTheSideAndTheListsButNotTheCoolDowns) {
    Bind(2, true);
    LoadRelations();
    ASSERT_EQ(Manager().GetMyStatus(), MentoryingStatus::Master);
    // Two different values are set, so a mix-up of the search and change times would show as well
    // as a reset.
    Manager().GetMentoringTimerData() = {.searchLastOperationTimestamp = 1000, .changeLastOperationTimestamp = 2000};
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    EXPECT_EQ(Manager().GetMyStatus(), MentoryingStatus::None);
    EXPECT_FALSE(Data().m_MentoringListData.Exists());
    EXPECT_EQ(Manager().GetMentoringTimerData().searchLastOperationTimestamp, 1000);
    EXPECT_EQ(Manager().GetMentoringTimerData().changeLastOperationTimestamp, 2000);
}

TEST_F(MentoringTest, RemovingTheLastRelationEmptiesTheMentoringChatButKeepsTheRecruitments) {
    const auto uids = Bind(1, false);
    LoadRelations();
    ASSERT_EQ(Manager().GetMyStatus(), MentoryingStatus::Student);
    ChatData& chat = ChatManager::Instance().GetChatData();
    md::ChatMessage line;
    line.set_msgid("m1");
    line.set_chattype(md::CHAT_RELATION_SHIP);
    line.set_fromuserid(uids.front());
    line.set_msgbody("师傅好");
    auto message = std::make_shared<ChatMsg>();
    ASSERT_TRUE(message->SetData(line));
    ASSERT_TRUE(chat.m_ChatMentoringData.AddMsgInMentoring(message));
    // The copy differs from the accepted line only in its id and chat type, so its refusal comes
    // from the type.
    md::ChatMessage world = line;
    world.set_msgid("w1");
    world.set_chattype(md::CHAT_TYPE_WORLD);
    auto stray = std::make_shared<ChatMsg>();
    ASSERT_TRUE(stray->SetData(world));
    EXPECT_FALSE(chat.m_ChatMentoringData.AddMsgInMentoring(stray));  // a world line belongs to neither mentoring list
    ASSERT_EQ(chat.GetMentoringChatMsgs().size(), 1u);
    // The line was put straight into the data, so its unread entry is added by hand, and
    // UpdateMentorRed then brings the dot up to date.
    chat.m_ChatMentoringData.m_MentoringUnreadMsgs.push_back("m1");
    ChatManager::Instance().UpdateMentorRed();
    // Fills the recruitments before the relation ends. An empty list would make the later check
    // that they are kept say nothing.
    ChatManager::Instance().SendMentoring();
    driver.Advance(0.2f);
    ASSERT_FALSE(chat.m_ChatMentoringData.m_MentoringRecruitMsgs.Msgs().empty());
    EXPECT_EQ(Dot(RedDotID::chatView_Mentor), 1);

    int lifted = 0;
    // The handler writes to a local variable, so it is removed by its owner before that variable
    // goes out of scope. The count of one shows that the event is not sent twice for one ending.
    EventDispatcher::Add(kLiftMentoringRelationShip, {this, [&] { ++lifted; }});
    ports::ChangeRelation(RelationChange::RemoveMentoring, uids.front());
    driver.WaitUntil("the side is gone", [&] { return Manager().GetMyStatus() == MentoryingStatus::None; });
    EventDispatcher::RemoveOwner(kLiftMentoringRelationShip, this);
    EXPECT_EQ(lifted, 1);
    EXPECT_TRUE(chat.m_ChatMentoringData.m_MentoringChatMsgs.Msgs().empty());
    EXPECT_TRUE(chat.m_ChatMentoringData.m_MentoringUnreadMsgs.empty());
    EXPECT_FALSE(chat.m_ChatMentoringData.m_MentoringRecruitMsgs.Msgs().empty());
    EXPECT_EQ(Dot(RedDotID::chatView_Mentor), 0);
}

TEST_F(MentoringTest, TheGroupChatCountsItsMembersReadsOnlyWhileShownAndClosesWithTheLastRelation) {
    // Before any relation exists the mentoring tab shows a notice in place of a chat. The window
    // is closed again so that the later part starts from a new one.
    driver.Open(WindowModel::ChatMainView);
    driver.Tap("btn_mentoring");
    driver.WaitForText("暂时没有师徒关系!");
    UIManager::CloseWindow(WindowModel::ChatMainView);

    const auto uids = Bind(2, true);
    LoadRelations();
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    const auto say = [this](const std::string& text) {
        Server().EditPlayer([&](standin::Player& player) {
            // The line is spoken by another member of the group, not by the player, so that it can
            // count as unread.
            standin::chat::SayInMentoring(*standin::mentoring::GroupOf(player).at(1), text);
        });
        driver.Advance(0.3f);
    };
    say("师父在吗");
    ChatData& chat = ChatManager::Instance().GetChatData();
    // The chat window is open but on another page, so the line stays unread and the dot is up. It
    // is the tap on the mentoring tab that clears both.
    EXPECT_EQ(chat.m_ChatMentoringData.m_MentoringUnreadMsgs.size(), 1u);
    EXPECT_EQ(Dot(RedDotID::chatView_Mentor), 1);
    driver.Tap("btn_mentoring");
    // The three are the player and the two apprentices.
    driver.WaitForText("师徒频道(3人)");
    EXPECT_TRUE(driver.Shows("师父在吗"));
    driver.WaitUntil("read", [&] { return chat.m_ChatMentoringData.m_MentoringUnreadMsgs.empty(); });
    EXPECT_EQ(Dot(RedDotID::chatView_Mentor), 0);

    std::string apprentice;
    Server().EditPlayer(
        [&](standin::Player& player) { apprentice = standin::mentoring::GroupOf(player).at(2)->Role().rolename(); });
    driver.Tap("mentorGroupBtn");
    driver.WaitFor(WindowModel::MentoringGroupView);
    driver.WaitForText(apprentice);
    UIManager::CloseWindow(WindowModel::MentoringGroupView);

    // The page has been shown in this window, so ending the last of the two relations has to close
    // the whole chat window.
    for (const std::string& uid : uids) ports::ChangeRelation(RelationChange::RemoveMentoring, uid);
    driver.WaitForClosed(WindowModel::ChatMainView);
}

// The group page fills its list once the members have come, also when the window opens on it; a page that was never
// shown leaves a lifted relation to the window's next opening.
TEST_F(MentoringTest, AChatWindowOpenedOnTheGroupShowsItsChatAndOnlyAShownGroupPageClosesIt) {
    const auto uids = Bind(2, true);
    LoadRelations();
    Server().EditPlayer([](standin::Player& player) {
        standin::chat::SayInMentoring(*standin::mentoring::GroupOf(player).at(1), "师父在吗");
    });
    driver.Advance(0.3f);
    // The window opens directly on the group page, before the members have come, and must still
    // fill in the title and the line once they do.
    driver.Open(WindowModel::ChatMainView, {ToInt(CHATVIEW_TYPE::Mentoring)});
    driver.WaitForText("师徒频道(3人)");
    driver.WaitForText("师父在吗");
    UIManager::CloseWindow(WindowModel::ChatMainView);

    // This window opens on its default page and the group page is never tapped, so the end of both
    // relations must not close it.
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    for (const std::string& uid : uids) ports::ChangeRelation(RelationChange::RemoveMentoring, uid);
    driver.WaitUntil("the side is gone", [&] { return Manager().GetMyStatus() == MentoryingStatus::None; });
    // Time runs on after the side is gone, so that a close coming late would be seen.
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::ChatMainView));
}

TEST_F(MentoringTest, RecruitmentCardsNameTheirSideAndTheWholeFightValue) {
    Server().EditPlayer([](standin::Player& player) {
        const auto others = drive::Neighbours(player, 3);
        // Having an apprentice makes the first poster a master, whose card says 收徒; the second has
        // no relation and its card says 拜师. The button under each names the other side's step,
        // 前往拜师 and 前往收徒.
        standin::mentoring::Bind(*others.at(0), *others.at(2));
        // A six-digit value shows that the card writes out the whole number, 123456, without
        // shortening it.
        others.at(0)->Role().set_bestfightvalue(123'456);
        others.at(1)->Role().set_bestfightvalue(4'321);
        standin::chat::PostMentoringRecruitment(*others.at(0));
        standin::chat::PostMentoringRecruitment(*others.at(1));
    });
    driver.Open(WindowModel::ChatMainView, {4});
    driver.Tap("montoringRecruit");
    driver.Advance(0.5f);
    for (const char* text : {"收徒", "传艺授业，匠心待徒", "前往拜师", "战力:123456", "拜师", "虚心求学，拜入师门",
                             "前往收徒", "战力:4321"}) {
        EXPECT_TRUE(driver.Shows(text)) << text;
    }
}

TEST_F(MentoringTest, TheServerTakesOneMentoringRecruitmentAMinute) {
    Bind(1, true);
    md::ChatMessage post;
    post.set_chattype(md::CHAT_RELATION_SHIP_RECRUIT);
    post.set_msgbody("{}");
    EXPECT_TRUE(driver.Await(ChatManager::Instance().SendToSendChatMessage(post)));
    driver.ExpectError("您发布的太频繁了");
    EXPECT_FALSE(driver.Await(ChatManager::Instance().SendToSendChatMessage(post)));
    // The second post comes at once and is refused; 61 seconds take the clock past the minute, and
    // the same message is accepted again.
    driver.Advance(61);
    EXPECT_TRUE(driver.Await(ChatManager::Instance().SendToSendChatMessage(post)));
}

// The page asks for the group as the window opens; a window closed before the answer must not be touched by it.
TEST_F(MentoringTest, AChatWindowClosedBeforeTheGroupArrivesIsLeftAlone) {
    Bind(1, true);
    LoadRelations();
    driver.Open(WindowModel::ChatMainView);
    // No time passes between opening and closing, so the group's answer can come only when the
    // window is gone. The advance below gives it room to arrive.
    UIManager::CloseWindow(WindowModel::ChatMainView);
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChatMainView));
}

TEST_F(MentoringTest, TheTeamInvitationListsTheMentoringPartners) {
    Bind(2, true);
    std::string name;
    Server().EditPlayer(
        [&](standin::Player& player) { name = standin::mentoring::GroupOf(player).at(1)->Role().rolename(); });
    driver.Open(WindowModel::EliteInviteMemberView, {2});
    driver.Advance(0.3f);
    driver.Tap("toggleMentoring");
    driver.WaitForText(name);
    // The text for an empty list must be gone once a partner's name is shown.
    EXPECT_FALSE(driver.Shows("你还没有师徒"));
}

/// What stands between the player and a master who posted a mentoring card, made after the card is shown.
struct CardRefusal {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest requires.
    const char* name;
    // Runs on the server once the card is on the screen. The poster and the other player are the
    // first two neighbours, in that order.
    std::function<void(standin::Player& player, standin::Player& poster, standin::Player& other)> edit;
    const char* words;
};

class MentoringCardTest : public MentoringTest, public testing::WithParamInterface<CardRefusal> {};

// The card applies to whoever posted it, whatever stands between them: the server's refusal is what tells the player.
TEST_P(MentoringCardTest, ACardAppliesWhateverTheRelationAndTheRefusalSaysWhy) {
    Server().EditPlayer([](standin::Player& player) {
        const auto others = drive::Neighbours(player, 3);
        // An apprentice of its own makes the poster a master, so its card is one to apply to.
        standin::mentoring::Bind(*others.at(0), *others.at(2));
        standin::chat::PostMentoringRecruitment(*others.at(0));
    });
    driver.Open(WindowModel::ChatMainView, {4});
    driver.Tap("montoringRecruit");
    driver.WaitForText("前往拜师");
    Server().EditPlayer([](standin::Player& player) {
        // Relies on Neighbours giving the same players in the same order as before: the first must
        // still be the one who posted the card.
        const auto others = drive::Neighbours(player, 2);
        GetParam().edit(player, *others.at(0), *others.at(1));
    });
    driver.ExpectError("AddRelation refused");
    driver.Tap("mentoringBox");
    driver.WaitForText(GetParam().words);
}

// Each case leaves a different obstacle: the poster is already the player's master, a blacklist
// entry stands between the two, or another master has taken the player's only place. In the last
// one the poster itself is not touched, so the refusal comes from the player's own limit.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MentoringCardTest,
    testing::Values(
        CardRefusal{"OwnMaster", [](auto& player, auto& poster, auto&) { standin::mentoring::Bind(poster, player); },
                    "你们已经是师徒了"},
        CardRefusal{"Blocked", [](auto& player, auto& poster, auto&) { standin::friends::BlackList(player, poster); },
                    "无法向该玩家申请"},
        CardRefusal{"MastersFull", [](auto& player, auto&, auto& other) { standin::mentoring::Bind(other, player); },
                    "徒弟的师傅数量已达到上限或不符合条件"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wk

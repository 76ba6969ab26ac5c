#include <gmock/gmock.h>

#include "battle/round/team_elite_round.h"
#include "config/tables/global_base_config.h"
#include "engine/text/plain_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "standin/features/battles.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/plain_skills.h"
#include "tests/standin/standin_fixture.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Serials = std::vector<int>;

/// The team-mate is a bare socket that says what each test tells it to.
class CoopChannelTest : public BattleTest {
protected:
    // The order matters: the mate's uid exists only after the sign-in, its character data is then
    // fetched by that uid, and ShapeBattle may change both sides before Start. The mate joins the
    // server's round last, when the battle is running.
    void SetUp() override {
        BattleTest::SetUp();
        UsePlainSkills();
        mate.emplace(Server(), "mate");
        Record();
        BattleCharacterDataMgr::GetBattleCharacterData(MateUid());
        BattleSceneData::isTrainning = true;
        ShapeBattle();
        Start(BattleMode::TeamElite);
        Server().Edit([this](standin::World& world) { JoinRound(standin::Found(world.FindPlayer(MateUid()))); });
    }
    // Called after both players' data can be reached and before the battle starts, so rows, names
    // and the headless switch set here are in place for Start.
    virtual void ShapeBattle() {}

    std::string MateUid() const { return mate->login.uid(); }
    static SkillComp& MateSkills() { return *PlayerMgr::OtherHero()->skillComp; }
    // Builds the JSON of one action. Type 1 gains a skill and leaves the upgrade at 0; type 2 puts
    // an upgrade on the skill. The doubled braces are how fmt writes a literal brace.
    static std::string Action(int type, const std::string& uid, int skill, int upgrade = 0) {
        return fmt::format(R"({{"type":{},"uid":"{}","skillID":{},"buffSkillID":{}}})", type, uid, skill, upgrade);
    }

    /// Returns the serials of what came back.
    Serials MateSends(md::CLIENT_BATTLE_MSG_TYPE type, int serial, const std::string& data = {},
                      const char* round = "round") {
        // The message is addressed to the player under test, and a round id other than the joined
        // one makes the client ignore it. The 0.1 s gives it time to arrive and be answered, yet
        // is well short of the first resend after one second.
        md::SendClientBattleMessage message;
        message.set_uid(ports::Uid());
        message.set_msgtype(type);
        message.set_serialnum(serial);
        message.set_data(data);
        message.set_battleroundid(round);
        mate->Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message);
        driver.Advance(0.1f);
        return Heard();
    }

    /// Since the team-mate last spoke.
    Serials Heard() {
        Serials serials;
        for (const auto& notice : mate->Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>())
            serials.push_back(notice.serialnum());
        return serials;
    }

    // Optional because it can be made only once the server is up, and because a test resets it to
    // take the mate offline.
    std::optional<standin::WireClient> mate;
};

TEST_F(CoopChannelTest, ActionsGoOutInOrderAndAreResentEverMoreSlowlyUntilAcknowledged) {
    PlayerMgr::mainPlayer->AddSKill(SkillID::Napalm, true, true);
    Skills().AddBuffSkill(SkillID::BraveShoot, kPlainUpgrade, true);
    EXPECT_EQ(mate->Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>().at(0).data(), Action(1, ports::Uid(), 102));
    // At 1, 2, 3, 4, 6, 8, 10 and 14 seconds.
    driver.Advance(15);
    // Ten copies of serial 1: the eight timed resends and two sends besides. Serial 2 is absent
    // because the second action waits until the first is acknowledged.
    EXPECT_EQ(Heard(), Serials(2 + 8, 1));

    // An acknowledgement of a serial that has not gone out yet changes nothing. The one for serial
    // 1 releases serial 2 at once.
    EXPECT_EQ(MateSends(md::CLIENT_BATTLE_MSG_TYPE_RECEIVE, 2), Serials{});
    EXPECT_EQ(MateSends(md::CLIENT_BATTLE_MSG_TYPE_RECEIVE, 1), Serials{2});
    BattleRound::teamEliteRound()->playerLeaved = true;
    driver.Advance(10);
    // This is the send already seen above, since the mate has not spoken in between. Ten more
    // seconds add no resend once the mate has left.
    EXPECT_EQ(Heard(), Serials{2});
}

TEST_F(CoopChannelTest, ARepeatedActionIsAppliedOnceAndOneOfAnotherBattleNever) {
    const std::string upgrade = Action(2, MateUid(), 101, kPlainUpgrade);
    // The repeat is acknowledged as well, or a sender whose first acknowledgement was lost would
    // go on resending. Only the count of the upgrade shows that it was applied once.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(MateSends(md::CLIENT_BATTLE_MSG_TYPE_SKILL, 1, upgrade), Serials{1});
    EXPECT_EQ(MateSends(md::CLIENT_BATTLE_MSG_TYPE_SKILL, 2, upgrade, "another"), Serials{});
    EXPECT_EQ(MateSkills().GetBuffSkillNum(kPlainUpgrade), 1);
}

TEST_F(CoopChannelTest, ABadActionIsAcknowledgedAndDropped) {
    driver.ExpectError("");
    int serial = 0;
    // In turn: an action in the player's own name, an unknown skill, an unknown upgrade and broken
    // JSON. Each is still acknowledged, so that a sender that waits for its turn is not held up by
    // an action that can never be applied.
    for (const std::string& bad :
         {Action(1, ports::Uid(), 102), Action(1, MateUid(), 999), Action(2, MateUid(), 101, 5), std::string("{")}) {
        ++serial;
        EXPECT_EQ(MateSends(md::CLIENT_BATTLE_MSG_TYPE_SKILL, serial, bad), Serials{serial}) << bad;
    }
    EXPECT_EQ(Skills().skillList.size() + MateSkills().skillList.size(), 2);
    EXPECT_EQ(MateSkills().GetBuffSkillNum(5), 0);
}

TEST_F(CoopChannelTest, AChatLineShowsOnceTheServerHasTakenItAndNobodySpeaksForAnother) {
    std::vector<std::string> shown;
    EventDispatcher::Add(kOnBattleMsgSync, [&](const BattleChatMsgData& line) { shown.push_back(line.msg); });
    PlayerMgr::SendBattleChatMsg({ports::Uid(), "mine"});
    // The line is not shown on sending; it takes a frame for the server's answer to come back.
    EXPECT_TRUE(shown.empty());
    driver.Step();
    driver.ExpectError("another player's name");
    MateSends(md::CLIENT_BATTLE_MSG_TYPE_CHAT, 1, fmt::format(R"({{"uid":"{}","msg":"yours"}})", MateUid()));
    // The mate's connection sends this under the player's uid, so it is reported and does not
    // reach the shown lines.
    MateSends(md::CLIENT_BATTLE_MSG_TYPE_CHAT, 2, fmt::format(R"({{"uid":"{}","msg":"forged"}})", ports::Uid()));

    // Closes the mate's connection, so the next line cannot be delivered: the player is told that
    // the other side is offline, and the line is not shown.
    mate.reset();
    driver.Step();
    PlayerMgr::SendBattleChatMsg({ports::Uid(), "unheard"});
    driver.WaitForText("对方不在线");
    EXPECT_EQ(shown, (std::vector<std::string>{"mine", "yours"}));
}

/// The same, with the battle window and its team chat.
class TeamWindowTest : public CoopChannelTest {
protected:
    void ShapeBattle() override {
        AddRows(Configs::GlobalBaseConfig(), {{.Id = 650, .IntPara = 1}});
        Record().name = "守望者";
        BattleCharacterDataMgr::GetBattleCharacterData(MateUid())->name = "同伴";
        BattleScreen::isHeadless = false;
    }
    void WaitForWindow() {
        // The resources finish loading before the skill panel is up, so both are awaited before
        // anything is looked up or tapped.
        driver.WaitUntil("the battle window", [] { return BattleMain::battleResLoadComplete; });
        driver.WaitFor(PanelModel::BattleCastSkillPanel);
    }
    std::vector<std::string> Lines() const { return driver.TextsIn("ChatGroup/Scroll View"); }
};

/// The same window, with a mate whose name and guild hold mark-up and placeholders.
class MarkedNamesTeamWindowTest : public TeamWindowTest {
protected:
    // The base version runs first because it sets a plain name for the mate, which would otherwise
    // overwrite the marked one.
    void ShapeBattle() override {
        TeamWindowTest::ShapeBattle();
        BattleCharacterData& mate = *BattleCharacterDataMgr::GetBattleCharacterData(MateUid());
        mate.name = kMarkedName;
        mate.clanName = kMarkedName;
    }
};

TEST_F(MarkedNamesTeamWindowTest, TheMatesNameAndGuildShowAsTyped) {
    WaitForWindow();
    // The expected text has passed through PlainText, so the labels must show the name's mark-up
    // as characters and not act on it.
    const std::string shown = PlainText(kMarkedName);
    EXPECT_EQ(driver.TextOf("TeamElitePlayerNameGroup/PlayerGroup/PlayerName"), shown);
    EXPECT_EQ(driver.TextOf("TeamElitePlayerNameGroup/PlayerGroup/playerTeamName"), shown);
    driver.Tap("BtnStat");  // the damage rows fold out
    EXPECT_EQ(driver.TextOf("StatGroup/Player/TextPlayerName"), shown);
    driver.Tap("BtnInfo");
    driver.WaitFor(PanelModel::BattleMenuPanel);
    EXPECT_EQ(driver.TextOf("SwitchPlayerGroup/TogglePlayer/Label"), shown);
}

TEST_F(TeamWindowTest, BothPlayersAreNamedAndTheChatSendsOnlyWhatItMay) {
    WaitForWindow();
    EXPECT_EQ(driver.TextOf("TeamElitePlayerNameGroup/HeroGroup/HeroName"), "守望者");
    EXPECT_EQ(driver.TextOf("TeamElitePlayerNameGroup/PlayerGroup/PlayerName"), "同伴");

    driver.Advance(2.5f);
    driver.Tap("BtnChat");
    driver.Tap("Btn01");
    driver.Advance(0.2f);
    EXPECT_EQ(Lines(), std::vector<std::string>{"守望者:守住左边！"});
    // Only 0.2 s after the first line, so it is refused with the seconds still to wait. The 2.5 s
    // that follow outlast that wait, so the next refusals are about the content and not the pace.
    driver.Tap("Btn02");
    EXPECT_TRUE(driver.Shows("说话太快了，请2秒后重试"));
    driver.Advance(2.5f);
    driver.Tap("BtnMsgInput");
    EXPECT_TRUE(driver.Shows("发送内容为空"));
    // One character over the limit of 50.
    driver.Type("MsgInput", std::string(51, 'a'));
    driver.Tap("BtnMsgInput");
    EXPECT_TRUE(driver.Shows("字符数量不能超出50"));
    // The three refused attempts never reached the mate.
    EXPECT_EQ(Heard().size(), 1) << "one line went out";

    driver.Tap("ChatGroup/BtnClose");
    MateSends(md::CLIENT_BATTLE_MSG_TYPE_CHAT, 1, fmt::format(R"({{"uid":"{}","msg":"好"}})", MateUid()));
    EXPECT_EQ(driver.TextOf("BtnChat/ImgRedDot/TextRedDotNum"), "1");
    driver.Tap("BtnChat");
    // Opening the chat marks the line as read and hides the dot.
    EXPECT_FALSE(driver.Find("BtnChat")->Get("ImgRedDot")->ActiveSelf());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"守望者:守住左边！", "同伴:好"}));
    // Each side's lines have a cell of their own.
    EXPECT_EQ(drive::FindTargets("Scroll View/Item1").size(), 1);
    EXPECT_EQ(drive::FindTargets("Scroll View/Item2").size(), 1);

    // Opened again with nothing new, the list stays where the player left it; a new line takes it to the last.
    for (int serial = 2; serial < 20; ++serial) {
        // Eighteen more lines make the list longer than its view, without which there would be no
        // scroll position to keep. The serials carry on from the line sent before, as a used one
        // counts as a repeat.
        MateSends(md::CLIENT_BATTLE_MSG_TYPE_CHAT, serial,
                  fmt::format(R"({{"uid":"{}","msg":"{}"}})", MateUid(), serial));
    }
    driver.Step();
    const Ref<ScrollRect> scroll = driver.Find("ChatGroup/Scroll View")->Get<ScrollRect>();
    // Position 0 is the end of the list and 1 its top, so the list has followed the new lines down
    // before the test scrolls it up.
    ASSERT_LT(scroll->VerticalNormalizedPosition(), 0.01f);
    scroll->SetVerticalNormalizedPosition(1);
    driver.Tap("ChatGroup/BtnClose");
    driver.Tap("BtnChat");
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    driver.Tap("ChatGroup/BtnClose");
    MateSends(md::CLIENT_BATTLE_MSG_TYPE_CHAT, 20, fmt::format(R"({{"uid":"{}","msg":"末"}})", MateUid()));
    driver.Tap("BtnChat");
    driver.Step();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.01f);
}

TEST_F(TeamWindowTest, TheBossWheelCountsDownAndClosesItselfWithoutPausingTheTeam) {
    // The battle has already started in SetUp, so this row takes effect because the panel reads it
    // on opening.
    AddRows(Configs::GlobalBaseConfig(), {{.Id = 59, .FloatPara = 3.5f}});
    WaitForWindow();
    EventDispatcher::Fire(kNeedOpenBattleBossSkillOptionPanel);
    driver.WaitFor(PanelModel::BattleBossSkillOptionPanel);
    driver.Tap("BtnSkip");
    const auto isOpen = [] {
        return UIManager::GetWindow(WindowModel::UIBattleMainView)->GetPanel(PanelModel::BattleBossSkillOptionPanel);
    };
    std::vector<std::string> shown;
    // The limit of 5 s is longer than the 3.5 s countdown, so a panel that stayed open would fail
    // the check below and not hang the test.
    for (float waited = 0; isOpen() && waited < 5; waited += drive::Driver::kFrame) {
        EXPECT_FALSE(BattleRound::IsPause());
        const std::string number = driver.TextOf("TextCDTime");
        // Keeps a number only when it changes, which turns many frames into one entry a second.
        // The fraction is dropped, so 3.5 starts as 3.
        if (shown.empty() || shown.back() != number) shown.push_back(number);
        driver.Step();
    }
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"})) << "it closes once less than a second is left";
}

TEST_F(TeamWindowTest, AWinWithoutLessDamageThanTheMateIsTheMvps) {
    WaitForWindow();
    // Less than one point apart and equal as whole numbers; either way the player has not dealt
    // less than the mate.
    Record().totalDmge = 500.7;
    PlayerMgr::OtherHero()->battleCharacterData->totalDmge = 500.2;
    // The server's world is given a team battle at the current level before the game ends, so that
    // the result has a battle to belong to.
    Server().Edit([](standin::World& world) {
        standin::BeginBattle(*world.FindPlayer(ports::Uid()), standin::BattleKind::TeamElite,
                             LevelMgr::curLevelData->levelNum);
    });
    BattleRound::OverGame(true, false);
    driver.WaitFor(PanelModel::BattleSummaryPanel);
    EXPECT_TRUE(driver.Find("MVPGroup")->ActiveInHierarchy());
    EXPECT_FALSE(driver.Find("BattleSummaryPanel")->Get("ContentGroup/WinGroup")->ActiveSelf());
    EXPECT_TRUE(driver.Shows("您是伤害最高的玩家！"));
    EXPECT_TRUE(driver.Find("ToggleHero/ImageMvp")->ActiveInHierarchy());
    EXPECT_EQ(driver.TextOf("TogglePlayer/Label"), "同伴");
}

TEST_F(MarkedNamesTeamWindowTest, AMateWhoDealtMoreIsNamedAsTypedForTheMvp) {
    WaitForWindow();
    // One point more than the player is enough to make the mate the MVP.
    PlayerMgr::OtherHero()->battleCharacterData->totalDmge = Record().totalDmge + 1;
    Server().Edit([](standin::World& world) {
        standin::BeginBattle(*world.FindPlayer(ports::Uid()), standin::BattleKind::TeamElite,
                             LevelMgr::curLevelData->levelNum);
    });
    BattleRound::OverGame(true, false);
    driver.WaitFor(PanelModel::BattleSummaryPanel);
    // Written for the MVP's group, which only a player who dealt the most sees.
    const Ref<Node> title = driver.Find("BattleSummaryPanel")->Get("ContentGroup/MVPGroup/TextTitle");
    EXPECT_EQ(title->Get<Text>()->GetText(), PlainText(kMarkedName) + "是伤害最高的玩家！");
}

}  // namespace
}  // namespace wk

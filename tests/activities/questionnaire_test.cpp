#include <gmock/gmock.h>

#include "activities/questionnaire/questionnaire_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/question.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/toggle.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/login/server_manager.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "standin/features/questionnaires.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/option_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kSurvey = 1;       // four questions, seven days
constexpr int kEventSurvey = 2;  // three questions, fourteen days
constexpr int kFunction = Configs::SYSTEM_FUNCTION_QUESTIONNAIRE;
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int64_t kDay = 86400;

QuestionnaireManager& Surveys() { return QuestionnaireManager::Instance(); }

int Dot(int id) { return RedDotManager::getRedDotCount("questionnaire_" + std::to_string(id)); }

// A list that was never received reads as an empty one here. Where the difference matters, a test
// asks getQuestionnaireListData itself.
std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (const auto& cell :
         Surveys().getQuestionnaireListData(kFunction).value_or(std::vector<std::shared_ptr<QuestionnaireDataCell>>{}))
        ids.push_back(cell->getID());
    return ids;
}

// Dereferences the entry without a check, so it must exist even while the icon is hidden;
// isEffective tells whether it shows.
const LobbyIconDataCell& Icon() { return *LobbyIconListManager::Instance().getIconData(kFunction); }

/// The tick of the option row whose text is `label`.
bool IsTicked(std::string_view label) {
    // The search finds the text node, and the toggle hangs beside it under the same parent. The
    // label must match exactly one row; with none, the check fails and the answer is false,
    // without reaching into an empty list.
    const auto rows = drive::FindTargets(label);
    EXPECT_EQ(rows.size(), 1u) << label;
    return !rows.empty() && rows[0]->Parent()->Get("Toggle")->Get<Toggle>()->IsOn();
}

class QuestionnaireTest : public LobbyTest {
protected:
    void Tick(std::string_view label) { drive::TickOption(driver, label); }
    void Fetch() {
        Surveys().GetUserQuestionAnswerData();
        driver.Advance(0.3f);
    }
    // Moves the time alone. The list is not asked for here, so Fetch has to follow before a
    // questionnaire that has ended is looked for.
    void PassDays(int days) {
        const int64_t then = ServerManager::ServerTime() + days * kDay;
        Server().GetClock().Advance(days * kDay);
        driver.WaitUntil("the heartbeat", [then] { return ServerManager::ServerTime() >= then; });
    }
    // Hands out a copy taken inside the edit, so a test can read it at leisure, and changing it
    // leaves the server's state alone.
    standin::Questionnaires Stored() {
        standin::Questionnaires stored;
        Server().EditPlayer([&stored](standin::Player& player) { stored = player.State<standin::Questionnaires>(); });
        return stored;
    }
    // The total of 4 is fixed in the text, so this suits kSurvey and not the event survey with its
    // three questions.
    void ExpectPage(int page) { EXPECT_TRUE(driver.Shows("问卷详情：" + std::to_string(page) + "/4")) << page; }
    void Next() {
        driver.Tap("nextBtn");
        driver.Advance(0.1f);
    }
};

TEST_F(QuestionnaireTest, TheListLightsTheIconAndDotsUntilEachQuestionnaireIsLookedAtOrGone) {
    EXPECT_THAT(ListedIds(), testing::ElementsAre(kSurvey, kEventSurvey));
    const int64_t firstEnd = Surveys().getQueData(kFunction, kSurvey)->getEndTime();
    // Seven days are 604800 seconds; the 60 allow for the time that passes between the server's
    // reckoning and this check.
    EXPECT_NEAR(firstEnd, ServerManager::ServerTime() + 7 * kDay, 60);
    // With two questionnaires listed, the icon takes the end that comes first.
    EXPECT_EQ(Icon().endTime, firstEnd);
    EXPECT_TRUE(Icon().isEffective);
    EXPECT_EQ(Dot(kSurvey), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_questionnaire"), 2);

    Surveys().PreviewQuestionAnswerReq(kSurvey);
    driver.Advance(0.3f);
    EXPECT_EQ(Dot(kSurvey), 0);
    EXPECT_EQ(Dot(kEventSurvey), 1);

    // The first one ends unanswered: its dot goes out with it, and the icon counts down to the second.
    Surveys().PreviewQuestionAnswerReq(kEventSurvey);
    driver.Advance(0.3f);
    // Marks the first one as not looked at again. Its dot is already out from the preview above,
    // so without this the check after its end would pass for the wrong reason.
    Server().EditPlayer(
        [](standin::Player& player) { player.State<standin::Questionnaires>().records[kSurvey].set_preview(false); });
    // Eight days lie past the first one's seven and within the second one's fourteen.
    PassDays(8);
    Fetch();
    EXPECT_THAT(ListedIds(), testing::ElementsAre(kEventSurvey));
    EXPECT_EQ(Dot(kSurvey), 0);
    EXPECT_EQ(Icon().endTime, Surveys().getQueData(kFunction, kEventSurvey)->getEndTime());
}

TEST_F(QuestionnaireTest, AnswersOfEveryRecordReceivedHideTheIconAndAnotherAccountStartsEmpty) {
    Server().EditPlayer([](standin::Player& player) {
        for (auto& [id, record] : player.State<standin::Questionnaires>().records)
            record.set_rewardstatus(md::REWARD_STATUS_RECEIVED);
    });
    Fetch();
    EXPECT_THAT(ListedIds(), testing::IsEmpty());
    EXPECT_FALSE(Icon().isEffective);

    // With the records gone, the server lists the questionnaires as new ones, which lights the dot
    // that the return to login must put out.
    Server().EditPlayer([](standin::Player& player) { player.State<standin::Questionnaires>().records.clear(); });
    Fetch();
    ASSERT_EQ(Dot(kSurvey), 1);
    EventDispatcher::Fire(kOnBackToLogIn);
    // No list at all, which is more than an empty one: the next account must not see what the last
    // one received.
    EXPECT_FALSE(Surveys().getQuestionnaireListData(kFunction));
    EXPECT_EQ(Dot(kSurvey), 0);
    EXPECT_FALSE(Icon().isEffective);
}

TEST_F(QuestionnaireTest, QuestionKindsFollowTheTypeColumnAndOptionsComeInIdOrder) {
    struct Case {
        int id;
        std::vector<int> type;
        int kind;
        bool multiple;
        int most;
    };
    // The first number gives the kind, the second the most that may be ticked. {1, 3} is a choice
    // of up to 3, and {1, 2, 4} one of up to 2, its third number being ignored. {1, 1} stays a
    // single choice with a most of 0. {2} is kind 2, yet {2, 5} falls back to kind 1, as an empty
    // column does.
    const Case cases[] = {
        {9001, {2}, 2, false, 0},      {9002, {1}, 1, false, 0},    {9003, {1, 3}, 1, true, 3},
        {9004, {1, 1}, 1, false, 0},   {9005, {2, 5}, 1, false, 0}, {9006, {}, 1, false, 0},
        {9007, {1, 2, 4}, 1, true, 2},
    };
    for (const Case& c : cases) {
        AddRows(Configs::Question(), {{.QuestionID = c.id, .QuestionType = Configs::Array<int32_t>(c.type)}});
        EXPECT_EQ(Surveys().GetQuestionType(c.id), c.kind) << c.id;
        EXPECT_EQ(Surveys().GetChoiceType(c.id), c.multiple) << c.id;
        EXPECT_EQ(Surveys().GetMultipleChoiceNum(c.id), c.most) << c.id;
    }
    // An id without a row gives the same kind 1 as an empty column.
    EXPECT_EQ(Surveys().GetQuestionType(9999), 1);

    AddRows(Configs::Question(), {{.QuestionID = 9010, .QuestionType = {1}, .Option = {300, 100, 200}}});
    std::vector<int> order;
    const QuestionnaireData data(*Configs::Question().Find(9010));
    for (const auto& item : data.Options()) order.push_back(item->optionId);
    EXPECT_THAT(order, testing::ElementsAre(100, 200, 300));
}

TEST_F(QuestionnaireTest, EachPageIsCheckedBeforeTheNextAndTheAnswersGoOutAsChosen) {
    driver.Open(WindowModel::QuestionnaireView, {kSurvey});
    ExpectPage(1);
    EXPECT_FALSE(driver.Shows("上一题"));
    Next();
    EXPECT_TRUE(driver.Shows("该问题未勾选"));
    ExpectPage(1);

    // A single choice keeps the last one ticked.
    Tick("不到半小时");
    Tick("一到两小时");
    EXPECT_FALSE(IsTicked("不到半小时"));
    EXPECT_TRUE(IsTicked("一到两小时"));
    Next();
    ExpectPage(2);

    // At most two: a third is refused until one is unticked; the other-option needs its text.
    Tick("主线关卡");
    Tick("挑战与竞技");
    Tick("其他");
    EXPECT_FALSE(IsTicked("其他"));
    // Unticking one of the two frees a place, so the row refused just before can now be ticked.
    Tick("主线关卡");
    Tick("其他");
    EXPECT_TRUE(IsTicked("其他"));
    Next();
    EXPECT_TRUE(driver.Shows("还未填写该问题其他选项答案"));
    driver.Type("choice/input", "合作守城");
    Next();
    Tick("刚刚好");
    Next();
    ExpectPage(4);
    driver.Tap("finishBtn");
    driver.Advance(0.1f);
    EXPECT_TRUE(driver.Shows("还未填写该问题答案"));
    driver.Type("freeInput", "多些活动");

    // Going back shows what was ticked; the free text is there again on return.
    driver.Tap("lastBtn");
    // Page three had its tick before page four was opened, so the answer must have been kept
    // outside the page's own rows.
    EXPECT_TRUE(IsTicked("刚刚好"));
    Next();
    EXPECT_TRUE(driver.Shows("多些活动"));

    const int64_t diamonds = ports::ItemCount(kDiamond);
    driver.Tap("finishBtn");
    driver.WaitForClosed(WindowModel::QuestionnaireView);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 100);
    EXPECT_THAT(ListedIds(), testing::ElementsAre(kEventSurvey));

    // Copied out, because the stored state it comes from is a temporary that ends with this line.
    const md::FinishQuestionAnswer sent = Stored().answers.at(kSurvey);
    ASSERT_EQ(sent.list_size(), 4);
    EXPECT_EQ(sent.list(0).list(0).option(), 46013);
    ASSERT_EQ(sent.list(1).list_size(), 2);
    // The second page sends what was ticked at the end: the unticked first row is missing, and the
    // other-option carries its typed text.
    EXPECT_EQ(sent.list(1).list(0).option(), 46022);
    EXPECT_EQ(sent.list(1).list(1).option(), kOtherOptionId);
    EXPECT_EQ(sent.list(1).list(1).text(), "合作守城");
    EXPECT_EQ(sent.list(2).list(0).option(), 46032);
    EXPECT_EQ(sent.list(3).list(0).text(), "多些活动");
}

TEST_F(QuestionnaireTest, ALaterListReplyKeepsTheAnswersAndClosingAsksFirst) {
    driver.Open(WindowModel::QuestionnaireMainView);
    driver.Tap("goBtn");
    driver.WaitFor(WindowModel::QuestionnaireView);
    Tick("两小时以上");
    // The list window's preview is answered by a list reply while answering.
    Fetch();
    ASSERT_TRUE(UIManager::IsOpen(WindowModel::QuestionnaireView));
    EXPECT_TRUE(IsTicked("两小时以上"));

    driver.Tap("QuestionnaireView/content/btnClose");
    driver.WaitForText("正在问卷调查中，是否确定退出？");
    // Closing the question without confirming counts as staying.
    UIManager::CloseWindow(WindowModel::CommonMsgPopView);
    driver.Advance(0.1f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::QuestionnaireView));

    // Once it can no longer be answered, the window goes.
    PassDays(8);
    Fetch();
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::QuestionnaireView));
}

QuestData Answer(int question, int option, std::string text = {}) {
    QuestData sheet{.QuestionId = question};
    md::QAOptionData entry;
    // Option 0 means none: the field is left unset, as for a free-text question such as 4604.
    if (option) entry.set_option(option);
    entry.set_text(std::move(text));
    sheet.List.push_back(entry);
    return sheet;
}

/// A whole answer to the first questionnaire.
std::vector<QuestData> GoodAnswers() {
    return {Answer(4601, 46011), Answer(4602, 46021), Answer(4603, 46031), Answer(4604, 0, "好")};
}

TEST_F(QuestionnaireTest, TheServerRefusesIncompleteOrMalformedAnswers) {
    const std::vector<QuestData> good = GoodAnswers();
    struct Case {
        std::string why;
        std::vector<QuestData> sheets;
    };
    // Each case spoils one thing in the good answers: the fourth sheet is missing, 4601 gets an
    // option of 4602, the other-option or the free question has no text, or the text has 201
    // letters where 200 are allowed.
    std::vector<Case> cases = {
        {"还有问题没有回答", {good.begin(), good.begin() + 3}},
        {"选项不存在", {Answer(4601, 46021), good[1], good[2], good[3]}},
        {"还未填写该问题其他选项答案", {good[0], Answer(4602, kOtherOptionId), good[2], good[3]}},
        {"还未填写该问题答案", {good[0], good[1], good[2], Answer(4604, 0)}},
        {"回答不能超过200字", {good[0], good[1], good[2], Answer(4604, 0, std::string(201, 'a'))}},
    };
    for (const Case& c : cases) {
        driver.ExpectError("FinishQuestionAnswer refused");
        Surveys().FinishQuestionAnswerReq(kSurvey, c.sheets);
        driver.WaitForText(c.why);
        // A refusal stores nothing, so the cases don't affect one another, and the good answers
        // sent last still count as the first finish.
        EXPECT_TRUE(Stored().answers.empty()) << c.why;
    }
    Surveys().FinishQuestionAnswerReq(kSurvey, good);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Stored().answers.size(), 1u);
}

// The window offers the finish until the list read after it comes: sent again while the finish or that read is on
// its way, it sends nothing, as the questionnaire is done by then.
TEST_F(QuestionnaireTest, AFinishSentAgainBeforeTheListShowsItGoesOutOnce) {
    const int sent = Server().TimesHandled(md::CMD_FINISH_QUESTION_ANSWER);
    for (const md::CMD slow : {md::CMD_FINISH_QUESTION_ANSWER, md::CMD_GET_USER_QUESTION_ANSWER_DATA}) {
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = slow, .seconds = 1});
    }
    // The calls go out at about 0, 0.7 and 1.4 seconds. With a second's delay on both commands,
    // the second call falls while the finish is on its way and the third while the list is being
    // read.
    for (int tap = 0; tap < 3; ++tap) {
        Surveys().FinishQuestionAnswerReq(kSurvey, GoodAnswers());
        driver.Advance(0.7f);
    }
    driver.WaitFor(WindowModel::CommonRewardView);
    // Leaves time for a finish sent by mistake to reach the server and be counted.
    driver.Advance(2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_FINISH_QUESTION_ANSWER), sent + 1);
}

}  // namespace
}  // namespace wk

// Questionnaires. A row is offered while it is open and its unlock conditions are met, for `Duration` days from the
// first time it was offered (with no end when the row sets none). An answer is checked against the rows: one entry a
// question, a single choice exactly one option, a multiple choice 1 to N distinct options, and the other-option and
// free text filled, at most 200 characters. An accepted answer is kept and pays the reward at once.

#include "standin/features/questionnaires.h"

#include "config/enums/default_ids.h"
#include "config/tables/question.h"
#include "config/tables/questionnaire.h"
#include "engine/text/utf8.h"
#include "standin/feature.h"
#include "standin/features/switches.h"

namespace wk::standin {
namespace {

constexpr int kFreeInput = 2;
constexpr int kMaxTextLength = 200;

bool IsOffered(Player& player, const Configs::QuestionnaireItem& row) {
    return row.IsOpen == 1 &&
           std::ranges::all_of(row.UnlockParameter, [&](const auto& c) { return MeetsUnlockCondition(player, c); });
}

/// The record of an offered questionnaire, made at its first offer; null while it is not offered.
md::QuestionAnswerRewardData* RecordOf(Player& player, const Configs::QuestionnaireItem& row) {
    auto& records = player.State<Questionnaires>().records;
    if (auto found = records.find(row.QuestionnaireID); found != records.end()) return &found->second;
    if (!IsOffered(player, row)) return nullptr;
    md::QuestionAnswerRewardData& record = records[row.QuestionnaireID];
    record.set_id(row.QuestionnaireID);
    if (row.Duration > 0) record.set_endtime(player.Now() + row.Duration * kSecondsPerDay);
    record.set_rewardstatus(md::REWARD_STATUS_DISABLE);
    return &record;
}

bool IsOver(Player& player, const md::QuestionAnswerRewardData& record) {
    return record.endtime() > 0 && player.Now() >= record.endtime();
}

/// A questionnaire that may still be answered.
md::QuestionAnswerRewardData& Answerable(Player& player, int id) {
    const auto& row = Found(Configs::Questionnaire().Find(id));
    md::QuestionAnswerRewardData* record = RecordOf(player, row);
    Require(record != nullptr && !IsOver(player, *record), "问卷未开放");
    return *record;
}

void List(Player& player, const md::GetUserQuestionAnswerData&, md::GetUserQuestionAnswerDataRsp& response) {
    for (const auto& row : Configs::Questionnaire()) {
        const md::QuestionAnswerRewardData* record = RecordOf(player, row);
        const bool answered = record && record->rewardstatus() != md::REWARD_STATUS_DISABLE;
        if (record && (answered || !IsOver(player, *record))) *response.add_list() = *record;
    }
}

void Preview(Player& player, const md::PreviewQuestionAnswer& request, md::PreviewQuestionAnswerRsp&) {
    Answerable(player, request.id()).set_preview(true);
}

void CheckText(const std::string& text, const std::string& missing) {
    Require(!text.empty(), missing);
    Require(CountCharacters(text) <= kMaxTextLength, "回答不能超过200字");
}

void CheckAnswer(const Configs::QuestionItem& question, const md::QuestionData& answer) {
    const auto& entries = answer.list();
    if (question.QuestionType.ValueOr(0, 1) == kFreeInput && question.QuestionType.Count() == 1) {
        Require(entries.size() == 1, "还未填写该问题答案");
        return CheckText(entries[0].text(), "还未填写该问题答案");
    }
    const int most = question.QuestionType.Count() == 2 && question.QuestionType[1] >= 2 ? question.QuestionType[1] : 1;
    Require(!entries.empty() && entries.size() <= most, "选项数量不正确");
    RequireDistinct(entries, &md::QAOptionData::option, "选项重复");
    for (const md::QAOptionData& entry : entries) {
        Require(std::ranges::find(question.Option, entry.option()) != question.Option.end(), "选项不存在");
        if (entry.option() == kOtherOptionId) CheckText(entry.text(), "还未填写该问题其他选项答案");
    }
}

void Finish(Player& player, const md::FinishQuestionAnswer& request, md::FinishQuestionAnswerRsp& response) {
    md::QuestionAnswerRewardData& record = Answerable(player, request.id());
    Require(record.rewardstatus() == md::REWARD_STATUS_DISABLE, "问卷已完成");
    const auto& row = Configs::Questionnaire().At(request.id());
    Require(request.list_size() == row.QuestionList.Count(), "还有问题没有回答");
    for (const md::QuestionData& answer : request.list()) {
        Require(std::ranges::find(row.QuestionList, answer.questionid()) != row.QuestionList.end(), "问题不存在");
        CheckAnswer(Found(Configs::Question().Find(answer.questionid())), answer);
    }
    RequireDistinct(request.list(), &md::QuestionData::questionid, "问题重复");
    player.State<Questionnaires>().answers[request.id()] = request;
    record.set_rewardstatus(md::REWARD_STATUS_RECEIVED);
    *response.mutable_rewardlist() = player.Grant(row.Reward);
}

/// The reward comes with the answer, so there is never one left to take.
void TakeReward(Player& player, const md::TakeQuestionAnswerReward& request,
                md::TakeQuestionAnswerRewardRsp& response) {
    const auto& row = Found(Configs::Questionnaire().Find(request.id()));
    md::QuestionAnswerRewardData* record = RecordOf(player, row);
    Require(record && record->rewardstatus() == md::REWARD_STATUS_UNCLAIMED, "暂无可领取的奖励");
    record->set_rewardstatus(md::REWARD_STATUS_RECEIVED);
    *response.mutable_rewardlist() = player.Grant(row.Reward);
}

}  // namespace

WK_STANDIN_FEATURE(Questionnaires) {
    routes.Handle<md::CMD_GET_USER_QUESTION_ANSWER_DATA>(List);
    routes.Handle<md::CMD_PREVIEW_QUESTION_ANSWER>(Preview);
    routes.Handle<md::CMD_FINISH_QUESTION_ANSWER>(Finish);
    routes.Handle<md::CMD_TAKE_QUESTION_ANSWER_REWARD>(TakeReward);
}

}  // namespace wk::standin

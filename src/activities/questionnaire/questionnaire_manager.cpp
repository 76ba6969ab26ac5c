/*
 * Holds the player's questionnaires as the server lists them and keeps the tabs' cells, the lobby
 * icons and the red dots in step with that list. A successful read goes through OnListRsp, which
 * replaces the list, rebuilds the cells, then sets icons and dots, and last fires the event for
 * the windows. Looking at a questionnaire leads to a new read instead of a local edit. Finishing
 * and taking a reward share one hold per questionnaire. Init comes before the first read, because
 * records of a function not gathered by initData get no cell.
 */
#include "activities/questionnaire/questionnaire_manager.h"

#include <algorithm>

#include "config/tables/language_cn.h"
#include "config/tables/question.h"
#include "config/tables/questionnaire.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Registration in initData and the counts in updateRedInfo must build the same string, or the
// parent icon would not follow its questionnaires.
std::string DotId(int questionnaireId) { return Format("questionnaire_{0}", questionnaireId); }

bool IsUnlocked(int function) { return FuncUnlockManager::Instance().IsUnlock(function).open; }

const Configs::QuestionnaireItem* RowOf(int id) { return Configs::Questionnaire().Find(id); }

/// The kind of question and the number of options a multiple choice allows, from its `QuestionType` column.
struct Kind {
    QuestionType type = QuestionType::Choice;
    // 0 means a single choice or free input; a multiple choice has 2 or more.
    int multiple = 0;
};

// A column of Choice and 3 allows three options. Choice alone, Choice and 1, or a question without
// a row all come out as a single choice with a count of 0.
Kind KindOf(int questionID) {
    const auto* row = Configs::Question().Find(questionID);
    if (!row) return {};
    const auto& code = row->QuestionType;
    if (code.Count() == 1 && code[0] == ToInt(QuestionType::FreeInput)) return {QuestionType::FreeInput, 0};
    // A longer array is read by its first two values: what follows the count says nothing of the kind.
    if (code.Count() >= 2 && code[0] == ToInt(QuestionType::Choice) && code[1] >= 2)
        return {QuestionType::Choice, code[1]};
    return {};
}

}  // namespace

void QuestionnaireDataCell::updateWithInfo(const md::QuestionAnswerRewardData& record) {
    // The selection is not touched, so a tab stays highlighted when the list is read again.
    id = record.id();
    endTime = record.endtime();
    ser_info = record;
}

const std::string& QuestionnaireDataCell::getName() const { return cfg->Name; }

QuestionnaireData::QuestionnaireData(const Configs::QuestionItem& row) : cfg(&row) {
    // The option's id is at once its text id and its sort key: options 1203 and 1201 are listed as
    // 1201, 1203.
    for (const int option : row.Option) Add(option, option, GetStr(option));
    // A question without options still gets one entry, under option id 0 and with the question's
    // own text, so the list is not empty.
    if (row.Option.empty()) Add(0, row.QuestionID, GetStr(row.QuestionID));
    std::ranges::stable_sort(optionListData, {}, [](const ItemPtr& item) { return item->sortIndex; });
}

void QuestionnaireData::Add(int optionId, int sortIndex, std::string desc) {
    auto item = std::make_shared<QustionSelectItem>(QustionSelectItem{
        .optionId = optionId, .sortIndex = sortIndex, .desc = std::move(desc), .queId = cfg->QuestionID});
    // The list and the dictionary share one item, so a selection made through either is seen in
    // both. The list copies the pointer first, because the next line moves it away.
    optionListData.push_back(item);
    idToOptionDic[optionId] = std::move(item);
}

std::string QuestionnaireData::GetStr(int textId) {
    const auto* row = Configs::Language_CN().Find(textId);
    return row ? row->Text : std::string{};
}

// Clears the other options and leaves the given one as it is; it does not select it. An id that
// matches no option clears the whole question.
void QuestionnaireData::ResetAllStatus(int optionId) {
    for (const ItemPtr& item : optionListData) {
        if (item->optionId != optionId) item->SetSelect(false);
    }
}

void QuestionnaireManager::Init() {
    initData();
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &QuestionnaireManager::OnIconTimeEnd});
    EventDispatcher::Add(kOnBackToLogIn, {this, &QuestionnaireManager::Forget});
}

void QuestionnaireManager::initData() {
    // Cleared first, so that running this again does not keep functions that have left the table.
    functionIDList.clear();
    for (const auto& row : Configs::Questionnaire()) {
        if (row.FunctionID >= 1 && std::ranges::find(functionIDList, row.FunctionID) == functionIDList.end())
            functionIDList.push_back(row.FunctionID);
        // The lobby's questionnaire icon lights for any of its own questionnaires.
        if (row.FunctionID == ToInt(EFuncType::Questionnaire))
            RedDotManager::registerWithChild(RedDotID::mainView_questionnaire, DotId(row.QuestionnaireID));
    }
}

/// Another account starts without the first one's list, icon or dots.
void QuestionnaireManager::Forget() {
    QADayPreView = false;
    answeredUntilRead_.Clear();
    queDataList.clear();
    // Needs the list emptied first: with no record to find, each dot goes out.
    updateRedInfo();
    questionnaireDataDic.clear();
    // Goes through funcTimeDic to find which icons were set, so it must run before that is
    // cleared, or they would stay lit for the next account.
    for (const auto& [function, endTime] : funcTimeDic)
        LobbyIconListManager::Instance().setIsEffective(static_cast<EFuncType>(function), false);
    funcTimeDic.clear();
}

void QuestionnaireManager::OnIconTimeEnd(EFuncType type) {
    if (type == EFuncType::Questionnaire) GetUserQuestionAnswerData();
}

void QuestionnaireManager::GetUserQuestionAnswerData() {
    SocketManager::SendPbMsg<md::CMD_GET_USER_QUESTION_ANSWER_DATA>(
        {},
        {this, [this, mark = answeredUntilRead_.ReadingAll()](const Reply<md::GetUserQuestionAnswerDataRsp>& reply) {
             // A failed read keeps the old list, and the questionnaires held after an answer stay
             // held.
             if (!reply) return;
             answeredUntilRead_.Came(mark);
             OnListRsp(*reply);
         }});
}

void QuestionnaireManager::OnListRsp(const md::GetUserQuestionAnswerDataRsp& reply) {
    QADayPreView = reply.qadaypreview();
    queDataList.clear();
    for (const auto& record : reply.list()) {
        // Once its reward is received, a questionnaire counts as unlisted for every lookup here,
        // so its dot goes out.
        if (record.rewardstatus() != md::REWARD_STATUS_RECEIVED) queDataList.push_back(record);
    }
    // updateActivtyEffective carries a running minimum through the list, so its result depends on
    // this order.
    std::ranges::stable_sort(queDataList, {}, &md::QuestionAnswerRewardData::id);
    // Cells come before icons and dots, since a dot needs its function to have an entry in
    // questionnaireDataDic. The event is last, so listeners find everything updated.
    updateAllData();
    updateActivtyEffective();
    EventDispatcher::Fire(kGetUserQuestionAnswerDataMsg);
}

void QuestionnaireManager::PreviewQuestionAnswerReq(int id) {
    md::PreviewQuestionAnswer request;
    request.set_id(id);
    SocketManager::SendPbMsg<md::CMD_PREVIEW_QUESTION_ANSWER>(
        request, {this, [this](const Reply<md::PreviewQuestionAnswerRsp>& reply) {
                      // The dot is not put out here; it goes out when the new list brings the
                      // record back as previewed.
                      if (reply) GetUserQuestionAnswerData();
                  }});
}

// The window offers the finish and the take until the list is read again after the answer: sent again meanwhile,
// either would be refused as done, so the questionnaire is held until then.
template <md::CMD kId>
void QuestionnaireManager::Answer(const RequestOf<kId>& request, const Event<>& done) {
    // While an earlier answer for the same questionnaire is held, the call ends here and nothing
    // is sent.
    auto hold = answering_.Take(request.id());
    if (!hold) return;
    // The event is captured by reference and used when the reply comes, so it must outlive the
    // request; don't pass a local one.
    SocketManager::SendPbMsg<kId>(request, {this, [this, hold, &done](const ReplyOf<kId>& reply) mutable {
                                                if (reply) {
                                                    // Accepted: the hold is kept until a later read of
                                                    // the list. A refusal lets go at once, so the player
                                                    // can try again.
                                                    answeredUntilRead_.Park(0, std::move(hold));
                                                } else {
                                                    hold.Release();
                                                }
                                                OnRewarded(reply, done);
                                            }});
}

void QuestionnaireManager::FinishQuestionAnswerReq(int id, const std::vector<QuestData>& answers) {
    md::FinishQuestionAnswer request;
    request.set_id(id);
    // One entry per question, with the chosen options nested under it.
    for (const QuestData& sheet : answers) {
        md::QuestionData& answer = *request.add_list();
        answer.set_questionid(sheet.QuestionId);
        for (const md::QAOptionData& entry : sheet.List) *answer.add_list() = entry;
    }
    Answer<md::CMD_FINISH_QUESTION_ANSWER>(request, kFishingQuestionAnswerMsg);
}

void QuestionnaireManager::TakeQuestionAnswerRewardrReq(int id) {
    md::TakeQuestionAnswerReward request;
    request.set_id(id);
    // Uses the same hold as finishing, so a take is not sent while the finish of that
    // questionnaire is still held.
    Answer<md::CMD_TAKE_QUESTION_ANSWER_REWARD>(request, kTakeQuestionAnswerRewardRspMsg);
}

void QuestionnaireManager::updateAllData() {
    if (queDataList.empty()) {
        // The functions keep their entries, so getQuestionnaireListData then returns an empty
        // list, not nullopt.
        for (auto& [function, cells] : questionnaireDataDic) cells.clear();
        return;
    }
    for (const auto& record : queDataList) {
        if (const auto* row = RowOf(record.id())) updatePackDataWithInfo(row->FunctionID, record);
    }
}

std::shared_ptr<QuestionnaireDataCell> QuestionnaireManager::updatePackDataWithInfo(
    int functionID, const md::QuestionAnswerRewardData& record) {
    if (std::ranges::find(functionIDList, functionID) == functionIDList.end()) return nullptr;
    Cells& dataDicForFunID = questionnaireDataDic[functionID];
    // Drops cells whose records have left the list, before the current one is added or refreshed.
    std::erase_if(dataDicForFunID, [this](const auto& entry) { return !FindRecord(entry.first); });
    // A new id inserts a null cell, which is why the branch without a row has to erase it again. A
    // known id keeps its cell object, so tabs that share it see the new values.
    auto& cell = dataDicForFunID[record.id()];
    if (!cell) {
        const auto* row = RowOf(record.id());
        if (!row) {
            dataDicForFunID.erase(record.id());
            return nullptr;
        }
        cell = std::make_shared<QuestionnaireDataCell>(*row);
    }
    cell->updateWithInfo(record);
    return cell;
}

/// Each function's icon counts down to the earliest future end among the records up to its last one.
void QuestionnaireManager::updateActivtyEffective() {
    auto& icons = LobbyIconListManager::Instance();
    if (queDataList.empty()) {
        for (const auto& [function, endTime] : funcTimeDic)
            icons.setIsEffective(static_cast<EFuncType>(function), false);
    } else {
        funcTimeDic.clear();
        const int64_t now = ServerManager::ServerTime();
        // The minimum is carried across functions. With time 100 and records by id of function A
        // ending at 500, B at 300 and A at 900, A first gets 500, B gets 300, and A's last record
        // then sets A to 300.
        int64_t running = 0;
        for (const auto& record : queDataList) {
            const auto* row = RowOf(record.id());
            if (!row) continue;
            // Records without an end, or whose end has passed, don't take part; running stays 0
            // until a future end is met.
            if (record.endtime() >= 1 && record.endtime() - now >= 1)
                running = running == 0 ? record.endtime() : std::min(running, record.endtime());
            funcTimeDic[row->FunctionID] = running;
        }
        for (const auto& [function, endTime] : funcTimeDic) {
            const auto type = static_cast<EFuncType>(function);
            icons.setEndTime(type, endTime);
            // An end of 0 means no future end was found; the icon then shows for as long as the
            // function is unlocked.
            icons.setIsEffective(type, IsUnlocked(function) && (endTime < 1 || endTime - now > 0));
        }
    }
    updateRedInfo();
}

/// A questionnaire that has left the list puts its dot out, whether or not it was ever looked at.
void QuestionnaireManager::updateRedInfo() {
    for (const auto& row : Configs::Questionnaire()) {
        const auto* record = FindRecord(row.QuestionnaireID);
        const bool lit =
            record && !record->preview() && IsUnlocked(row.FunctionID) && questionnaireDataDic.contains(row.FunctionID);
        RedDotManager::setRedDotCount(DotId(row.QuestionnaireID), lit ? 1 : 0);
    }
}

std::optional<std::vector<std::shared_ptr<QuestionnaireDataCell>>> QuestionnaireManager::getQuestionnaireListData(
    int functionID) const {
    const auto found = questionnaireDataDic.find(functionID);
    if (found == questionnaireDataDic.end()) return std::nullopt;
    std::vector<std::shared_ptr<QuestionnaireDataCell>> cells;
    // The vector is the caller's own, but the cells in it are shared with the manager, so a later
    // read changes them in place.
    for (const auto& [id, cell] : found->second) cells.push_back(cell);
    return cells;
}

std::shared_ptr<QuestionnaireDataCell> QuestionnaireManager::getQueData(int functionID, int queID) const {
    const auto found = questionnaireDataDic.find(functionID);
    if (found == questionnaireDataDic.end()) return nullptr;
    const auto cell = found->second.find(queID);
    return cell == found->second.end() ? nullptr : cell->second;
}

void QuestionnaireManager::setPackSelected(int functionID, int queID) {
    const auto found = questionnaireDataDic.find(functionID);
    if (found == questionnaireDataDic.end()) return;
    // Selecting one deselects the rest of the function's cells, and an id that is not among them
    // leaves none selected.
    for (const auto& [id, cell] : found->second) cell->setSelectStatus(cell->getID() == queID);
}

std::vector<int> QuestionnaireManager::GetQuestionList(int queID) {
    // The dictionary holds one questionnaire at a time, and an unknown id leaves it empty.
    questionIdDic.clear();
    const auto* row = RowOf(queID);
    if (!row) return {};
    auto& ids = questionIdDic[queID];
    ids.assign(row->QuestionList.begin(), row->QuestionList.end());
    return ids;
}

std::vector<const Configs::QuestionItem*> QuestionnaireManager::GetQuestionDataList(int queID) {
    questionDataList.clear();
    for (const int id : GetQuestionList(queID)) {
        if (const auto* row = Configs::Question().Find(id)) questionDataList.push_back(row);
    }
    // The order is by question id, not the table's: a list of 12, 10, 11 comes back as 10, 11, 12,
    // while GetQuestionList keeps 12, 10, 11. Ids without a row are already left out.
    std::ranges::sort(questionDataList, {}, &Configs::QuestionItem::QuestionID);
    return questionDataList;
}

int QuestionnaireManager::GetQuestionType(int questionID) const { return ToInt(KindOf(questionID).type); }
bool QuestionnaireManager::GetChoiceType(int questionID) const { return KindOf(questionID).multiple >= 2; }
// A single choice gives 0, not 1, so ask GetChoiceType before using this as a limit.
int QuestionnaireManager::GetMultipleChoiceNum(int questionID) const { return KindOf(questionID).multiple; }

const md::QuestionAnswerRewardData* QuestionnaireManager::FindRecord(int id) const {
    const auto found = std::ranges::find(queDataList, id, &md::QuestionAnswerRewardData::id);
    // Points into queDataList, so it is valid only until the list is next replaced or cleared.
    return found == queDataList.end() ? nullptr : &*found;
}

bool QuestionnaireManager::CheckRewardStatus(int id) const {
    const auto* record = FindRecord(id);
    return record && record->rewardstatus() == md::REWARD_STATUS_UNCLAIMED;
}

bool QuestionnaireManager::CheckIsShowRedById(int id) const {
    const auto* record = FindRecord(id);
    // Looks at the record alone, whereas the lobby dot in updateRedInfo also needs the function to
    // be unlocked.
    return record && !record->preview();
}

}  // namespace wk

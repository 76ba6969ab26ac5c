#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enums/default_ids.h"
#include "core/event.h"
#include "core/singleton.h"
#include "lobby/player/func_type.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "net/session/until_read.h"
#include "proto/system/ctl_system.pb.h"
#include "ui/view_helper.h"

namespace wk::Configs {
struct QuestionnaireItem;
struct QuestionItem;
}  // namespace wk::Configs

namespace wk {

/// A list reply has been stored.
inline const Event<> kGetUserQuestionAnswerDataMsg{"GetUserQuestionAnswerDataMsg"};
/// The answers of a questionnaire have been accepted.
inline const Event<> kFishingQuestionAnswerMsg{"FishingQuestionAnswerMsg"};
/// The reward of an answered questionnaire has been taken.
inline const Event<> kTakeQuestionAnswerRewardRspMsg{"TakeQuestionAnswerRewardRspMsg"};

enum class QuestionType { Choice = 1, FreeInput = 2 };

/// One listed questionnaire: its row and the server's latest record.
class QuestionnaireDataCell {
public:
    explicit QuestionnaireDataCell(const Configs::QuestionnaireItem& row) : cfg(&row) {}

    void updateWithInfo(const md::QuestionAnswerRewardData& record);
    int getID() const { return id; }
    const std::string& getName() const;
    int64_t getEndTime() const { return endTime; }
    void setSelectStatus(bool isSelected) { selected = isSelected; }
    bool getSelectStatus() const { return selected; }
    const Configs::QuestionnaireItem& Row() const { return *cfg; }
    const md::QuestionAnswerRewardData& Info() const { return ser_info; }

private:
    const Configs::QuestionnaireItem* cfg;
    int id = 0;
    int64_t endTime = 0;
    bool selected = false;
    md::QuestionAnswerRewardData ser_info;
};

/// The answering model of one question: a row per option, which keeps its tick and typed text across pages.
class QuestionnaireData {
public:
    struct QustionSelectItem {
        int optionId = 0;
        int sortIndex = 0;
        bool isSelect = false;
        std::string desc;
        int queId = 0;
        std::string inputText;

        void SetSelect(bool select) { isSelect = select; }
        void SetInputText(std::string text) { inputText = std::move(text); }
    };
    using ItemPtr = std::shared_ptr<QustionSelectItem>;

    explicit QuestionnaireData(const Configs::QuestionItem& row);

    /// The language text of the id; empty when there is none.
    static std::string GetStr(int textId);
    /// Unticks every option but `optionId`.
    void ResetAllStatus(int optionId);
    const std::vector<ItemPtr>& Options() const { return optionListData; }
    const Configs::QuestionItem& Row() const { return *cfg; }

private:
    void Add(int optionId, int sortIndex, std::string desc);

    const Configs::QuestionItem* cfg;
    std::vector<ItemPtr> optionListData;
    std::map<int, ItemPtr> idToOptionDic;
};

/// The answer sheet of one question, as the finish request carries it.
struct QuestData {
    int QuestionId = 0;
    std::vector<md::QAOptionData> List;
};

/// The questionnaires that the server offers: the list, the lobby icon, its countdown and the red dots, and the
/// preview, finish and reward requests.
class QuestionnaireManager : public Singleton<QuestionnaireManager> {
public:
    using Cells = std::map<int, std::shared_ptr<QuestionnaireDataCell>>;

    void Init();
    void OnIconTimeEnd(EFuncType type);
    void GetUserQuestionAnswerData();
    void PreviewQuestionAnswerReq(int id);
    void FinishQuestionAnswerReq(int id, const std::vector<QuestData>& answers);
    void TakeQuestionAnswerRewardrReq(int id);

    /// Ascending by id; none while the function has no cells.
    std::optional<std::vector<std::shared_ptr<QuestionnaireDataCell>>> getQuestionnaireListData(int functionID) const;
    std::shared_ptr<QuestionnaireDataCell> getQueData(int functionID, int queID) const;
    void setPackSelected(int functionID, int queID);

    std::vector<int> GetQuestionList(int queID);
    /// The rows of the questionnaire's questions, ascending by id.
    std::vector<const Configs::QuestionItem*> GetQuestionDataList(int queID);
    int GetQuestionType(int questionID) const;
    bool GetChoiceType(int questionID) const;
    int GetMultipleChoiceNum(int questionID) const;

    bool CheckRewardStatus(int id) const;
    bool CheckIsShowRedById(int id) const;
    /// The listed record of the questionnaire; none when it is not listed.
    const md::QuestionAnswerRewardData* FindRecord(int id) const;
    /// The last list's flag of the whole reply, kept as it came: the server gives it no meaning the client acts on.
    bool QADayPreView = false;

    void initData();
    void updateAllData();
    std::shared_ptr<QuestionnaireDataCell> updatePackDataWithInfo(int functionID,
                                                                  const md::QuestionAnswerRewardData& record);
    void updateActivtyEffective();
    void updateRedInfo();

private:
    void OnListRsp(const md::GetUserQuestionAnswerDataRsp& reply);
    void Forget();
    /// Sends a finish or a take unless one for the questionnaire is on its way or not yet read back.
    template <md::CMD kId>
    void Answer(const RequestOf<kId>& request, const Event<>& done);
    /// Shows the rewards of a successful finish or take, fetches the list again and tells the windows.
    template <class Response>
    void OnRewarded(const Reply<Response>& reply, const Event<>& done) {
        if (!reply) return;
        ViewHelper::showCommonRewardView(reply->rewardlist());
        GetUserQuestionAnswerData();
        EventDispatcher::Fire(done);
    }

    std::vector<int> functionIDList;
    std::vector<md::QuestionAnswerRewardData> queDataList;
    std::map<int, Cells> questionnaireDataDic;
    std::map<int, int64_t> funcTimeDic;
    std::map<int, std::vector<int>> questionIdDic;
    std::vector<const Configs::QuestionItem*> questionDataList;
    /// The questionnaires whose finish or take is on its way, or answered while the list still shows them as they were.
    InFlight<int> answering_;
    UntilRead<int> answeredUntilRead_;
};

}  // namespace wk

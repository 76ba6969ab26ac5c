#include "activities/questionnaire/questionnaire_view.h"

#include <algorithm>

#include "config/tables/question.h"
#include "config/tables/questionnaire.h"
#include "core/format.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

QuestionnaireManager& Surveys() { return QuestionnaireManager::Instance(); }

bool IsFreeInput(int questionId) { return Surveys().GetQuestionType(questionId) == ToInt(QuestionType::FreeInput); }

md::QAOptionData Entry(int option, const std::string& text) {
    md::QAOptionData entry;
    if (option != 0) entry.set_option(option);
    entry.set_text(text);
    return entry;
}

constexpr const char* kPanel = "content/questionPanel/";

std::string At(std::string_view path) { return kPanel + std::string(path); }

}  // namespace

// The row holds only its option, so it has no OnDestroy of its own. Its initViewVar: the children (choice, its toggle,
// text and input, and freeInput) are found by path where used.
void QuestionnaireItem::OnInit() {
    Get<InputField>("choice/input")->onValueChanged.Add({this, &QuestionnaireItem::OnTextChanged});
    Get<InputField>("freeInput")->onValueChanged.Add({this, &QuestionnaireItem::OnFreeTextChanged});
}

/// The row stores the text before the window hears of it.
void QuestionnaireItem::OnTextChanged(const std::string& text) {
    if (!selectItemData) return;  // a row not yet bound to an option has nowhere to keep the text
    selectItemData->SetInputText(text);
    if (onOtherText) onOtherText(queId, text);
}

void QuestionnaireItem::OnFreeTextChanged(const std::string& text) {
    if (!selectItemData) return;  // as above
    selectItemData->SetInputText(text);
    if (onFreeText) onFreeText(queId, text);
}

void QuestionnaireItem::SetItemClick(ClickAction action) {
    onClick = std::move(action);
    BindToggle("choice/Toggle", [this](bool isOn) {
        // A row not yet bound to an option has no answer to change.
        if (onClick && selectItemData) onClick(m_index, isOn, selectItemData);
    });
}

void QuestionnaireItem::SetData(const Item& item, int index) {
    selectItemData = item;
    m_index = index;
    queId = item->queId;
    const bool free = IsFreeInput(queId);
    SetActive("choice", !free);
    SetActive("freeInput", free);
    if (free) {
        Get<InputField>("freeInput")->SetTextWithoutNotify(item->inputText);
        return;
    }
    SetText("choice/content", item->desc);
    const bool other = item->optionId == otherOptionsId;
    SetActive("choice/input", other);
    if (other) Get<InputField>("choice/input")->SetTextWithoutNotify(item->inputText);
    Get<Toggle>("choice/Toggle")->SetIsOnWithoutNotify(item->isSelect);
}

void QuestionnaireView::OnInit(const Args& args) { curQuestionnaireID = args.GetInt(0); }

void QuestionnaireView::OnLoadComplete() {
    BindClick("btnMask", &QuestionnaireView::OnClickClose);
    BindClick("content/btnClose", &QuestionnaireView::OnClickClose);
    BindClick(At("bottom/lastBtn"), &QuestionnaireView::OnLastBtn);
    BindClick(At("bottom/nextBtn"), &QuestionnaireView::OnNextBtn);
    BindClick(At("bottom/finishBtn"), &QuestionnaireView::OnBtnFinish);
    BindClick("content/rewardPanel/getBtn", &QuestionnaireView::OnBtnGet);
    InitCompAndRegistEvent();
}

// The three listeners end with the window, which removes them as it goes.
void QuestionnaireView::InitCompAndRegistEvent() {
    Listen(kFishingQuestionAnswerMsg, &QuestionnaireView::OnFishingQuestionAnswerMsg);
    Listen(kTakeQuestionAnswerRewardRspMsg, &QuestionnaireView::OnTakeQuestionAnswerRewardRspMsg);
    Listen(kGetUserQuestionAnswerDataMsg, &QuestionnaireView::OnQuestionnaireListed);
}

/// Closing on every list reply would throw away the answers given so far whenever one comes while the player answers
/// (the list window's preview brings one): the window closes only once its questionnaire can no longer be answered.
void QuestionnaireView::OnQuestionnaireListed() {
    const auto* record = Surveys().FindRecord(curQuestionnaireID);
    if (!record || record->rewardstatus() != md::REWARD_STATUS_DISABLE) CloseSelf();
}

void QuestionnaireView::OnShow() {
    qCfg = Configs::Questionnaire().Find(curQuestionnaireID);
    // The strip (its itemListView, whose cells are its propItemsDic) fills each reward cell from the row (its
    // ItemListViewUpdateFunc).
    // A questionnaire the tables lack has no rewards to show.
    if (qCfg) GetWidget<PropStrip>("content/rewardPanel/itemScrollView")->ShowEntries(qCfg->Reward);
    questionDataList = Surveys().GetQuestionDataList(curQuestionnaireID);
    if (questionDataList.empty()) return;
    curIndex = 1;
    InitData();
    UpdateView();
}

/// One data a page, shared by the page's options: what dataDicForQueId holds under each option id of a question.
void QuestionnaireView::InitData() {
    questionOptionList.clear();
    dataList.clear();
    for (const auto* row : questionDataList) {
        questionOptionList.push_back({.QuestionId = row->QuestionID});
        dataList.push_back(std::make_shared<QuestionnaireData>(*row));
    }
}

void QuestionnaireView::UpdateView() {
    SetActive("content/questionPanel", true);
    SetActive("content/rewardPanel", false);
    curData = questionDataList[curIndex - 1];
    optionList = dataList[curIndex - 1]->Options();
    UpdateTitle();
    UpdateQuestionStr();
    UpdateBtns();
    RefreshContentList();
}

void QuestionnaireView::UpdateTitle() {
    SetText(At("title"), Format("问卷详情：{0}/{1}", curIndex, std::ssize(questionDataList)));
}

void QuestionnaireView::UpdateQuestionStr() {
    SetText(At("questionStr"), QuestionnaireData::GetStr(curData->QuestionDesc));
}

void QuestionnaireView::UpdateBtns() {
    const bool last = curIndex == std::ssize(questionDataList);
    SetActive(At("bottom/finishBtn"), last);
    SetActive(At("bottom/nextBtn"), !last);
    SetActive(At("bottom/lastBtn"), curIndex > 1);
}

/// Each option row carries its own text, so the option texts (optionStrList) need no list of their own.
void QuestionnaireView::RefreshContentList() { UpdateOptionPanel(); }

void QuestionnaireView::UpdateOptionPanel() {
    contentList.Show(std::ssize(optionList),
                     [this](QuestionnaireItem& row, int index) { OnGetItemByIndex(row, index); });
    contentList.ScrollTo(0);
}

void QuestionnaireView::OnGetItemByIndex(QuestionnaireItem& row, int index) {
    if (index < 0 || index >= std::ssize(optionList)) return;
    if (!row.IsWired()) {
        row.MarkWired();
        row.SetItemClick(
            [this](int at, bool isOn, const QuestionnaireItem::Item& item) { OnClickItem(at, isOn, item); });
        row.SetUpdateFreeText([this](int queId, const std::string& text) { OnUpdateFreeText(queId, text); });
        row.SetUpdateOtherOptionText(
            [this](int queId, const std::string& text) { OnUpdateOtherOptionFreeText(queId, text); });
    }
    row.SetData(optionList[index], index);
}

/// None for a question not of this questionnaire, whose answer then changes nothing.
QuestData* QuestionnaireView::SheetOf(int questionId) {
    const auto found = std::ranges::find(questionOptionList, questionId, &QuestData::QuestionId);
    return found == questionOptionList.end() ? nullptr : &*found;
}

void QuestionnaireView::UpdateOptionList(int, bool isOn, const QuestionnaireItem::Item& item) {
    const int id = item->optionId;
    const int q = item->queId;
    QuestData* sheet = SheetOf(q);
    if (IsFreeInput(q)) {
        if (sheet) sheet->List = {Entry(0, item->inputText)};
    } else if (Surveys().GetChoiceType(q)) {
        const int most = Surveys().GetMultipleChoiceNum(q);
        const int count = sheet ? static_cast<int>(sheet->List.size()) : 0;
        if (isOn && count < most) {
            item->SetSelect(true);
            if (sheet && std::ranges::none_of(sheet->List, [id](const auto& entry) { return entry.option() == id; }))
                sheet->List.push_back(Entry(id, item->inputText));
        } else if (!isOn) {
            item->SetSelect(false);
            QuestData& page = questionOptionList[curIndex - 1];
            if (page.QuestionId == q) {
                const auto last = std::ranges::find(page.List | std::views::reverse, id, &md::QAOptionData::option);
                if (last != page.List.rend()) {
                    if (id == otherOptionsId) item->SetInputText("");
                    page.List.erase(std::next(last).base());
                }
            }
        }
    } else if (isOn) {
        dataList[curIndex - 1]->ResetAllStatus(id);
        item->SetSelect(true);
        if (sheet) sheet->List = {Entry(id, item->inputText)};
    } else {
        item->SetSelect(false);
        if (sheet) std::erase_if(sheet->List, [id](const auto& entry) { return entry.option() == id; });
    }
    UpdateOptionPanel();
}

void QuestionnaireView::OnUpdateFreeText(int queId, const std::string& text) {
    if (QuestData* sheet = SheetOf(queId)) sheet->List = {Entry(0, text)};
}

void QuestionnaireView::OnUpdateOtherOptionFreeText(int queId, const std::string& text) {
    QuestData* sheet = SheetOf(queId);
    if (!sheet) return;
    for (md::QAOptionData& entry : sheet->List) {
        if (entry.option() == otherOptionsId) entry.set_text(text);
    }
}

std::string QuestionnaireView::CheckCurrentPage() const {
    const QuestData& sheet = questionOptionList[curIndex - 1];
    const auto emptyText = [](const md::QAOptionData& entry) { return entry.text().empty(); };
    if (IsFreeInput(sheet.QuestionId)) {
        return sheet.List.empty() || std::ranges::any_of(sheet.List, emptyText) ? "还未填写该问题答案" : "";
    }
    if (sheet.List.empty()) return "该问题未勾选";
    const bool otherEmpty = std::ranges::any_of(
        sheet.List, [&](const auto& entry) { return entry.option() == otherOptionsId && emptyText(entry); });
    return otherEmpty ? "还未填写该问题其他选项答案" : "";
}

void QuestionnaireView::OnNextBtn() {
    if (questionDataList.empty()) return;
    if (const std::string missing = CheckCurrentPage(); !missing.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {missing});
        return;
    }
    curIndex = std::min(curIndex + 1, static_cast<int>(questionDataList.size()));
    UpdateView();
}

void QuestionnaireView::OnLastBtn() {
    if (questionDataList.empty()) return;
    curIndex = std::max(curIndex - 1, 1);
    UpdateView();
}

void QuestionnaireView::OnBtnFinish() {
    if (questionDataList.empty()) return;
    if (const std::string missing = CheckCurrentPage(); !missing.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {missing});
        return;
    }
    Surveys().FinishQuestionAnswerReq(curQuestionnaireID, questionOptionList);
}

void QuestionnaireView::OnBtnGet() { Surveys().TakeQuestionAnswerRewardrReq(curQuestionnaireID); }

void QuestionnaireView::OnClickClose() {
    if (Surveys().CheckRewardStatus(curQuestionnaireID)) return CloseSelf();
    ViewHelper::showComfirmView("正在问卷调查中，是否确定退出？", {this, &QuestionnaireView::CloseSelf}, [] {});
}

}  // namespace wk

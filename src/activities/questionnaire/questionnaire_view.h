#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/questionnaire/questionnaire_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One option of a question, or the free-text field of a question without options.
class QuestionnaireItem : public ListItem {
public:
    using Item = QuestionnaireData::ItemPtr;
    using ClickAction = std::function<void(int index, bool isOn, const Item& item)>;
    using TextAction = std::function<void(int queId, const std::string& text)>;
    /// The option whose row also takes a text.
    static constexpr int otherOptionsId = kOtherOptionId;

    void SetItemClick(ClickAction action);
    void SetUpdateFreeText(TextAction action) { onFreeText = std::move(action); }
    void SetUpdateOtherOptionText(TextAction action) { onOtherText = std::move(action); }
    /// Binds the row to an option. The list fills rows only through this, so the row has no generic SetItemData.
    void SetData(const Item& item, int index);
    bool IsWired() const { return wired; }
    void MarkWired() { wired = true; }
    void OnTextChanged(const std::string& text);
    void OnFreeTextChanged(const std::string& text);

protected:
    void OnInit() override;

private:
    Item selectItemData;
    int m_index = 0;
    int queId = 0;
    bool wired = false;
    ClickAction onClick;
    TextAction onFreeText;
    TextAction onOtherText;
};

/// Answers one questionnaire, a question a page: the next and finish buttons go on only once the page is answered,
/// and finishing sends every page's answers.
class QuestionnaireView : public UIWindowBase {
public:
    static constexpr int otherOptionsId = kOtherOptionId;
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void InitCompAndRegistEvent();
    void OnFishingQuestionAnswerMsg() { CloseSelf(); }
    void OnTakeQuestionAnswerRewardRspMsg() { CloseSelf(); }
    void OnQuestionnaireListed();
    void InitData();
    void UpdateView();
    void UpdateTitle();
    void UpdateQuestionStr();
    void UpdateBtns();
    void RefreshContentList();
    void UpdateOptionPanel();
    void OnGetItemByIndex(QuestionnaireItem& row, int index);
    void OnClickItem(int index, bool isOn, const QuestionnaireItem::Item& item) { UpdateOptionList(index, isOn, item); }
    void UpdateOptionList(int index, bool isOn, const QuestionnaireItem::Item& item);
    void OnUpdateFreeText(int queId, const std::string& text);
    void OnUpdateOtherOptionFreeText(int queId, const std::string& text);
    /// The message that the current page's answer still lacks; empty when it is complete.
    std::string CheckCurrentPage() const;
    void OnLastBtn();
    void OnNextBtn();
    void OnBtnFinish();
    void OnBtnGet();
    void OnClickClose();

private:
    QuestData* SheetOf(int questionId);

    CellList<QuestionnaireItem> contentList{this, "content/questionPanel/middle/contentList", "QuestionnaireItem"};
    int curQuestionnaireID = 0;
    const Configs::QuestionnaireItem* qCfg = nullptr;
    std::vector<const Configs::QuestionItem*> questionDataList;
    int curIndex = 1;
    const Configs::QuestionItem* curData = nullptr;
    std::vector<QuestData> questionOptionList;
    std::vector<std::shared_ptr<QuestionnaireData>> dataList;
    std::vector<QuestionnaireData::ItemPtr> optionList;
};

}  // namespace wk

#pragma once

#include <memory>

#include "lobby/player/func_type.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct QuestionnaireItem;
}  // namespace wk::Configs

namespace wk {

class QuestionnaireDataCell;

/// A questionnaire's tab: its name, the highlight while selected and a marker until it has been looked at.
class QuestionnaireViewTabView : public ListItem {
public:
    void SetItemData(const std::shared_ptr<QuestionnaireDataCell>& cell);
    void updateView();
    void RefreshRedDot();
    const std::shared_ptr<QuestionnaireDataCell>& Data() const { return itemData; }

private:
    std::shared_ptr<QuestionnaireDataCell> itemData;
};

/// The questionnaires that the player may answer, as tabs: the selected one's name, time left and rewards, and a way
/// to answer it.
class QuestionnaireMainView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    void initTabListView();
    void createTabItem(QuestionnaireViewTabView& tab, const std::shared_ptr<QuestionnaireDataCell>& cell);
    void onTabClick(int queID);
    void updateTabListView();
    void RefreshAll();
    void RefreshRewards();
    void RefreshTitle();
    void RefreshEndTime();
    void SetEndTimeText();
    void OnGoBtn();

private:
    CellList<QuestionnaireViewTabView> tabItemViewList{this, "content/tabListScroll", "tabItem"};
    int curFunctionID = ToInt(EFuncType::Questionnaire);
    int curQuestionnaireID = -1;
    const Configs::QuestionnaireItem* qCfg = nullptr;
    int m_timerId = 0;
    int64_t endTime = 0;
};

}  // namespace wk

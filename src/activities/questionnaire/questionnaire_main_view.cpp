#include "activities/questionnaire/questionnaire_main_view.h"

#include "activities/questionnaire/questionnaire_manager.h"
#include "config/tables/questionnaire.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_type.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

QuestionnaireManager& Surveys() { return QuestionnaireManager::Instance(); }

}  // namespace

// The tab list makes each tab from its template and binds it, so the tab is given its cell here rather than at its
// construction; its Init and initViewVar are that binding (its children are found by path where used), and it ends with
// the list (its OnDestroy).
void QuestionnaireViewTabView::SetItemData(const std::shared_ptr<QuestionnaireDataCell>& cell) {
    itemData = cell;
    updateView();
}

void QuestionnaireViewTabView::updateView() {
    SetText("text", itemData->getName());  // its nameText
    SetActive("rectSelect", itemData->getSelectStatus());
    RefreshRedDot();
}

void QuestionnaireViewTabView::RefreshRedDot() {
    SetActive("RedDotItem", Surveys().CheckIsShowRedById(itemData->getID()));
}

// Its initViewVar: the widgets are found by path where they are used.
void QuestionnaireMainView::OnLoadComplete() {
    BindClick("btnMask", &QuestionnaireMainView::CloseSelf);
    BindClick("content/btnClose", &QuestionnaireMainView::CloseSelf);
    BindClick("content/goBtn", &QuestionnaireMainView::OnGoBtn);
}

void QuestionnaireMainView::OnShow() {
    initTabListView();
    const auto cells = Surveys().getQuestionnaireListData(curFunctionID);
    if (cells && !cells->empty()) onTabClick(cells->front()->getID());
    RefreshAll();
}

/// The tab list reuses its cells, so there is no clearTabItemViewList: an empty list keeps the tabs it had.
void QuestionnaireMainView::initTabListView() {
    const auto cells = Surveys().getQuestionnaireListData(curFunctionID);
    if (!cells || cells->empty()) return;
    tabItemViewList.Show(*cells, [this](QuestionnaireViewTabView& tab, const auto& cell) { createTabItem(tab, cell); });
}

/// The list copies tabItem under tabListContent and hands the tab over; createTabItem fills it and binds its click.
void QuestionnaireMainView::createTabItem(QuestionnaireViewTabView& tab,
                                          const std::shared_ptr<QuestionnaireDataCell>& cell) {
    tab.SetItemData(cell);
    BindClick(tab.GetNode(), [this, id = cell->getID()] { onTabClick(id); });
}

/// Each newly selected questionnaire is reported as looked at, the first one too.
void QuestionnaireMainView::onTabClick(int queID) {
    if (queID < 1 || queID == curQuestionnaireID) return;
    Surveys().PreviewQuestionAnswerReq(queID);
    curQuestionnaireID = queID;
    Surveys().setPackSelected(curFunctionID, queID);
    updateTabListView();
    RefreshAll();
}

void QuestionnaireMainView::updateTabListView() {
    for (const auto& tab : tabItemViewList.Cells()) tab->updateView();
}

/// Without a selected, listed questionnaire the side keeps what it shows.
void QuestionnaireMainView::RefreshAll() {
    const auto* row = Configs::Questionnaire().Find(curQuestionnaireID);
    const auto cell = Surveys().getQueData(curFunctionID, curQuestionnaireID);
    if (!row || !cell) return;
    qCfg = row;
    endTime = cell->getEndTime();
    RefreshRewards();
    RefreshTitle();
    RefreshEndTime();
}

/// The strip (its itemListView, whose cells are its propItemsDic) fills its cells itself (no ItemListViewUpdateFunc);
/// an entry without an item is left out rather than shown as a bare cell.
void QuestionnaireMainView::RefreshRewards() {
    GetWidget<PropStrip>("content/itemScrollView")->ShowEntries(qCfg->Reward);
}

void QuestionnaireMainView::RefreshTitle() { SetText("content/title", qCfg->Name); }

void QuestionnaireMainView::RefreshEndTime() {
    if (m_timerId != 0) StopTimer(std::exchange(m_timerId, 0));
    // The time left is taken in full 64 bits: cut to 32, an end far ahead would read as already passed.
    if (endTime - ServerManager::ServerTime() < 1) return;
    SetEndTimeText();
}

/// Starts the countdown whose tick writes the time left each second; the tick after the last second stops it and
/// asks for the list again, which drops the questionnaire or gives it a new end.
void QuestionnaireMainView::SetEndTimeText() {
    m_timerId = ShowCountdown(*this, "content/timeText", endTime, "剩余时间：{0}", TimeUtils::FormatSecondToDDHHMMSS,
                              {.run = [this] {
                                  m_timerId = 0;
                                  Surveys().GetUserQuestionAnswerData();
                              }});
}

void QuestionnaireMainView::OnGoBtn() {
    const int id = curQuestionnaireID;
    CloseSelf();
    UIManager::OpenWindow(WindowModel::QuestionnaireView, {id});
}

}  // namespace wk

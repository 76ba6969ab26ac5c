#include "lobby/profile/settings/report_game_view.h"

#include "config/tables/report.h"
#include "core/text/language_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kThanksText = 3012;

}  // namespace

void ReportGameView::OnLoadComplete() {
    // Both close the form (OnClickCloseBtn).
    BindClick("maskBg", &ReportGameView::CloseSelf);
    BindClick("content/closeBtn", &ReportGameView::CloseSelf);
    BindClick("content/bottom/commitBtn", &ReportGameView::OnClickCommitBtn);
    RefreshContentList();
}

void ReportGameView::RefreshContentList() {
    // Filled once at load (its RefreshPanel): the form is made anew for each opening, and a later show keeps the
    // reasons chosen. The rows of the table are the reasons, so no list of their texts is kept (ReportInfo, with its
    // m_reportContents, GetReportContents and ReportInfo::InitReportContents). Each row (ReportGameItem) is given its
    // text (SetItemData) by the list's provider (OnGetItemByIndex), and its toggle reports the row's index (m_index,
    // SetItemClick).
    contentList.Show(Configs::Report(), [this](ListItem& cell, const Configs::ReportItem& reason) {
        // The reason's text is the toggle's own label ("content").
        cell.SetText("Toggle/content", LanguageManager::Instance().GetText(reason.ReportContent));
        cell.BindToggle("Toggle", [this, index = cell.Index()](bool isOn) { OnClickItem(index, isOn); });
    });
}

void ReportGameView::OnClickItem(int index, bool isOn) {
    // The last reason is "something else", which asks for a description.
    if (index == contentList.Count() - 1) SetActive("content/bottom/input", isOn);
    reportCount += isOn ? 1 : -1;
}

void ReportGameView::OnClickCommitBtn() {
    if (reportCount < 1) return ViewHelper::showTipView("请选择举报内容");
    ViewHelper::showTipViewByLanguageKey(kThanksText);
    CloseSelf();
}

}  // namespace wk

#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// The report form. It thanks the player, and sends nothing.
class ReportGameView : public UIWindowBase {
public:
    void OnClickItem(int index, bool isOn);
    void OnClickCommitBtn();

private:
    void OnLoadComplete() override;
    void RefreshContentList();

    CellList<> contentList{this, "content/middle/contentList"};
    int reportCount = 0;
};

}  // namespace wk

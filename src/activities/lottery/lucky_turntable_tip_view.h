#pragma once

#include <string>
#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A turntable's rules and, for the star turntable, the chance of each prize class round by round.
class LuckyTurntableTipView : public UIWindowBase {
public:
    /// The cells of the rate table, row by row: a header of six, then each round and its five chances. Given the
    /// turntable rather than reading the window's, so that the table can be had without opening the window.
    static std::vector<std::string> getGridStr(const LuckyTurntableData* data);

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void initView();

private:
    /// A rate cell is one text.
    class RateCell : public ListItem {
    public:
        void SetItemData(const std::string& text) { SetText("Text", text); }
    };

    LuckyTurntableDataPtr viewData;
    CellList<RateCell> rateContent{this, "Win/rateContent"};
};

}  // namespace wk

#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/framework/ui_element.h"

namespace wk {

/// One tab of an activity rank window's strip: its name and a click that reports its index. The owning view shows
/// the selected look itself, on the button's second child.
class TurTleMatchRankTab : public ListItem {
public:
    using ClickHandler = std::function<void(int index, bool isForceUpdate)>;
    using Entry = std::pair<int, std::string>;

    void SetData(const Entry& entry, int index);
    void SetClickCallBack(ClickHandler handler) { mClickHandler = std::move(handler); }

    ClickHandler mClickHandler;
    int selfIndex = 0;

protected:
    void OnInit() override;
    void OnDestroy() override { mClickHandler = {}; }

private:
    void OnClick();
};

}  // namespace wk

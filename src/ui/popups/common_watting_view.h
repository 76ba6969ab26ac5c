#pragma once

#include <string>

#include "ui/framework/ui_base.h"

namespace wk {

/// Blocks the screen while something is awaited. Optional arguments: a text, and false to stay past the time-out.
class CommonWattingView : public UIWindowBase {
public:
    static constexpr float kTimeoutSeconds = 15;

private:
    void OnInit(const Args& args) override;
    void OnShow() override;
    void OnRefresh() override;

    std::string curTip;
    bool autoHide = true;
};

}  // namespace wk

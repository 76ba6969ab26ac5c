#pragma once

#include <string>

#include "ui/framework/ui_base.h"

namespace wk {

/// A toast. Arguments: the text, and optionally the real seconds that it stays, as a float.
class CommonMsgView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    std::string tipMsg;
    float waitTime = 1;
    /// The closing timer, which the view's companion stops if the toast is closed before it fires.
    int _timerId = -1;
};

}  // namespace wk

#pragma once

#include <string>

#include "ui/framework/ui_base.h"

namespace wk {

/// A title over a long, scrolling text: rules, help and agreements. Arguments: title, text.
class CommonDescPopView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    std::string title;
    std::string msg;
};

}  // namespace wk

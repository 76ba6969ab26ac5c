#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Asks for consent to the user and privacy agreements. Argument: the `Action` to run when it is given.
class PrivacyMsgPopView : public UIWindowBase {
protected:
    void OnInit(const Args& args) override { confirmAction = args.GetOr<Action>(0); }
    void OnLoadComplete() override;

private:
    Action confirmAction;
};

}  // namespace wk

#pragma once

#include "engine/ui/input_field.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Sends a new role name. Every rule but that it must not be empty is the server's.
class ChangeNameView : public UIWindowBase {
public:
    /// The confirm button: sends the name typed, unless it is empty, and closes.
    void onBtnSure();

private:
    void OnLoadComplete() override;
    void OnShow() override;

    Child<InputField> inputField{this, "Win/InputField"};
};

}  // namespace wk

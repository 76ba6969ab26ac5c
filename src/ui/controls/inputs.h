#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace wk {

/// Beside an `InputField`: brings up the platform's keyboard, and has the server check the text that it completes.
class Inputs : public Widget, public ClickHandler, public HoverHandler {
public:
    void ShowKeyboard();
    void HideKeyboard();
    /// The field gets the text, or the server's cleaned one, when the check is done. The owner gets it at once.
    void OnComplete(const std::string& text);

    void OnPointerClick(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

    void SetCompletedAction(Delegate<const std::string&> action) { completedAction = std::move(action); }

    bool isNeedCheckDirty = true;
    Delegate<const std::string&> completedAction;

private:
    void OnConfirm();
    Task<> CheckAndShow(std::string text);

    bool isShowKeyboard = false;
};

}  // namespace wk

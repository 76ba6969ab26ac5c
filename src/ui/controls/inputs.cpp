#include "ui/controls/inputs.h"

#include "engine/base/engine_log.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// The field served (the `input`) is always the one on this node, so none is set from the template.
void Inputs::ShowKeyboard() {
    // Marked open before the bridge is called: a keyboard that completes at once must find it open to close it.
    if (std::exchange(isShowKeyboard, true)) return;
    // The text so far (an `OnInput` step) is of no use before the player confirms.
    PlatformManager::CurPlatform().ShowKeyBoard(
        GetNode()->Get<InputField>()->GetText(), Action(this, &Inputs::OnConfirm),
        Delegate<const std::string&>(this, &Inputs::OnComplete), Delegate<const std::string&>());
}

void Inputs::HideKeyboard() {
    if (std::exchange(isShowKeyboard, false)) PlatformManager::CurPlatform().HideKeyBoard();
}

void Inputs::OnPointerClick(const PointerEvent&) {
    EngineLog::Info("OnPointerClick");
    ShowKeyboard();
}

void Inputs::OnPointerExit(const PointerEvent&) {
    EngineLog::Info("OnPointerExit");
    if (!GetNode()->Get<InputField>()->IsFocused()) HideKeyboard();
}

void Inputs::OnConfirm() {
    EngineLog::Info("onConfirm");
    HideKeyboard();
}

void Inputs::OnComplete(const std::string& text) {
    EngineLog::Info("OnComplete");
    if (isNeedCheckDirty) {
        CheckAndShow(text);
    } else {
        GetNode()->Get<InputField>()->SetText(text);
    }
    completedAction(text);
    HideKeyboard();
}

Task<> Inputs::CheckAndShow(std::string text) {
    md::CheckDirtyText request;
    request.set_text(text);
    // The reply callback's steps follow the awaited reply; a failed request yields none.
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CHECK_DIRTY_TEXT>(request);
    if (!reply || !GetNode() || reply->code() < 0) co_return;
    const bool cleaned = reply->code() > 0;
    GetNode()->Get<InputField>()->SetText(cleaned ? reply->text() : text);
    if (cleaned) UIManager::OpenWindow(WindowModel::CommonMsgView, {"检测到敏感词"});
}

}  // namespace wk

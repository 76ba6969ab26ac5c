#include "lobby/profile/change_name_view.h"

#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/player/ctl_role.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void ChangeNameView::OnLoadComplete() {
    BindClick("btnMask", &ChangeNameView::CloseSelf);
    BindClick("Win/btnClose", &ChangeNameView::CloseSelf);
    BindClick("Win/btnSure", &ChangeNameView::onBtnSure);
}

// Every text is drawn in the system's fonts, so the input is given none of its own (GetSystemFont).
void ChangeNameView::OnShow() { inputField->SetText(LobbyPlayerDataManager::Instance().Name()); }

void ChangeNameView::onBtnSure() {
    if (inputField->GetText().empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"昵称不能为空"});
        return;
    }
    md::UpdateRole request;
    request.mutable_roleinfo()->set_rolename(inputField->GetText());
    request.set_autoeditname(true);
    SocketManager::SendPbMsg<md::CMD_UPDATE_ROLE>(request);
    CloseSelf();
}

}  // namespace wk

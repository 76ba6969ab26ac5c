#include "social/guild/guild_home_panel.h"

#include "core/text/text_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"

namespace wk {

void GuildHomePanel::OnInit(const Args& args) { isFromUIMainView = args.GetOr(0, true); }

void GuildHomePanel::BindHomeControls() {
    BindClick("btnReturn", [this] {
        // A panel opened on its own has no host window to close.
        if (parentUIBase) parentUIBase->CloseSelf();
    });
    SetActive("btnReturn", !isFromUIMainView);
    SetActive("titleSpace", !isFromUIMainView);
    if (!isFromUIMainView) WaitFor(OpenPanel(PanelModel::MainTitlePanel, {}, GetNode()));
}

void GuildHomePanel::RefreshCoinBar() const { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Guild); }

}  // namespace wk

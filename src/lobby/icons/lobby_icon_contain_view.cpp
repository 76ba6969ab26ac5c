#include "lobby/icons/lobby_icon_contain_view.h"

#include "engine/ui/rect_transform.h"
#include "lobby/icons/lobby_icon_item.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/platform/platform_manager.h"

namespace wk {

// The icons are made with the window, which closes for good, so every opening shows the list as it stands; the icons
// then follow their cells themselves.
void LobbyIconContainView::OnLoadComplete() {
    BindClick("btnMask", &LobbyIconContainView::CloseSelf);
    Get<RectTransform>("win")->SetOffsetMax({0, PlatformManager::GetSafeAreaTop()});

    // The notice follows its unlock state without telling the other icons.
    if (LobbyIconDataCell* notice = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::PublicSysNotic)))
        notice->isEffective = FuncUnlockManager::Instance().IsUnlock(EFuncType::PublicSysNotic).open;
    const Ref<Node> parent = Get("win/content/IconParent");
    LobbyIconItem::CreateAll(*this, IconPlace::Folded, parent->Get("LobbyIconItem"), parent);
}

}  // namespace wk

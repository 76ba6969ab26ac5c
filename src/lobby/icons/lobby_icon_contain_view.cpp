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

    // The notice follows its unlock state without telling the other icons; a table without its icon row has none.
    if (LobbyIconDataCell* notice = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::PublicSysNotic)))
        notice->setIsEffective(FuncUnlockManager::Instance().IsUnlock(EFuncType::PublicSysNotic).open);
    initIconList();
}

// The icons are widgets of the window and end with it, so nothing clears them (clearIconListView), and no map of
// them by function is kept (iconItemDic): each icon draws itself as it is made and then refreshes itself from its own
// cell, and the layout places them as they come, which leaves nothing for a refresh of the list (updateIconListView).
void LobbyIconContainView::initIconList() {
    const Ref<Node> iconParent = Get("win/content/IconParent");
    const Ref<Node> lobbyIconItem = iconParent->Get("LobbyIconItem");
    LobbyIconItem::CreateAll(*this, IconPlace::Folded, lobbyIconItem, iconParent);
}

}  // namespace wk

#include "lobby/icons/lobby_icon_contain_view.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "lobby/icons/lobby_icon_item.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void LobbyIconContainView::OnLoadComplete() {
    BindClick("btnMask", &LobbyIconContainView::CloseSelf);
    Get<RectTransform>("win")->SetOffsetMax({0, PlatformManager::GetSafeAreaTop()});

    const bool noticesOpen = FuncUnlockManager::Instance().IsUnlock(EFuncType::PublicSysNotic).open;
    LobbyIconListManager::Instance().setIsEffective(EFuncType::PublicSysNotic, noticesOpen);
    const Ref<Node> parent = Get("win/content/IconParent");
    LobbyIconItem::CreateAll(*this, IconPlace::Folded, parent->Get("LobbyIconItem"), parent);
}

void LobbyIconContainView::OnUpdate() {
    const auto windows = UIManager::OpenWindows();
    const auto self = std::ranges::find_if(windows, [this](const auto& window) { return window.Get() == this; });
    // Guides, tips and the waiting screens come and go over the menu; any other window takes its place.
    const auto takesOver = [](const auto& window) {
        using enum WindowSortingLayer;
        return window->sortingLayer != Guide && window->sortingLayer != Tip && window->sortingLayer != Top;
    };
    if (self != windows.end() && std::any_of(std::next(self), windows.end(), takesOver)) CloseSelf();
}

}  // namespace wk

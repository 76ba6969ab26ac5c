#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commerce/shop/lobby_shop_manager.h"
#include "engine/scene/node.h"
#include "engine/template/template.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {

inline int64_t Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

/// The veteran's lobby with 1000 diamonds, once the shop's goods have come.
class ShopLobbyTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) { player.Item(ToInt(EItemType::Diamond)).set_num(1000); });
        driver.WaitUntil("the shop's goods", [] { return LobbyShopManager::Instance().GetGoodsData(402001); });
    }

    /// A widget over a copy of a template, as a panel of the shop holds it, below the lobby's head.
    template <class Widget>
    std::shared_ptr<Widget> Show(const std::string& address) {
        const Ref<Node> node = Template::Load(address)->Instantiate(UIManager::LayerRoot(WindowSortingLayer::Title));
        node->Get<RectTransform>()->SetAnchoredPosition({0, -700});
        auto widget = std::make_shared<Widget>();
        widget->Init(node);
        widgets.push_back(widget);
        return widget;
    }

    std::vector<std::shared_ptr<UIResBase>> widgets;
};

}  // namespace wk

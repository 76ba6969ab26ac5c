#pragma once

#include <vector>

#include "core/item/prop_data.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Asks before composing: the chips that composing everything uses up, by quality.
class EquipComposeView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnBtnCompose();
    /// Closes on a compose done; a refused one leaves the list in view.
    void OnComposed(const ReplyOf<md::CMD_COMPOSE_ITEM>& reply);

    /// The chips that go, as the window showed them; kept while it is open.
    std::vector<PropDataBase> nowPackageList;
    /// One item cell a shown chip, made on first use and reused (its itemsDic).
    CellList<> items_{this, "win/items"};
};

}  // namespace wk

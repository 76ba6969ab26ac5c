#include "commerce/gift_packs/gift_packs_feature.h"

#include "commerce/gift_packs/gift_bag_select_activity_view.h"
#include "commerce/gift_packs/gift_item_select_view.h"
#include "lobby/icons/icon_actions.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterGiftPacksFeature() {
    UIManager::RegisterView<GiftBagSelectActivityView>(
        {WindowModel::GiftBagSelectActivityView, "GiftBag/GiftBagSelectActivityView"});
    // The window reads its function id (funcId) as a number, so the id goes as an int and not as an EFuncType.
    IconActions::Register(EFuncType::SelfSelectEvent, WindowModel::GiftBagSelectActivityView,
                          {ToInt(EFuncType::SelfSelectEvent)});
    UIManager::RegisterView<GiftItemSelectView>({WindowModel::GiftItemSelectView, "GiftBag/GiftItemSelectView"});
}

}  // namespace wk

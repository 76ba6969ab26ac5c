#include <vector>

#include "commerce/gift_packs/gift_item_select_view.h"
#include "lobby/player/func_type.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kSelfSelect = ToInt(EFuncType::SelfSelectEvent);

md::Reward Choice(int itemId, int count) {
    md::Reward reward;
    reward.set_itemid(itemId);
    reward.set_quantity(count);
    return reward;
}

Args ChooserArgs() {
    const std::vector<md::Reward> choices{Choice(10201012, 5), Choice(10201013, 5), Choice(10201014, 1),
                                          Choice(10201006, 6), Choice(10201005, 30)};
    return {choices, GiftItemSelectView::Chosen{}};
}

/// Fills both slots of the first pack, the second one first.
void ShowChosen(Driver& driver) {
    driver.Open(WindowModel::GiftBagSelectActivityView, {kSelfSelect});
    driver.WaitForText("勇士自选包");
    for (const char* slot : {"emptySlot2", "emptySlot1"}) {
        driver.Tap(slot);
        driver.WaitFor(WindowModel::GiftItemSelectView);
        driver.Tap("btnSure");
        driver.WaitForClosed(WindowModel::GiftItemSelectView);
    }
}

const GalleryEntries kEntries{
    {.view = WindowModel::GiftBagSelectActivityView, .args = {kSelfSelect}},
    {.view = WindowModel::GiftBagSelectActivityView, .show = ShowChosen, .variant = "Chosen"},
    {.view = WindowModel::GiftItemSelectView, .args = ChooserArgs()},
};

}  // namespace
}  // namespace wk::drive

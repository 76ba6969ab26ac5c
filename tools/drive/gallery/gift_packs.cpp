#include "lobby/player/func_type.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kSelfSelect = ToInt(EFuncType::SelfSelectEvent);

void OpenPacks(Driver& driver) {
    driver.Open(WindowModel::GiftBagSelectActivityView, {kSelfSelect});
    driver.WaitForText("勇士自选包");
}

/// The first pack's chooser for its first slot, opened as a player opens it: with the choices its row gives.
void OpenChooser(Driver& driver) {
    OpenPacks(driver);
    driver.Tap("emptySlot1");
}

/// Fills both slots of the first pack, the second one first.
void ShowChosen(Driver& driver) {
    OpenPacks(driver);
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
    {.view = WindowModel::GiftItemSelectView, .show = OpenChooser},
};

}  // namespace
}  // namespace wk::drive

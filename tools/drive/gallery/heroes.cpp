#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk::drive {
namespace {

constexpr int kHeroPage = 103004;

void OpenHeroPage(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kHeroPage)});
    driver.WaitFor(PanelModel::RolePanel);
    driver.Advance(0.5f);
}

/// The hero page with a hero that is not held yet selected.
void SelectLockedHero(Driver& driver) {
    OpenHeroPage(driver);
    driver.Tap("赤隼");
}

const GalleryEntries kEntries{
    {.view = PanelModel::RolePanel, .show = OpenHeroPage},
    {.view = PanelModel::RolePanel, .show = SelectLockedHero, .variant = "Locked"},
};

}  // namespace
}  // namespace wk::drive

#include "standin/features/guns.h"
#include "config/enums/system_function.h"
#include "growth/guns/lobby_gun_manager.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk::drive {
namespace {

constexpr int kGunPage = Configs::SYSTEM_FUNCTION_GUN;

void OpenGunPage(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kGunPage)});
    driver.WaitFor(PanelModel::GunPanel);
}

/// The first owned copy of a weapon, as the gun page lists it.
GunItemPtr OwnedCopy(Driver& driver, int weaponId) {
    driver.Await(LobbyGunManager::Instance().ReqGetUserNewWeaponData());
    for (const GunItemPtr& gun :
         LobbyGunManager::Instance().GunData().GetAllHadGunList(LobbyGunEnum::GunRankType::None)) {
        if (gun->GunId() == weaponId) return gun;
    }
    return nullptr;
}

std::function<void(Driver&)> ShowDetail(int weaponId, bool equipInfo) {
    return [weaponId, equipInfo](Driver& driver) {
        driver.Open(
            WindowModel::NewGunDetailView,
            {NewGunDetailShowInfoParam{.IsShowEquipInfo = equipInfo, .gunItemData = OwnedCopy(driver, weaponId)}});
    };
}

std::function<void(Driver&)> WithCopy(WindowModel view, int weaponId) {
    return [view, weaponId](Driver& driver) { driver.Open(view, {OwnedCopy(driver, weaponId)}); };
}

/// Picks the first gun of the list to raise.
void PickGunToRaise(Driver& driver) {
    driver.Open(WindowModel::GunComposeView);
    driver.Tap("gunItemGrid/singleGunItem");
}

const GalleryEntries kEntries{
    {.view = PanelModel::GunPanel, .show = OpenGunPage},
    {.view = WindowModel::NewGunDetailView, .show = ShowDetail(404004, true)},
    {.view = WindowModel::NewGunDetailView, .show = ShowDetail(404101, false), .variant = "SGrade"},
    // As an item cell opens it: the dragon gatling at chaos +1.
    {.view = WindowModel::NewGunDetailView, .args = {40410216}, .variant = "Item"},
    {WindowModel::GunComposeView},
    {.view = WindowModel::GunComposeView, .show = PickGunToRaise, .variant = "Selecting"},
    {.view = WindowModel::GunComposeSuccessView, .show = WithCopy(WindowModel::GunComposeSuccessView, 404002)},
    {WindowModel::GunLevelUpView},
    // As the gun page's button opens it: on the collection.
    {WindowModel::GunWeaponaryView, {PanelModel::GunCollectionPanel}},
    // The earlier gun windows, as a jump row opens them.
    {WindowModel::GunQualityLvUpView, {404002}},
    {WindowModel::GunQualityLvUpSuccessView, {404002}},
    {WindowModel::GunResetLvView, {404002}},
    {WindowModel::GunSynthesisView, {404004}},
    {.view = PanelModel::GunIllustrationPanel,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::GunWeaponaryView, {PanelModel::GunCollectionPanel});
             driver.Tap("Tabs/btnIllustration");
         }},
    {.view = PanelModel::GunCollectionPanel,
     .show = [](Driver& driver) { driver.Open(WindowModel::GunWeaponaryView, {PanelModel::GunCollectionPanel}); }},
    {.view = WindowModel::GunResetView, .show = WithCopy(WindowModel::GunResetView, 404002)},
};

/// A player some weeks in: a few guns composed up, one S-grade, and the weaponry level near its cap.
const VeteranTrait kVeteran([](standin::Player& player) {
    for (const int gunItem : {40400203, 40400407, 40410106, 40400301, 40400301, 40400502, 40400101}) {
        player.Grant(gunItem, 1);
    }
    md::UserNewWeaponData& guns = standin::GunsOf(player);
    constexpr int kSniper = 404004;
    for (const auto& copy : guns.weapondatamap()) {
        if (copy.value().weaponid() == kSniper) guns.set_currentequipid(copy.key());
    }
    guns.set_level(38);
    for (const auto& [fodder, count] : {std::pair{40300001, 6}, {40300002, 3}, {40300003, 2}}) {
        player.Item(fodder).set_num(count);
    }
});

}  // namespace
}  // namespace wk::drive

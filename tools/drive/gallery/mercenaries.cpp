#include "standin/features/mercenaries.h"
#include "config/enums/system_function.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "proto/map.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk::drive {
namespace {

constexpr int kMercenaryPage = Configs::SYSTEM_FUNCTION_MERCENARY;
constexpr int kRanger = 90500101;
constexpr int kRangerContract = 10260001;
constexpr int kFox = 90500201;
constexpr int kOwl = 90500301;
constexpr int kAnvil = 90500401;

void OpenMercenaryPage(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kMercenaryPage)});
    driver.WaitFor(PanelModel::MercenaryPanel);
    // The panel can be open before its records have come, and WithMercenary reads them right after
    // this pause.
    driver.Advance(0.5f);
}

/// The guide's finger on the mercenary whose contract the player holds.
void PointAtTheMercenaryWhoCanJoin(Driver& driver) {
    OpenMercenaryPage(driver);
    driver.Open(WindowModel::GuideView,
                {GuideManager::Instance().Data().GetGuideSingleDataByID(EGuideID::ClickCanUnlockArmy_100030)});
}

void EditLineUp(Driver& driver) {
    OpenMercenaryPage(driver);
    driver.Tap("调整阵容");
}

/// Opens a window of one mercenary of the roster, after the page has fetched the record.
std::function<void(Driver&)> WithMercenary(WindowModel view, int id) {
    // Captured by copy, since the returned function outlives this call. The role is looked up only
    // when it runs: kEntries is built at static initialization, before the page has fetched a
    // roster.
    return [view, id](Driver& driver) {
        OpenMercenaryPage(driver);
        MercenaryRoleData* role = MercenaryManager::Instance().GetRoleData(id);
        // The lock window takes a pointer to the role's unlock data, the upgrade window the role
        // itself. The cast makes the call use the const accessor.
        if (view == WindowModel::MercenaryLockView) {
            driver.Open(view, {&static_cast<const MercenaryRoleData*>(role)->GetUnLockPanelData()});
        } else {
            driver.Open(view, {role});
        }
    };
}

std::function<void(Driver&)> LevelTab(int id) {
    return [id](Driver& driver) {
        WithMercenary(WindowModel::MercenaryUpgradeView, id)(driver);
        driver.Tap("升级");
    };
}

// HireMercenaries does not give Anvil, so the lock window shows one still to unlock, while Fox and
// Ranger in the upgrade windows are owned.
const GalleryEntries kEntries{
    {.view = PanelModel::MercenaryPanel, .show = OpenMercenaryPage, .account = HireMercenaries},
    {.view = WindowModel::GuideView,
     .show = PointAtTheMercenaryWhoCanJoin,
     .account = [](standin::Player& player) { player.Item(kRangerContract).set_num(1); },
     .variant = "Mercenary",
     .settle = 1},
    {.view = PanelModel::MercenaryPanel, .show = EditLineUp, .account = HireMercenaries, .variant = "Edit"},
    {.view = PanelModel::MercenaryPanel, .show = OpenMercenaryPage, .variant = "NoneHired"},
    {.view = WindowModel::MercenaryLockView,
     .show = WithMercenary(WindowModel::MercenaryLockView, kAnvil),
     .account = HireMercenaries},
    {.view = WindowModel::MercenaryUpgradeView,
     .show = WithMercenary(WindowModel::MercenaryUpgradeView, kFox),
     .account = HireMercenaries},
    {.view = WindowModel::MercenaryUpgradeView,
     .show = LevelTab(kRanger),
     .account = HireMercenaries,
     .variant = "Level"},
};

void OwnMercenary(md::UserMercenaryData& mercenaries, int id, int level, int quality) {
    md::MercenaryData entry;
    entry.set_id(id);
    entry.set_num(1);
    entry.set_level(level);
    entry.set_quality(quality);
    MapPut(mercenaries.mutable_mercenarydatamap(), id, entry);
}

}  // namespace

void HireMercenaries(standin::Player& player) {
    md::UserMercenaryData& mercenaries = standin::MercenariesOf(player);
    // Emptied first, so that the roster holds just these three, whatever the account had before.
    mercenaries.clear_mercenarydatamap();
    OwnMercenary(mercenaries, kRanger, 12, 2);
    OwnMercenary(mercenaries, kFox, 7, 3);
    OwnMercenary(mercenaries, kOwl, 3, 3);
    mercenaries.clear_equipidlist();
    mercenaries.add_equipidlist(kRanger);
    mercenaries.add_equipidlist(kFox);
    for (const auto& [item, count] :
         {std::pair{10250001, 14}, {10250002, 26}, {10250003, 4}, {10250000, 9}, {10201031, 6}}) {
        // Adds to what the player holds, unlike the roster: 3 of the first item become 17, and a
        // second call would make them 31.
        player.Item(item).set_num(player.Item(item).num() + count);
    }
}

// HireMercenaries has to run first, as it clears the roster and would drop Anvil. The line-up is
// then replaced, which leaves four owned and two fielded.
void FieldOwlAndAnvil(standin::Player& player) {
    HireMercenaries(player);
    md::UserMercenaryData& mercenaries = standin::MercenariesOf(player);
    OwnMercenary(mercenaries, kAnvil, 4, 2);
    mercenaries.clear_equipidlist();
    mercenaries.add_equipidlist(kOwl);
    mercenaries.add_equipidlist(kAnvil);
}

}  // namespace wk::drive

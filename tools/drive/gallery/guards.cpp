#include "standin/features/guards.h"
#include "proto/map.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kHound = 90300101;
constexpr int kFrostFang = 90300201;
constexpr int kHoundCollar = 90400101;
constexpr int kFurnaceCollar = 90400301;
constexpr int kStarStone = 90700001;

void Hold(md::UserGuardData& record, int id, int stars) {
    md::GuardData& entry = *MapEntry(record.mutable_guarddatamap(), id).mutable_value();
    entry.set_id(id);
    entry.set_guardstatus(md::GUARD_STATUS_UNLOCK);
    entry.set_level(stars);
    entry.set_num(1);
}

// The hound on duty at three stars and the frost fang joined; collars for the hound's next star and for the furnace
// hound wait in the bag.
void Keeper(standin::Player& player) {
    md::UserGuardData& record = player.State<standin::Guards>().record;
    Hold(record, kHound, 3);
    Hold(record, kFrostFang, 2);
    record.set_currentguardid(kHound);
    record.set_lastequipguardid(kHound);
    player.Grant(kHoundCollar, 30);
    player.Grant(kFurnaceCollar, 50);
    player.Grant(kStarStone, 12);
}

void OpenGuardOf(Driver& driver, std::string_view name) {
    driver.Open(WindowModel::GuardView);
    driver.WaitForText(name);
    driver.Tap(name);
}

const GalleryEntries kEntries{
    {.view = WindowModel::GuardView, .account = Keeper},
    {.view = WindowModel::GuardView,
     .show = [](Driver& driver) { OpenGuardOf(driver, "熔炉犬"); },
     .account = Keeper,
     .variant = "Locked"},
    {.view = WindowModel::GuardView,
     .show = [](Driver& driver) { OpenGuardOf(driver, "金甲獒"); },
     .account = Keeper,
     .variant = "Offer"},
    // Taken when the next star's blink is at its faintest, as it tells the star apart from those lit.
    {.view = WindowModel::GuardQualityLvUpView, .args = {kHound}, .account = Keeper, .settle = 1.1f},
    // As the star-up opens it, with the star and the figures that it made, once the toast of the reply has gone.
    {.view = WindowModel::GuardQualityLvUpSuccessView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::GuardQualityLvUpView, {kHound});
             driver.Tap("Win/btnLvUp");
             driver.WaitFor(WindowModel::GuardQualityLvUpSuccessView);
         },
     .account = Keeper,
     .settle = 2.5f},
    {.view = WindowModel::GuardUnlockSuccessView,
     .show =
         [](Driver& driver) {
             OpenGuardOf(driver, "熔炉犬");
             driver.Tap("激活");
             driver.WaitFor(WindowModel::GuardUnlockSuccessView);
         },
     .account = Keeper},
};

}  // namespace
}  // namespace wk::drive

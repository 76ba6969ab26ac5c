/*
 * Lists the gallery's pictures of the fortress windows: skins, skill slots and the star-up result.
 * Each entry pairs a window with the Collector account, so all of them show one state of progress.
 * Where taps are needed to reach the picture, a show function starts at FortView and taps onward;
 * the star-up entries carry only arguments.
 */
#include "standin/features/fortress.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kStoneWall = 1;
constexpr int kFrostWall = 2;
constexpr int kFrostFragments = 70200002;
constexpr int kLavaFragments = 70200003;
constexpr int kCommonFragments = 70200099;
constexpr int kStoneWallGuard = 1101;

void OpenSkins(Driver& driver) {
    driver.Open(WindowModel::FortView);
    driver.Tap("btnSkin");
}

void OpenSkinOf(Driver& driver, std::string_view name) {
    OpenSkins(driver);
    // The skin is tapped by its displayed name, so that text has to be on screen first.
    driver.WaitForText(name);
    driver.Tap(name);
}

void OpenSkillSlot(Driver& driver) {
    driver.Open(WindowModel::FortView);
    driver.Tap("btnSkill");
    driver.Tap("slot1");
}

// The stone wall raised to three stars, which gave it its guard skill, and the frost wall assembled; fragments of both
// and of the lava fortress wait in the bag.
void Collector(standin::Player& player) {
    standin::FortressState& fortress = player.State<standin::FortressState>();
    fortress.skins[kStoneWall].star = 3;
    fortress.skins[kFrostWall].star = 2;
    // Set directly, so it does not follow from the star count above; keep the two in step.
    fortress.slots[0] = kStoneWallGuard;
    player.Grant(kFrostFragments, 12);
    player.Grant(kLavaFragments, 64);
    player.Grant(kCommonFragments, 6);
}

const GalleryEntries kEntries{
    {.view = WindowModel::FortSkinView, .show = OpenSkins, .account = Collector},
    {.view = WindowModel::FortSkinView,
     .show = [](Driver& driver) { OpenSkinOf(driver, "熔岩要塞"); },
     .account = Collector,
     .variant = "Fragments"},
    {.view = WindowModel::FortSkinView,
     .show = [](Driver& driver) { OpenSkinOf(driver, "黄金堡垒"); },
     .account = Collector,
     .variant = "Diamonds"},
    {.view = WindowModel::FortSkillEquipView,
     .show =
         [](Driver& driver) {
             // The same path as OpenSkillSlot, one tap short, so no slot has been tapped.
             driver.Open(WindowModel::FortView);
             driver.Tap("btnSkill");
         },
     .account = Collector},
    {.view = WindowModel::FortSkillEquipView, .show = OpenSkillSlot, .account = Collector, .variant = "Choose"},
    {.view = WindowModel::FortLvUpStarSuccessView, .args = {kStoneWall}, .account = Collector},
    {.view = WindowModel::FortLvUpStarSuccessView, .args = {kFrostWall, 1}, .account = Collector, .variant = "Unlock"},
};

}  // namespace
}  // namespace wk::drive

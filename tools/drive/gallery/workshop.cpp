#include "standin/features/workshop.h"
#include "proto/common/enum.pb.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kMint = 1;
constexpr int kKiln = 2;
constexpr int64_t kMinute = 60;

void OpenWorkshop(Driver& driver) {
    driver.Tap("技能");
    driver.Tap("btnWorkShop");
}

const GalleryEntries kEntries{
    {.view = PanelModel::WorkShopPanel, .show = OpenWorkshop},
    {.view = WindowModel::WorkShopLvUpView, .args = {kMint}},
    {.view = WindowModel::WorkShopLvUpView, .args = {3}, .variant = "Unlock"},
};

// The veteran runs the mint at level 2 with two slots full and the third in work, and is raising the kiln.
const VeteranTrait kVeteran([](standin::Player& player) {
    auto& lines = player.State<standin::WorkshopLines>().lines;
    standin::WorkshopLine& mint = lines[kMint];
    mint.level = 2;
    mint.slots = {{1, md::REWARD_STATUS_UNCLAIMED}, {2, md::REWARD_STATUS_UNCLAIMED}, {3, md::REWARD_STATUS_DISABLE}};
    mint.makingSlot = 3;
    mint.makingEnd = player.Now() + 17 * kMinute;
    standin::WorkshopLine& kiln = lines[kKiln];
    kiln.level = 1;
    kiln.slots = {{1, md::REWARD_STATUS_UNCLAIMED}, {2, md::REWARD_STATUS_UNCLAIMED}};
    kiln.upgradeEnd = player.Now() + 95 * kMinute;
});

}  // namespace
}  // namespace wk::drive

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

// The veteran raises the mint, whose second slot is in work, while the kiln waits for a later stage to go up.
const VeteranTrait kVeteran([](standin::Player& player) {
    auto& lines = player.State<standin::WorkshopLines>().lines;
    standin::WorkshopLine& mint = lines[kMint];
    mint.level = 1;
    mint.slots = {{1, md::REWARD_STATUS_UNCLAIMED}, {2, md::REWARD_STATUS_DISABLE}};
    mint.makingSlot = 2;
    mint.makingEnd = player.Now() + 17 * kMinute;
    mint.upgradeEnd = player.Now() + 95 * kMinute;
    standin::WorkshopLine& kiln = lines[kKiln];
    kiln.level = 1;
    kiln.slots = {{1, md::REWARD_STATUS_UNCLAIMED}, {2, md::REWARD_STATUS_UNCLAIMED}};
});

}  // namespace
}  // namespace wk::drive

// Energy comes back with time, up to a cap. Gifts may lift it above the cap.

#include <algorithm>

#include "config/enums/item_type.h"
#include "config/tables/global_base_config.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

constexpr int kCardBonusRow = 3;
constexpr int kEnergyRow = 4;
enum Setting { kCap, kSecondsForOne, kLevelUpGift };

int ValueOf(Setting setting) { return Configs::GlobalBaseConfig().At(kEnergyRow).IntArrayPara[setting]; }

int CapOf(Player& player) {
    return ValueOf(kCap) + (HasSweepCard(player) ? Configs::GlobalBaseConfig().At(kCardBonusRow).IntPara : 0);
}

struct EnergyClock {
    int64_t since = 0;  ///< When the next point began to build up; 0 while the energy is full.
    WK_STATE(EnergyClock, since)
};

void Regain(Player& player) {
    int64_t& since = player.State<EnergyClock>().since;
    const int owned = player.Count(ToInt(EItemType::Power));
    const int missing = CapOf(player) - owned;
    if (since == 0 || since > player.Now()) since = player.Now();
    const int64_t gained = std::min<int64_t>((player.Now() - since) / ValueOf(kSecondsForOne), missing);
    if (gained > 0) player.Item(ToInt(EItemType::Power)).set_num(owned + static_cast<int>(gained));
    since = gained == missing ? 0 : since + gained * ValueOf(kSecondsForOne);
}

}  // namespace

WK_STANDIN_FEATURE(Energy) {
    routes.On<TimePassed>([](Player& player, const TimePassed&) { Regain(player); });
    routes.On<ItemSpent>([](Player& player, const ItemSpent& spent) {
        if (spent.itemId == ToInt(EItemType::Power)) Regain(player);
    });
    routes.On<LevelReached>(
        [](Player& player, const LevelReached&) { player.Grant(ToInt(EItemType::Power), ValueOf(kLevelUpGift)); });
}

}  // namespace wk::standin

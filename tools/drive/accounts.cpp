#include "tools/drive/accounts.h"

#include <algorithm>
#include <utility>

#include "config/tables/experience_config.h"
#include "config/tables/item_config.h"
#include "engine/base/immortal.h"
#include "standin/features/instance_battles.h"
#include "standin/player.h"

namespace wk::drive {
namespace {

constexpr int kLevel = 12;
constexpr int kCoins = 58'400;
constexpr int kDiamonds = 2'360;

/// The features' shares of the veteran.
struct Traits : std::vector<AccountEdit> {};

/// Counts of a material by its quality, from grey to red: a range that the item's id picks from.
constexpr std::pair<int, int> kStockByQuality[] = {{120, 480}, {60, 240}, {25, 110}, {8, 45}, {2, 14}, {1, 5}};

/// A bag a few weeks in: many of the common materials, a few of the rare ones.
int StockOf(const Configs::ItemConfigItem& item) {
    const auto quality = static_cast<size_t>(std::clamp(item.Quality, 1, static_cast<int>(std::size(kStockByQuality))));
    const auto [least, most] = kStockByQuality[quality - 1];
    // A fixed scatter of the id, so that every run shows the same bag.
    const auto scatter = static_cast<int>((static_cast<unsigned>(item.Id) * 2'654'435'761u) >> 16);
    return least + scatter % (most - least + 1);
}

}  // namespace

VeteranTrait::VeteranTrait(AccountEdit edit) { Immortal<Traits>().push_back(std::move(edit)); }

void MakeVeteran(standin::Player& player) {
    md::RoleInfo& role = player.Role();
    role.set_playstory(1);
    role.set_level(kLevel);
    if (const auto* level = Configs::ExperienceConfig().Find(kLevel)) role.set_exp(level->Exp + level->LevelUpExp / 3);

    player.Item(ToInt(EItemType::Coin)).set_num(kCoins);
    player.Item(ToInt(EItemType::Diamond)).set_num(kDiamonds);
    for (const auto& item : Configs::ItemConfig()) {
        if (item.IsShow == 1) player.Item(item.Id).set_num(StockOf(item));
    }
    // Away since yesterday, the player finds every trial's tickets back at their cap, and no more.
    standin::trials::FillAllTickets(player);
    for (const AccountEdit& trait : Immortal<Traits>()) trait(player);
}

}  // namespace wk::drive

#include "tools/drive/accounts.h"

#include "config/tables/experience_config.h"
#include "config/tables/item_config.h"
#include "engine/base/immortal.h"
#include "standin/player.h"

namespace wk::drive {
namespace {

constexpr int kLevel = 12;
constexpr int kCoins = 58'400;
constexpr int kDiamonds = 2'360;
constexpr int kOfEachMaterial = 48;

/// The features' shares of the veteran.
struct Traits : std::vector<AccountEdit> {};

}  // namespace

VeteranTrait::VeteranTrait(AccountEdit edit) { Immortal<Traits>().push_back(std::move(edit)); }

void MakeVeteran(standin::Player& player) {
    md::RoleInfo& role = player.Role();
    role.set_playstory(1);
    role.set_level(kLevel);
    if (const auto* level = Configs::ExperienceConfig().Find(kLevel)) role.set_exp(level->Exp + level->LevelUpExp / 3);

    player.Item(standin::items::kCoin).set_num(kCoins);
    player.Item(standin::items::kDiamond).set_num(kDiamonds);
    for (const auto& item : Configs::ItemConfig()) {
        if (item.IsShow == 1) player.Item(item.Id).set_num(kOfEachMaterial);
    }
    for (const AccountEdit& trait : Immortal<Traits>()) trait(player);
}

}  // namespace wk::drive

// The role record and the item list: what a new player starts with, levels from experience, and renaming.

#include <algorithm>

#include "config/enums/item_type.h"
#include "config/tables/experience_config.h"
#include "engine/text/utf8.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr size_t kMaxNameLength = 16;
constexpr char kInvalidName[] = "昵称含有不能使用的字符";
const std::map<int, int> kStartingItems = {
    {ToInt(EItemType::Coin), 1000}, {ToInt(EItemType::Diamond), 100}, {ToInt(EItemType::Power), 30}};

void HandOutStartingItems(Player& player, const RoleCreated&) {
    for (const auto& [itemId, count] : kStartingItems) player.Item(itemId).set_num(count);
}

void GainExperience(Player& player, const ItemGranted& granted) {
    if (granted.itemId != ToInt(EItemType::PlayerExp)) return;
    md::RoleInfo& role = player.Role();
    role.set_exp(static_cast<int>(std::min<int64_t>(int64_t{role.exp()} + granted.count, INT32_MAX)));
    for (;;) {
        const auto* next = Configs::ExperienceConfig().Find(role.level() + 1);
        if (next == nullptr || role.exp() < next->Exp) return;
        role.set_level(role.level() + 1);
        player.Publish(LevelReached{role.level()});
    }
}

void GetItemList(Player& player, const md::GetItemList& request, md::GetItemListRsp& response) {
    // Each held item is looked for in the list, so a long list would hold the server.
    Bounded(request.itemlist_size(), 0, kMostLookedUpAtOnce);
    for (const auto& [itemId, item] : player.Items()) {
        if (request.itemlist().empty() || std::ranges::count(request.itemlist(), itemId) > 0)
            *response.add_list() = item;
    }
}

void GetRole(Player& player, const md::GetRole&, md::GetRoleRsp& response) {
    *response.mutable_roleinfo() = player.Role();
}

void Rename(Player& player, const std::string& name) {
    Require(CountCharacters(name) <= kMaxNameLength, "昵称过长", Configs::ERROR_CODE_ROLE_NAME_OVER_LIMIT);
    RequireName(name, kInvalidName, Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR);
    Require(name.find_first_of("<>") == std::string::npos, kInvalidName, Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR);
    // The window offers the name held as it opens: confirmed unchanged, it is kept and no rename is counted.
    if (name == player.Role().rolename()) return;
    Require(!player.GetWorld().GetDirectory().IsNameTaken(NameKey(name), player.Uid()), "该昵称已被使用",
            Configs::ERROR_CODE_ROLE_CREATE_NAME_EXIST);
    player.Role().set_rolename(name);
    player.Role().set_editnamecount(player.Role().editnamecount() + 1);
    player.Publish(RoleRenamed{});
}

// Only these fields are the client's to change.
void UpdateRole(Player& player, const md::UpdateRole& request, md::UpdateRoleRsp&) {
    const md::RoleInfo& wanted = request.roleinfo();
    md::RoleInfo& role = player.Role();
    if (!wanted.rolename().empty()) Rename(player, wanted.rolename());
    if (wanted.playstory() != 0) role.set_playstory(wanted.playstory());
    if (wanted.issetplatformuserinfo()) {
        role.set_issetplatformuserinfo(true);
        *role.mutable_headimg() = wanted.headimg();
    }
}

}  // namespace

WK_STANDIN_FEATURE(Role) {
    routes.Handle<md::CMD_GET_ITEM_LIST>(GetItemList);
    routes.Handle<md::CMD_GET_ROLE>(GetRole);
    routes.Handle<md::CMD_UPDATE_ROLE>(UpdateRole);
    routes.On<RoleCreated>(HandOutStartingItems);
    routes.On<ItemGranted>(GainExperience);
}

}  // namespace wk::standin

#pragma once

#include <functional>
#include <string>

#include "growth/guns/lobby_gun_enum.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// The sort drop-down of the gun lists: `button` opens and closes `list`, whose buttons sort by their number among
/// the list's buttons, from 1. A choice reaches the owner's OnClickSiftTypeBtn as that number's rank type rather than
/// as its text, so there is nothing to parse. The owner hides the list when a choice is made.
void BindGunSortDropDown(UIElement& view, std::string button, std::string list,
                         std::function<void(LobbyGunEnum::GunRankType)> choose);
/// Shows or hides the drop-down's list of orders.
void ShowRectTypes(UIElement& view, const std::string& list, bool show);
/// The drop-down's label for the order in force; the button's label box (its selectContent) lays itself out anew.
std::string GunSortLabel(LobbyGunEnum::GunRankType rankType);

}  // namespace wk

#pragma once

namespace wk {

/// The friend lists, their actions and red dots, the two friend windows and the profile's relation buttons.
void RegisterFriendsFeature();

}  // namespace wk

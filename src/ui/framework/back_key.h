#pragma once

namespace wk {

/// What the back key does over the windows shown.
namespace BackKey {

/// Presses the way out of the topmost window: its close, back or cancel button, the last of those it shows. A pop-up
/// with no such button marked is left as a tap on its backdrop leaves it, else by a button named as a way out. True
/// when it pressed one, or when a message that must be answered is open; false when the player stands on a screen that
/// has no way back, where the key asks to quit.
bool Press();

}  // namespace BackKey

}  // namespace wk

#pragma once

#include <functional>

#include "engine/task/task.h"

// Waits that end in a later frame. When a `host` is given and ends first, the awaiter is unwound, not resumed.
namespace wk {

Task<> NextFrame(Ref<Object> host = {});
/// Scaled seconds: it stands still while the game is paused.
Task<> Delay(double seconds, Ref<Object> host = {});
Task<> DelayRealtime(double seconds, Ref<Object> host = {});
/// Tested once a frame, from the next on.
Task<> WaitUntil(std::function<bool()> condition, Ref<Object> host = {});
/// After this frame's late updates and layout.
Task<> EndOfFrame(Ref<Object> host = {});

}  // namespace wk

#pragma once

#include <chrono>

/// The one loop behind every HTTP exchange, WebSocket and loopback server of the process.
namespace wk::Io {

/// Moves whatever bytes are ready, then delivers the finished exchanges and socket events. Every frame calls it.
void Poll();

/// Moves bytes until nothing is in flight on loopback, or a few real seconds have passed. Delivers nothing.
void Settle();

/// In lockstep every Poll settles first, so what one frame sends is always answered in the next.
/// This makes a run on a virtual clock repeat exactly.
void SetLockstep(bool lockstep);

/// Sleeps until a server has work, at most for `limit`. For programs that have no frames to pace them.
void Wait(std::chrono::milliseconds limit);

}  // namespace wk::Io

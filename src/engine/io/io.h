#pragma once

#include <chrono>

/// The one loop behind every HTTP exchange, WebSocket and loopback server of the process.
namespace wk::Io {

/// Moves whatever bytes are ready, then delivers the finished exchanges and socket events. Every frame calls it.
void Poll();

/// Moves bytes until nothing is in flight on loopback, or `limit` has passed in real time. Delivers nothing.
void Settle(std::chrono::milliseconds limit = std::chrono::seconds(5));

/// Ends at once every HTTP exchange and every WebSocket that is still connecting, and delivers their ends before it
/// returns: an exchange reports `HttpResponse::cancelled`, a WebSocket the error "cancelled". What their handlers start
/// meanwhile ends the same way. Open WebSockets and loopback servers go on. For quitting: nothing is waited out.
void CancelPending();

/// The error of whatever CancelPending ended.
inline constexpr char kCancelled[] = "cancelled";

/// In lockstep every Poll settles first, so what one frame sends is always answered in the next.
/// This makes a run on a virtual clock repeat exactly.
void SetLockstep(bool lockstep);

/// Sleeps until a server has work, at most for `limit`. For programs that have no frames to pace them.
void Wait(std::chrono::milliseconds limit);

}  // namespace wk::Io

#pragma once

#include "standin/fault.h"
#include "standin/server.h"

namespace wk {

/// Holds back the stand-in's answer to `command` for `seconds` while `actions` run (a second tap, a resend), and
/// returns how many of `command` the stand-in handled meanwhile: a request the client held back is not counted.
template <typename Actions>
int HandledWhileHeld(standin::Server& server, int command, double seconds, Actions&& actions) {
    const int before = server.TimesHandled(command);
    server.Inject({.kind = standin::Fault::Kind::Delay, .command = command, .seconds = seconds});
    actions();
    return server.TimesHandled(command) - before;
}

}  // namespace wk

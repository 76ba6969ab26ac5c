#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace wk::standin {

/// Something that goes wrong with the next requests of the game socket.
struct Fault {
    enum class Kind {
        Drop,       ///< Neither handled nor answered.
        Delay,      ///< Handled, but the answer and all that follows it wait for `seconds`.
        Refuse,     ///< Answered with `status` and `text`, unhandled.
        Garble,     ///< Handled, but the response's body does not decode.
        Replace,    ///< Handled, but the response's body is `text`.
        CutBefore,  ///< The connection breaks before the request is handled.
        CutAfter,   ///< Handled, but the connection breaks before anything is sent.
    };

    Kind kind;
    int command = 0;  ///< 0 is any command but the heartbeat.
    int times = 1;
    double seconds = 2;
    int status = 600;
    std::string text;
};

/// A request that the rules answered afresh: its command, serial and body, and whether it went through or was refused.
struct Handled {
    int command = 0;
    uint32_t serial = 0;
    const std::string& body;
    bool wentThrough = false;
};

/// Hears each request answered afresh; a stored answer sent again for a resent serial is not.
using HandledWatch = std::function<void(const Handled& handled)>;

}  // namespace wk::standin

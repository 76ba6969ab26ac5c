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

/// Hears each request that the rules handled to its end and answered afresh: its command and its serial.
using HandledWatch = std::function<void(int command, uint32_t serial)>;

}  // namespace wk::standin

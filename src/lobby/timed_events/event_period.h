#pragma once

#include <cstdint>
#include <string>

#include "lobby/player/func_type.h"

namespace wk {

/// Whether an event is running, and for how much longer by the server's clock.
class EventPeriod {
public:
    explicit EventPeriod(EFuncType function, const char* caption = "活动剩余时间：")
        : function_(function), caption_(caption) {}

    EFuncType Function() const { return function_; }
    /// Seconds, kept at 64 bits: an end time set far off for an event without end must not wrap to the past.
    int64_t getLeftTime() const;
    std::string getLeftTimeStr() const;
    bool IsEffective() const { return isOpen && getLeftTime() > 0; }
    /// Shows the event's lobby icon, with its countdown, while it is effective.
    void UpdateIconEffective() const;

    bool isOpen = false;
    int64_t endTime = 0;

private:
    EFuncType function_;
    const char* caption_;
};

}  // namespace wk

#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace wk {

/// Queues logged errors, merges repeats that follow each other, and uploads them one at a time to the log service.
class LogRecoderManager {
public:
    static inline bool isOpenLogRecoder = false;

    /// Does nothing while no log service is set.
    static void Record(std::string_view logString, std::string_view stackTrace);
    static void OnUpdate();

private:
    /// Repeats are told by their texts, not by a `logStringHashCode` and `stackTraceHashCode` that two texts can share;
    /// the upload does not send a `logType`, and the queue keeps its records without a `recoderPool`.
    struct RecoderData {
        std::string logString;
        std::string stackTrace;

        bool operator==(const RecoderData&) const = default;
    };

    static constexpr float kIdleInterval = 5;

    static void Upload(const RecoderData& entry, int distinctNum);

    static inline std::deque<RecoderData> recoderQueue;
    static inline float sendInterval = kIdleInterval;
    static inline float timer = 0;
};

}  // namespace wk

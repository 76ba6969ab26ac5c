/*
 * Subscribes to the engine's log and sorts its messages into lists that a test can read or empty,
 * and steps the engine by a number of frames.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/engine.h"

namespace wk {

/// Collects what is logged while it lives.
class LogCapture : public Object {
public:
    LogCapture() { EngineLog::OnMessage().Add({this, &LogCapture::Hear}); }

    std::vector<std::string> errors, warnings, all;

private:
    void Hear(const std::string& text, const std::string&, LogType type) {
        all.push_back(text);
        if (type == LogType::Warning) warnings.push_back(text);
        // Types ranked above Error count as errors too.
        if (type >= LogType::Error) errors.push_back(text);
    }
};

inline void StepFrames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) Engine::Step(seconds);
}

}  // namespace wk

#include "net/session/read_again.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/event.h"
#include "core/scene/logic_scene_manager.h"

namespace wk {
namespace {

constexpr float kFirstWait = 2;
constexpr float kLongestWait = 60;

}  // namespace

ReadAgain::ReadAgain(std::function<void()> read) : read_(std::move(read)) {
    // The next account's login reads its own data.
    EventDispatcher::Add(kOnBackToLogIn, {this, &ReadAgain::Forget});
}

ReadAgain::~ReadAgain() {
    EventDispatcher::RemoveOwner(kOnBackToLogIn, this);
    due_.Cancel();
}

int ReadAgain::Sending() {
    // This read answers for the data as the one due would.
    due_.Cancel();
    return ++sent_;
}

bool ReadAgain::Answered(int read, const AnyReply& reply) {
    if (read < stored_) return false;
    if (!reply.message) {
        if (reply.CallsForReread()) Failed(read);
        return false;
    }
    stored_ = read;
    // A read asked for before the change that put the data in doubt, answered late, shows the data from before it.
    if (read > doubtedAt_) {
        due_.Cancel();
        failures_ = 0;
        inDoubt_ = false;
    }
    return true;
}

void ReadAgain::ReadNow() {
    inDoubt_ = true;
    doubtedAt_ = sent_;
    read_();
}

void ReadAgain::Failed(int read) {
    inDoubt_ = true;
    if (read < sent_ || due_.IsSet()) return;
    const float wait = std::min(std::ldexp(kFirstWait, failures_++), kLongestWait);
    due_.Start(wait, read_);
}

void ReadAgain::Forget() {
    due_.Cancel();
    failures_ = 0;
    inDoubt_ = false;
}

}  // namespace wk

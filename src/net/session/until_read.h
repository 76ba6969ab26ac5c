#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "net/session/in_flight.h"

namespace wk {

/// Holds whose request has ended while the data on show is still as it was before it: a list offers what the request
/// took until it is read again, so each hold waits for a read of its topic (a function, a stall) asked for after it
/// came here, however many reads fail first. Its owner outlives every read it asks for.
template <class Key, class Topic = int>
class UntilRead {
public:
    using Hold = typename InFlight<Key>::Hold;

    /// What a read brings up to date: the holds of its topic, or of every topic, parked before it was asked for.
    struct Mark {
        std::optional<Topic> topic;
        uint64_t parks = 0;
    };

    /// Keeps the hold until a read of `topic` asked for from now on comes.
    void Park(Topic topic, Hold hold) { parked_.push_back({std::move(topic), ++parks_, std::move(hold)}); }
    bool IsParked(const Topic& topic) const {
        return std::ranges::find(parked_, topic, &Parked::topic) != parked_.end();
    }

    /// Taken as a read is asked for, and given to `Came` once it has come.
    Mark Reading(Topic topic) const { return {std::move(topic), parks_}; }
    Mark ReadingAll() const { return {std::nullopt, parks_}; }
    /// Lets go of what the read brings up to date; a read that failed comes nowhere, and its holds wait on.
    void Came(const Mark& mark) {
        std::erase_if(parked_, [&mark](const Parked& held) {
            return held.parkedAt <= mark.parks && (!mark.topic || held.topic == *mark.topic);
        });
    }
    /// Lets go of everything, at a return to login.
    void Clear() { parked_.clear(); }

private:
    struct Parked {
        Topic topic;
        uint64_t parkedAt;
        Hold hold;
    };

    std::vector<Parked> parked_;
    uint64_t parks_ = 0;
};

}  // namespace wk

#pragma once

#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/object.h"
#include "engine/task/task.h"

namespace wk {

/// The highlight that runs over a wheel's slots before it stops on a drawn one: some laps over the candidate slots,
/// then on to the result. The lucky, doom and summer wheels differ only in these settings and in what follows a stop.
struct HighlightSweep {
    /// Full laps before the run heads for its result.
    int laps = 8;
    /// A later run of the same draw starts where the previous one stopped.
    bool resume = true;
    float runSeconds = 3.5f;

    /// The slots that one run lights in turn. `candidates` are ascending; `last` is where the previous run stopped
    /// (0 for none), `result` the drawn slot (-1 when it is not on the wheel: the run ends after its laps).
    std::vector<int> Path(const std::vector<int>& candidates, int last, int result) const;
    /// Lights the path's slots with an in-out ease over `runSeconds`, calling `light` once for each change of slot.
    /// Ends early, silently, with the host.
    Task<> Run(Ref<Object> host, std::vector<int> path, Delegate<int> light) const;
    /// Lights and darkens the stopped slot `count` times in `seconds`, then leaves it lit.
    static Task<> Blink(Ref<Object> host, int count, float seconds, Delegate<bool> light);
};

}  // namespace wk

#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "engine/base/delegate.h"
#include "engine/base/object.h"
#include "engine/task/task.h"

namespace wk {

/// The highlight that runs over a wheel's slots before it stops on a drawn one: some laps over the candidate slots,
/// then on to the result. The lucky, doom and summer wheels differ only in these settings and in what follows a stop.
struct HighlightSweep {
    /// Full laps before the run heads for its result (aniCircleCount).
    int laps = 8;
    /// A later run of the same draw starts where the previous one stopped.
    bool resume = true;
    float runSeconds = 3.5f;

    /// The slots that one run lights in turn. `candidates` are ascending; `last` is where the previous run stopped
    /// (0 for none), `result` the drawn slot (-1 when it is not on the wheel: the run ends after its laps). The
    /// wheels' getAniItemIndexList.
    std::vector<int> Path(const std::vector<int>& candidates, int last, int result) const;
    /// Lights the path's slots with an in-out ease over `runSeconds`, calling `light` once for each change of slot.
    /// Ends early, silently, with the host.
    Task<> Run(Ref<Object> host, std::vector<int> path, Delegate<int> light) const;
    /// One run for each drawn prize in turn, each from where the previous stopped, with a pause of `pause` seconds
    /// after each. `pathOf` gives the path to a prize from the last stop. False when the host went meanwhile.
    Task<bool> RunEach(Ref<Object> host, std::vector<int> drawnIds, std::function<std::vector<int>(int, int)> pathOf,
                       Delegate<int> light, float pause) const;
    /// Lights and darkens the stopped slot `count` times in `seconds`, ending dark.
    static Task<> Blink(Ref<Object> host, int count, float seconds, Delegate<bool> light);
    /// The doom wheels' blink after a stop, twice in a second and a half: slot `index` alone lit, then darkened,
    /// `redraw` showing that slot each time. The slot stays chosen in the data only: on screen it rests dark until
    /// the fresh data redraws the wheel.
    static Task<> Blink(Ref<Object> host, LuckyTurntableDataPtr data, int index, Delegate<> redraw);
    static constexpr int kBlinks = 2;
    static constexpr float kBlinkSeconds = 1.5f;

    /// Selects one slot of the turntable with its tick; false when it is lit already, and the views need no redraw.
    bool Light(LuckyTurntableData& data, int index);
    /// The end of a draw: no slot selected, the drawn rewards shown, the turntable asked for again. The slot lit last
    /// stays lit on screen until the fresh data redraws the wheel.
    void End(LuckyTurntableData& data);

    /// The slot lit last, -1 for none.
    int preAniSelectIndex = -1;
};

/// The first slot view that shows the reward row `id`; -1 when none does.
template <class View>
int SlotIndexOf(const std::vector<Ref<View>>& views, int id) {
    for (int i = 0; i < std::ssize(views); ++i) {
        if (views[i]->getID() == id) return i;
    }
    return -1;
}

}  // namespace wk

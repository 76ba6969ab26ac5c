/*
 * Turns a draw's result into a list of slots to light, plays that list with easing, and blinks the
 * slot where it stops. RunEach hands the last slot of one path to the next as its start, so
 * several prizes follow on from each other. Light and End change the turntable's selection
 * together with the remembered slot.
 */
#include "activities/lottery/highlight_sweep.h"

#include <algorithm>
#include <cmath>

#include "core/sound/sound_manager.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"

namespace wk {
namespace {

constexpr int kTickSound = 20021;

}  // namespace

std::vector<int> HighlightSweep::Path(const std::vector<int>& candidates, int last, int result) const {
    std::vector<int> path;
    for (int lap = 0; lap < laps; ++lap) {
        for (const int index : candidates) {
            // Only the first lap is cut short. With candidates 1, 3, 5, two laps, last 3 and
            // result 1 the path is 3, 5, then 1, 3, 5, then 1.
            if (lap == 0 && resume && last != 0 && index < last) continue;
            path.push_back(index);
        }
    }
    for (const int index : candidates) {
        if (index <= result) path.push_back(index);
    }
    return path;
}

Task<> HighlightSweep::Run(Ref<Object> host, std::vector<int> path, Delegate<int> light) const {
    if (path.empty()) co_return;  // a ring with no cells to sweep only blinks its prize
    const int steps = static_cast<int>(path.size()) - 1;
    // The eased position is a whole slot: each slot is lit once as the run passes it.
    const Tween run = Tween::Progress(runSeconds,
                                      [path, light, steps](float t) {
                                          light(path[static_cast<size_t>(std::lround(t * static_cast<float>(steps)))]);
                                      })
                          .SetEase(Ease::InOutCubic)
                          .SetTarget(host)
                          .Play();
    co_await run.Finished();
}

Task<bool> HighlightSweep::RunEach(Ref<Object> host, std::vector<int> drawnIds,
                                   std::function<std::vector<int>(int, int)> pathOf, Delegate<int> light,
                                   float pause) const {
    int last = 0;
    for (const int id : drawnIds) {
        std::vector<int> path = pathOf(id, last);
        // An empty path lights nothing, so the stop before it remains the next start.
        if (!path.empty()) last = path.back();
        co_await Run(host, std::move(path), light);
        co_await Delay(pause, host);
        if (!host) co_return false;
    }
    co_return true;
}

Task<> HighlightSweep::Blink(Ref<Object> host, int count, float seconds, Delegate<bool> light) {
    // A blink has a lit and a dark half: 1.5 seconds for 2 blinks gives 0.375 seconds a half. The
    // lower bound of 1 keeps a count of 0 from dividing by zero.
    const double step = seconds / (2.0 * std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        light(true);
        co_await Delay(step, host);
        light(false);
        co_await Delay(step, host);
    }
}

Task<> HighlightSweep::Blink(Ref<Object> host, LuckyTurntableDataPtr data, int index, Delegate<> redraw) {
    co_await Blink(host, kBlinks, kBlinkSeconds, [data, index, redraw](bool lit) {
        if (lit) data->setDataListSelect(index);
        if (!lit) data->SetSelect(index, false);
        redraw();
    });
    // A window closed mid-blink has ended its draw, whose end cleared every slot: it is not chosen again.
    if (host) data->SetSelect(index, true);
}

bool HighlightSweep::Light(LuckyTurntableData& data, int index) {
    if (index == preAniSelectIndex) return false;
    data.setDataListSelect(index);
    preAniSelectIndex = index;
    SoundManager::Instance().PlaySound(kTickSound);
    return true;
}

void HighlightSweep::End(LuckyTurntableData& data) {
    data.setDataListSelect(-1);
    // Forgetting the slot lets the next draw light and tick even when it begins where this one
    // stopped.
    preAniSelectIndex = -1;
    data.LuckyAniEndHandle();
}

}  // namespace wk

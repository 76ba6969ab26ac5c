#include "activities/fishing/fishing_reel.h"

#include <algorithm>
#include <cmath>

#include "config/tables/fishing_state.h"
#include "engine/base/random.h"

namespace wk {
namespace {

/// The bar keeps this much clear at each end, and the outer zone inside its edges.
constexpr float kBarMargin = 20, kZoneMargin = 10;
/// The fish's pull follows its random target by this share each tick.
constexpr float kFishForceSmoothing = 0.2f;
constexpr float kTensionOffset = 0.2f;
constexpr float kRestTension = 0.1f;

/// Two decimals, ties to even.
double RoundRate(double rate) { return std::nearbyint(rate * 100.0) / 100.0; }

bool Hits(const Rect& zone, float left, float right, float y) {
    return y >= zone.min.y && y <= zone.max.y && right >= zone.min.x && left <= zone.max.x;
}

}  // namespace

void FishingReel::SetAreaRates(int outerPercent, int innerPercent) {
    areaRate = RoundRate(outerPercent / 100.0);
    // A map without an outer zone would divide by zero.
    areaRate2 = outerPercent == 0 ? 0.0 : RoundRate(static_cast<double>(innerPercent) / outerPercent);
}

void FishingReel::PlaceZones(const Rect& bar) {
    const float w = (bar.Width() - 2 * kBarMargin) * static_cast<float>(areaRate);
    // A zone wider than its room would give an empty range to draw from: it then starts at the room's left.
    const float x =
        Random::Global().Range(bar.min.x + kBarMargin, std::max(bar.min.x + kBarMargin, bar.max.x - w - kBarMargin));
    subArea = {{x, bar.min.y}, {x + w, bar.max.y}};
    const float w2 = (w - 2 * kZoneMargin) * static_cast<float>(areaRate2);
    const float x2 = Random::Global().Range(x + kZoneMargin, std::max(x + kZoneMargin, x + w - w2 - kZoneMargin));
    subSubArea = {{x2, bar.min.y}, {x2 + w2, bar.max.y}};
}

void FishingReel::UpdateLine(float deltaTime) {
    line_currentX = std::clamp(line_currentX + direction * lineSpeed * deltaTime, -halfAreaWidth, halfAreaWidth);
    if (line_currentX >= halfAreaWidth || line_currentX <= -halfAreaWidth) direction = -direction;
}

int FishingReel::QualityAt(float markerWidth, float markerY) const {
    const float left = line_currentX - markerWidth / 2, right = line_currentX + markerWidth / 2;
    if (Hits(subSubArea, left, right, markerY)) return 3;
    if (Hits(subArea, left, right, markerY)) return 2;
    return 1;
}

void FishingReel::ApplyState(const Configs::FishingStateItem& state) {
    tension1 = state.Tension1;
    tension2 = state.Tension2;
    dis_decreaseRate = state.Distance1;
    dis_increaseRate = state.Distance2;
    accelerationFactor = state.AccelerationCoefficient;
}

ReelOutcome FishingReel::Tick(float deltaTime, float fishPull) {
    AdjustTension(deltaTime, fishPull);
    if (lineTension >= 1) return ReelOutcome::Snapped;
    return UpdateDistance(deltaTime);
}

/// The held gain is per tick, not per second: the game's pace follows the frame rate.
void FishingReel::AdjustTension(float deltaTime, float fishPull) {
    fishingRodForceDeclinePerSec = static_cast<float>(tension2 / 100);
    fishForce += (fishPull - fishForce) * kFishForceSmoothing;
    // A slack line of tension 0 would divide by zero.
    const float pull = lineTension > 0 ? accelerationFactor / lineTension : 0;
    const float gain = (isButtonPressed ? tension1 / 100.0f : 0.0f) * fishRodAccelerationFactor + pull * deltaTime;
    const float decline = fishingRodForceDeclinePerSec * deltaTime;
    const float loss = fishingRodForce - decline >= 0 ? decline : 0;
    fishingRodForce += gain - loss;
    lineTension = std::clamp(fishingRodForce - fishForce + kTensionOffset, 0.0f, 1.0f);
}

ReelOutcome FishingReel::UpdateDistance(float deltaTime) {
    if (isButtonPressed) {
        currentDistance = std::max(0.0f, currentDistance - deltaTime * dis_decreaseRate);
    } else {
        currentDistance = std::min(escapeDistance, currentDistance + deltaTime * dis_increaseRate);
    }
    const int shown = ShownDistance();
    if (shown <= 0) return ReelOutcome::Landed;
    if (shown >= escapeDistance) return ReelOutcome::Escaped;
    return ReelOutcome::None;
}

float FishingReel::DistanceScale() const {
    return maxScale + (minScale - maxScale) * std::clamp(currentDistance / escapeDistance, 0.0f, 1.0f);
}

void FishingReel::Reset() {
    isButtonPressed = false;
    fishingRodForce = 0;
    fishForce = 0;
    lineTension = kRestTension;
}

}  // namespace wk

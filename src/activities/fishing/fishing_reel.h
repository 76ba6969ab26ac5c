#pragma once

#include "engine/base/math.h"

namespace wk {

namespace Configs {
struct FishingStateItem;
}  // namespace Configs

/// The fish's behaviour, as the FishingState rows number it.
enum class FishStatus { status1 = 1, status2 = 2, status3 = 3 };

/// How a fight ended on a tick.
enum class ReelOutcome { None, Landed, Escaped, Snapped };

/// The rules of the reel mini-game, apart from its screen: the aim's zones and marker, and the fight's tension and
/// distance. The fishing window drives it on its reel tick and draws what it holds.
class FishingReel {
public:
    static constexpr float halfAreaWidth = 220;
    static constexpr float lineSpeed = 600;
    /// The fish gets away at this distance.
    static constexpr float escapeDistance = 200;
    /// The range of the distance at which a fight begins.
    static constexpr float minDistance = 80, maxDistance = 120;
    /// The marker's scale at 200 m and at 0 m.
    static constexpr float minScale = 0.5f, maxScale = 0.7f;
    static constexpr float reel_speed = 10;

    /// Zone shares from the map's `IntervalProportion` percents of its second and third rows.
    void SetAreaRates(int outerPercent, int innerPercent);
    /// Draws the outer and inner zones on a bar of that rectangle (its own space).
    void PlaceZones(const Rect& bar);
    /// Moves the marker by one tick of `deltaTime`, turning at either end.
    void UpdateLine(float deltaTime);
    /// The quality where a marker of that width stops: 3 inner zone, 2 outer zone, 1 elsewhere.
    int QualityAt(float markerWidth, float markerY) const;

    /// The fight begins at this distance.
    void SetDistance(float distance) { currentDistance = distance; }
    void ApplyState(const Configs::FishingStateItem& state);
    /// One tick: force, tension and then distance. A snap ends the tick before the distance moves.
    ReelOutcome Tick(float deltaTime, float fishPull);
    /// The end of a cast: the distance and fish state stay for the next one.
    void Reset();

    /// The marker's scale for the distance.
    float DistanceScale() const;
    /// Whole metres shown.
    int ShownDistance() const { return static_cast<int>(currentDistance); }

    // Aim.
    double areaRate = 0.3, areaRate2 = 0.3;
    Rect subArea{}, subSubArea{};
    float line_currentX = 0;
    float direction = 1;

    // Fight.
    bool isButtonPressed = false;
    float lineTension = 0.1f;
    float fishingRodForce = 0, fishForce = 0;
    float fishingRodForceDeclinePerSec = 0.3f;
    int tension1 = 0, tension2 = 0;
    float accelerationFactor = 0.05f;
    /// The rod's `AccelerationCoefficientCoefficient`: how much of a held tick's pull builds up.
    float fishRodAccelerationFactor = 0.001f;
    float currentDistance = 0;
    int dis_decreaseRate = 20, dis_increaseRate = 18;
    FishStatus currentFishStatus = FishStatus::status1;
    float nextStatusUpdateTime = 0;

private:
    void AdjustTension(float deltaTime, float fishPull);
    ReelOutcome UpdateDistance(float deltaTime);
};

}  // namespace wk

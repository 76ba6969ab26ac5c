#pragma once

namespace wk {

/// A score track places each step at its need's share of the sum of all needs. This is the track's length that lets
/// the highest step land at `reach`, so that the steps spread over the whole room; `reach` itself without steps.
inline float ScoreTrackLength(float reach, float highest, float allScore) {
    return highest > 0 && reach > 0 ? reach * allScore / highest : reach;
}

}  // namespace wk

#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "ui/framework/ui_base.h"

namespace wk {

class RoleBaseData;

/// Places far enough from all those already taken, drawn at random within a rectangle centred on the origin.
class SpacedPlacer {
public:
    /// Draws so often before it gives up on a place.
    static constexpr int kMaxDraws = 100;

    SpacedPlacer(Vec2 size, float spacing) : size_(size), spacing_(spacing) {}
    /// None when no free place turned up: the area is too small for so many.
    std::optional<Vec2> GetRandomPos();
    bool PosIsEffective(Vec2 position) const;
    const std::vector<Vec2>& Taken() const { return posList; }

private:
    Vec2 size_;
    float spacing_;
    std::vector<Vec2> posList;
};

/// One nearby player scattered over the search scene.
class RankSearchRoleItem : public UIResBase {
public:
    void SetData(const RoleBaseData& role);
};

/// The short search scene between a match and its enemy: a turning search icon, growing dots, the nearby players.
class PlunderSearchView : public UIWindowBase {
public:
    void SetPlayerShow();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void CreateRoleItem(Vec2 position, const RoleBaseData& role);
    void OnSecondTimer();

    int timerId = -1;
    int secondCount = 0;
    float intervalRotation = -5;
    /// Keeps the `posList` of places taken.
    std::optional<SpacedPlacer> placer;
    int soundId = -1;
};

}  // namespace wk

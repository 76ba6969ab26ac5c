#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class SkillItemBase;

/// The look of a frost area: it opens, lasts and closes, each part between two times on the battle clock.
class FrostNovaBullet final : public Component {
public:
    /// Times the item's visual, if it has one, to its triggers. The lasting part may overlap the opening one.
    static void Play(const SkillItemBase& item, float holdDelay, float closeTime);

    void OnInit(Vec2 start, Vec2 hold, Vec2 end);
    void Update() override;
    void OnDisable() override { _isInit = false; }

    Ref<Node> startObj;
    Ref<Node> holdObj;
    Ref<Node> endObj;

private:
    Vec2 _startPlayTime{0};
    Vec2 _holdPlayTime{0};
    Vec2 _endPlayTime{0};
    bool _isInit = false;
};

}  // namespace wk

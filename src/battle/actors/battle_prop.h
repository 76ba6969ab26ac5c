#pragma once

#include "engine/scene/component.h"

namespace wk {

/// Something that flies across the field by itself. It goes back to its pool when it arrives or the battle ends.
class BattleProp : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// Whatever is still in flight when the battle ends goes back to its pool, won or lost, played out or quit: so it
    /// takes neither flag of "OverGame" and "OverGameNotNormal".
    void OnOverGame() { OnRecycle(); }

protected:
    virtual void OnRecycle() = 0;
};

}  // namespace wk

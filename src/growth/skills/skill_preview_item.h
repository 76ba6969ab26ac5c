#pragma once

#include "ui/framework/ui_element.h"

namespace wk {

/// A closable card that shows one battle skill upgrade: its icon, name and description (`<SkillPreviewItem>`).
class SkillPreviewItem : public UIResBase {
public:
    /// Fills the card from the `BattleSkillBuff` row of `id`, which must exist.
    void SetData(int id);
    void SetShow(bool show) { SetActive(show); }

private:
    void OnInit() override;
};

}  // namespace wk

/*
 * Looks the step up in the guide table; an unlisted step belongs to no guide.
 */
#include "base/plunder/guide_close_rule.h"

#include "config/tables/guide_son.h"

namespace wk {

bool IsStepOfGuide(EGuideID step, int motherGuideId) {
    const auto* row = Configs::GuideSon().Find(ToInt(step));
    return row && row->GuideMotherID == motherGuideId;
}

}  // namespace wk

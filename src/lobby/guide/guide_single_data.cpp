#include "lobby/guide/guide_single_data.h"

#include "core/log/log.h"
#include "engine/task/waits.h"
#include "ui/framework/ui_manager.h"

namespace wk {

using enum EGuideType;

// The dialogue of a step that has one (InitGuideDialogueData); a missing row speaks no words.
GuideSingleData::GuideSingleData(const Configs::GuideSonItem& row) : row(row) {
    if (row.DialogueID < 1) return;
    static const Configs::GuideDialogueItem kSilence{};
    const auto* line = Configs::GuideDialogue().Find(row.DialogueID);
    if (!line) Log::LogError("GuideDialogueData:没有配置数据{0}", row.DialogueID);
    m_GuideDialogue.emplace(line ? *line : kSilence);
}

EGuideType GuideSingleData::GuideType() const {
    switch (row.GuideType) {
        case 1: return Force;
        case 2: return row.IsShowFinger == 1 ? Weak : WeakNoFinger;
        case 3: return Dialoge;
        case 4: return Highlight;
        case 5: return Camera;
        default: return None;
    }
}

bool GuideSingleData::IsNeedGuideNode() const {
    return GuideType() == Force || GuideType() == Weak || GuideType() == Highlight;
}

bool GuideSingleData::IsNeedShowGuideMask() const { return GuideType() != WeakNoFinger && GuideType() != None; }

// No kind of step derives from this one, and a tapped step always counts as finished (IsFinish), so none of its
// callbacks is virtual.
Task<> GuideSingleData::CallGuideCallbackBefore() { return UIManager::OpenWindow(WindowModel::GuideMaskView); }

// Only the wait: the accepted tap closes a forced or weak step's window itself before it (GuideStepView::RunAccepted),
// where the window is at hand.
Task<> GuideSingleData::CallGuideCallbackAfter() const { return GuideDelay(EndDelayNum()); }

Task<> GuideDelay(int milliseconds) { return milliseconds >= 1 ? Delay(milliseconds / 1000.0) : Task<>(); }

}  // namespace wk

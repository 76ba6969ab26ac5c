#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/tables/guide_dialogue.h"
#include "config/tables/guide_son.h"
#include "engine/base/delegate.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_ids.h"

namespace wk {

enum class EGuideState { None, Wait, Ready, Running, Expired, Complete };

enum class EGuideType {
    None,
    Force,         ///< Darkens all but its node, which must be tapped.
    Weak,          ///< Points at its node; a tap elsewhere skips the guide.
    Dialoge,       ///< Someone speaks.
    WeakNoFinger,  ///< Leaves the screen to the player until a view finishes it, as a closing reward window does.
    Camera,        ///< Runs its action, which finishes it.
    Highlight,     ///< Has a node but no window; a view finishes it.
};

/// What someone says in a dialogue step, read from its GuideDialogue row.
class GuideDialogueData {
public:
    /// Given the row rather than its id: the step looks the id up, and stands an empty row in for a missing one.
    explicit GuideDialogueData(const Configs::GuideDialogueItem& row) : m_Cfg(&row) {}

    const std::string& GetDialogueName() const { return m_Cfg->Name; }
    const std::string& GetDialogueHeadUrl() const { return m_Cfg->Pic; }
    /// 0 for the left side, anything else for the right.
    int GetDialoguePosition() const { return m_Cfg->Position; }
    const std::string& GetDialogueContent() const { return m_Cfg->Desc; }

private:
    const Configs::GuideDialogueItem* m_Cfg;
};

/// One step of a guide: its GuideSon row, its state, and what a view has registered for it.
class GuideSingleData {
public:
    explicit GuideSingleData(const Configs::GuideSonItem& row);

    EGuideID GuideID() const { return static_cast<EGuideID>(row.GuideSonID); }
    EParentGuideID ParentGuideID() const { return static_cast<EParentGuideID>(row.GuideMotherID); }
    /// The kind that the row's GuideType and IsShowFinger give (InitGuideType).
    EGuideType GuideType() const;
    bool IsShowGuideFinger() const { return row.IsShowFinger == 1; }
    /// Degrees about the screen's normal.
    int FingerRotationZ() const { return row.Rotate; }
    /// The start and end delays, in milliseconds.
    int DelayNum() const { return row.Delayed; }
    int EndDelayNum() const { return row.DelayedEnd; }
    bool IsNeedGuideNode() const;
    bool IsNeedShowGuideMask() const;
    bool IsMissingNode() const { return IsNeedGuideNode() && !m_GuideNode; }
    /// An action whose view has gone would move nothing.
    bool IsMissingCameraAction() const {
        return GuideType() == EGuideType::Camera && (!m_GuideAction || m_GuideAction.OwnerEnded());
    }

    /// Before the action: covers the screen until the next step's window is there.
    static Task<> CallGuideCallbackBefore();
    /// The tap's own action, when a view registered one.
    void CallGuideCallback() const {
        if (m_GuideAction) m_GuideAction();
    }
    /// After the action: waits out the end delay.
    Task<> CallGuideCallbackAfter() const;

    /// Read in place rather than copied (InitInfoWithCfg) into m_GuideId, m_ParentGuideId, m_GuideType, m_Sort,
    /// m_DialogId, m_IsEndGuide, m_IsKeyGuide, m_GroupId, m_IsShowGuideFinger, m_FingerRotationZ, m_DelayNum and
    /// m_EndDelayNum.
    const Configs::GuideSonItem& row;
    // The properties GuideDialogues, GuideState, GuideNode and GuideAction are these fields.
    /// Null for a step in which nobody speaks.
    std::optional<GuideDialogueData> m_GuideDialogue;
    EGuideState m_GuideState = EGuideState::None;
    Ref<Node> m_GuideNode;
    Action m_GuideAction;
};

/// A step that several guides list is one object.
using GuideStep = std::shared_ptr<GuideSingleData>;

/// Waits one of the tables' delays, in game time; not at all for none.
Task<> GuideDelay(int milliseconds);

}  // namespace wk

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "battle/battle_fwd.h"
#include "battle/view/hud/flow_msg_layout.h"
#include "ui/framework/ui_base.h"

namespace wk {

class TextRenderer;

/// The numbers and words that rise over the field. A hit only adds to the totals of its cell of a coarse grid; a few
/// times a second each cell turns its totals into texts, which come from a fixed ring. Nothing is allocated for a hit.
/// The texts stay inside the part of the field that the HUD leaves free, clear of each other; one with no room is
/// dropped.
class BattleMsgPanel : public UIPanel {
private:
    enum class Status : uint8_t { Damage, Crit, Heal, EneryShield, Avoid, Immune, Shield };

    /// What has happened in one cell since its last texts.
    struct MergeHitMsg {
        int64_t dmgeVal = 0;
        int64_t replyVal = 0;
        Vec2 pos{0};
        /// A bit for each `Status`; none while the cell is idle.
        uint8_t statusCodes = 0;
    };
    struct FlowMsg {
        Ref<TextRenderer> text;
        Vec3 startPos{0};
        float startScale = 0;
        float flowTimer = 0;
        /// What it covers while it rises.
        Rect lane{};
    };

    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;
    static constexpr int kRingSize = 24;
    using Grid = std::array<MergeHitMsg, kColumns * kRows>;

    void OnLoadComplete() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Task<> LoadFlowMsgObj();
    void OnMonsterDamageFlowMsg(Monster& monster, const MonsHitResult& hit);
    void OnMonsterFlowMsg(const Monster& monster, Status status, int64_t amount);
    /// Turns the totals of both grids into texts.
    void HandleMergeHitMsg();
    void TakeHitMsgToFlowMsg(Grid& grid, bool isMainPlayer);
    void AddFlowMsgToUse(Status status, int64_t amount, Vec2 pos, bool isMainPlayer);
    /// The lanes of the texts on screen.
    std::span<const Rect> TakenLanes();
    static std::optional<Rect> FreeField();
    static void ReSetFlowMsgAnimParam(FlowMsg& msg, Vec3 startPos, float startScale);
    void HandleFlowShow();
    /// Moves the text of one slot on by a frame.
    void DoHandleFlowShow(int slot);
    static void PlayFlowShowAnim(const FlowMsg& msg);

    /// For the monsters of the main player's side, and for the others.
    Grid hitMsgMatrix{};
    Grid hitMsgMatrix2{};
    /// `useCount_` slots from `_msgUseStartIndex` on are on screen, the oldest first. A slot keeps its node for the
    /// next use.
    std::array<FlowMsg, kRingSize> _msgUseList{};
    int _msgUseStartIndex = 0;
    int useCount_ = 0;
    std::array<Rect, kRingSize> takenLanes_{};
    FlowMsgLayout layout_;
    float _updateTimer = 0;
    Ref<Node> _msgRoot;
    Ref<Node> _flowMsgObj;
};

}  // namespace wk

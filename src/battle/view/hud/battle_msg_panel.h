#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <queue>
#include <span>
#include <vector>

#include "battle/battle_fwd.h"
#include "ui/framework/ui_base.h"

namespace wk {

class TextRenderer;

/// The numbers and words that rise over the field. A hit only goes into a fixed cache; each frame the cache is merged
/// into the totals of a cell of a coarse grid, and a few times a second each cell turns its totals into texts, which
/// live in a fixed ring. Nothing is allocated for a hit.
class BattleMsgPanel : public UIPanel {
public:
    /// A text's life, in real seconds, and its sizes: it pops, settles, rises and fades.
    static constexpr float kDuration = 0.9f;
    static constexpr float kStartHeight = 1.2f;
    static constexpr float kRiseHeight = 1;
    static constexpr float kStartScale = 0.15f;
    static constexpr float kEndScale = 0.1f;
    static constexpr float kCritScale = 1.4f;
    static constexpr float kEndAlpha = 0.15f;

    /// The codes of the cached hits, in the order of their looks.
    enum class Status : uint8_t { Damage, Crit, Heal, EneryShield, Avoid, Immune, Shield };

    /// One cached hit: damage is negative, a heal positive.
    struct HitMsg {
        int64_t dmgeVal = 0;
        Vec2 pos{0};
        bool isMainPlayer = false;
        Status statusCode = Status::Damage;
    };
    /// What has happened in one cell since its last texts.
    struct MergeHitMsg {
        int64_t dmgeVal = 0;
        int64_t critDmgeVal = 0;
        int64_t eneryShieldDmgeVal = 0;
        int64_t replyVal = 0;
        Vec2 pos{0};
        bool isActive = false;
        /// Bit 0 dodged, bit 1 immune, bit 2 absorbed.
        uint8_t statusCodes = 0;
    };
    struct FlowMsg {
        Ref<Node> obj;
        Ref<TextRenderer> text;
        float duration = kDuration;
        float aniTime1 = 0;
        float aniTime2 = 0;
        float aniTime3 = 0;
        float aniTime4 = 0;
        float startScale = kStartScale;
        float endScale = kEndScale;
        float flowTimer = 0;
        Vec3 startPos{0};
        Vec3 endPos{0};
        /// The text's size at scale 1, in world units, measured when it is made.
        Vec2 size{0};
    };
    /// Where a boss's HP bar and name stand, and how fast they come down the field.
    struct BossHud {
        Rect area;
        float descent = 0;
    };

    static constexpr int kColumns = 4;
    static constexpr int kRows = 8;
    static constexpr int kRingSize = 128;
    static constexpr int kCacheSize = 512;
    using Grid = std::array<std::array<MergeHitMsg, kRows>, kColumns>;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Task<> LoadFlowMsgObj();
    void OnMonsterDamageFlowMsg(Monster& monster, const MonsHitResult& hit);
    void MonsterHpReplyFlowMsg(Monster& monster, int64_t amount);
    void OnMonsterFlowMsg(const Monster& monster, const MonsHitResult& hit, bool isReply);
    /// Adds the cached hits to the totals of their cells, and empties the cache.
    void HandleMergeHitMsg();
    void TakeHitMsgToFlowMsg(Grid& grid, bool isMainPlayer);
    void AddFlowMsgToUse(Status status, int64_t value, float x, float y, float z, bool isMainPlayer);
    static void ReSetFlowMsgAnimParam(FlowMsg& msg, Vec3 position);
    /// Lowers each text whose rest of its rise would cross a boss's HP bar or name until it passes beneath them.
    void KeepTextsClearOfBosses();
    static void KeepClearOfBosses(FlowMsg& msg, std::span<const BossHud> huds);
    void HandleFlowShow();
    /// Moves the text of one slot on by a frame, and retires it once its time is up and it is the oldest.
    void DoHandleFlowShow(int slot);
    static void PlayFlowShowAnim(FlowMsg& msg);
    /// The ring's slot after this one.
    static int Next(int slot) { return (slot + 1) % kRingSize; }
    /// Steps through the slots in use, oldest first; a step may retire the slot it is given.
    template <class F>
    void ForEachSlotInUse(F step) {
        const int end = _msgUseEndIndex;
        for (int slot = _msgUseStartIndex; slot != end;) {
            slot = Next(slot);
            step(slot);
        }
    }

private:
    /// For the monsters of the main player's side, and for the others.
    Grid hitMsgMatrix{};
    Grid hitMsgMatrix2{};
    std::array<HitMsg, kCacheSize> _cacheHitMsgList{};
    int _cacheIndex = 0;
    /// The texts on screen are the slots after the start index up to the end index; equal indices mean none.
    std::array<std::unique_ptr<FlowMsg>, kRingSize> _msgUseList{};
    int _msgUseStartIndex = -1;
    int _msgUseEndIndex = -1;
    std::queue<std::unique_ptr<FlowMsg>> _msgPools;
    float animationSpeedFactor = 1;
    float _updateTimer = 0;
    /// Refilled each frame, kept to spare the allocation.
    std::vector<BossHud> bossHuds_;
    Ref<Node> _msgRoot;
    Ref<Node> _flowMsgObj;
};

}  // namespace wk

#pragma once

#include <optional>
#include <vector>

#include "activities/boardgame/monopoly_manager.h"
#include "engine/animation/animation_curve.h"
#include "engine/tween/tween.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct TurntableRewardContentItem;
}  // namespace wk::Configs

namespace wk {

class RectTransform;

/// How a wheel or strip comes to rest: a velocity curve through zero-slope keys, and the position curve that it
/// integrates to, over the spin's duration.
namespace SpinCurve {
AnimationCurve GenerateVelocityCurve(std::vector<Vec2> keys);
/// The prize strip's: it runs longer at full speed than a wheel.
AnimationCurve GenerateSlotVelocityCurve();
AnimationCurve CreatePositionCurveFromVelocity(const AnimationCurve& velocity, float duration);
}  // namespace SpinCurve

/// A prize of a board wheel: its background by quality, its item and count times the stake. Its Init is the base's;
/// of its row (`cfg`) it keeps only the `ID` that the wheel stops on.
class MonoLkTurnTableRewardItem : public UIResBase {
public:
    /// Shows the count times the board's stake.
    void SetItemData(const Configs::TurntableRewardContentItem& row);
    int GetRewardSlotId() const { return slotId_; }

private:
    int slotId_ = 0;
};

/// What the two board wheels share: the draw from the roll reply, the report of the spin's end (then of the reward
/// window's), the skip by the mask. A window without a draw reports both at once, so that the turn goes on.
class MonopolyTurnTableBaseView : public UIWindowBase {
protected:
    MonopolyTurnTableBaseView(MonoPolyEnum::MonopolyTaskEnum spunStep, int openSound, int spinSound)
        : spunStep_(spunStep), openSound_(openSound), spinSound_(spinSound) {}

    void OnInit(const Args& args) override;
    void OnShow() override;
    void OnDestroy() override;

    /// False when the reply cannot be played.
    virtual bool CanPlay() const { return luckyResultRsp.has_value(); }
    virtual void RefreshPanel() = 0;
    virtual void DoPlayAnim() = 0;
    /// Stops what runs and puts everything at its end.
    virtual void StopAnims() = 0;
    void OnClickStartBtn();
    void SkipAnimation();
    /// Tells the turn that the spin is over, then shows the rewards; their window's end closes this one.
    void OnAnimComplete();

    std::optional<md::TryLuckyRsp> luckyResultRsp;
    bool IsAutoStart = false;
    bool IsPlayAnim = false;

private:
    MonoPolyEnum::MonopolyTaskEnum spunStep_;
    int openSound_;
    int spinSound_;
    int spinAudioUID = 0;
    bool reported_ = false;
};

/// The lucky wheel (353): six prizes turned to the drawn one while the needle wobbles.
class MonopolyLuckyTurnTableView : public MonopolyTurnTableBaseView {
public:
    MonopolyLuckyTurnTableView();
    float TotalAngle() const { return totalAngle; }
    int GetTargetRewardIdx() const;

private:
    static constexpr float totalDuration = 5.5f;

    void OnLoadComplete() override;
    void OnDestroy() override;
    void InitRewardItemViewList();
    void RefreshPanel() override;
    void DoPlayAnim() override;
    void StopAnims() override;
    float GetTotalAngle() const;
    void DoTurnTableAnim();
    void DoCompassAnim();

    std::vector<Ref<MonoLkTurnTableRewardItem>> rewardItemViewList;
    float totalAngle = 0;
    Tween _turnTableTween;
    Tween _compassSequence;
};

/// A multiplier of the score wheel.
class MonopolyScoreItem : public UIResBase {
public:
    void SetItemData(const md::RateDetail& detail);
    int GetRateID() const { return detail1.id(); }
    Ref<Node> GetScoreText() const;

private:
    md::RateDetail detail1;
};

/// A prize of the score wheel's strip: its background by quality, its item and its count times a multiplier. Of its
/// row (`cfg`) it keeps the `ID` that the strip stops on and the `ItemCount` that the multiplier multiplies.
class MonopolyScoreRewardItem : public UIResBase {
public:
    /// Shows the count times the stake.
    void SetItemData(const Configs::TurntableRewardContentItem& row);
    void SetRateText(int times);
    int GetRewardSlotId() const { return slotId_; }

private:
    int slotId_ = 0;
    int itemCount_ = 0;
};

/// The score wheel (354): a strip of prizes that stops on the drawn one, then a wheel of eight multipliers that
/// stops on the drawn multiplier, which then multiplies the prize.
class MonopolyScoreTurnTableView : public MonopolyTurnTableBaseView {
public:
    MonopolyScoreTurnTableView();
    float TotalAngle() const { return totalAngle; }
    int RewardTargetIdx() const { return rewardTargetIdx; }
    int ScoreTargetIdx() const { return scoreTargetIdx; }

private:
    static constexpr float totalDuration = 3;
    static constexpr float scrollAnimDuration = 3;

    void OnLoadComplete() override;
    void OnDestroy() override;
    void InitScoreItemViewList();
    bool CanPlay() const override;
    void RefreshPanel() override;
    void DoPlayAnim() override;
    void PlaySlotAnimation();
    void SkipSlotAnimation();
    void StopAnims() override;
    void RefreshScoreList();
    void RefreshRewardList();
    void EnsureSufficientItems();
    int GetTargetRewardIndex() const;
    int GetScoreTargetIdx() const;
    /// A fresh total angle for the drawn multiplier; sets `scoreTargetIdx` too.
    float GetTotalAngle();
    float CalculateTargetPosition(int index) const;
    void OnScrollAnimComplete();
    void DoScoreAnim();
    void DoScoreFlyingAnimation();
    void OnFlyAnimComplete();
    void DoRewardItemAnim();
    void OnRewardItemAnimComplete();

    Ref<RectTransform> scoreRect;
    std::vector<Ref<MonopolyScoreItem>> scoreItemViewList;
    std::vector<Ref<MonopolyScoreRewardItem>> rewardItemViewList;
    float totalAngle = 0;
    int scoreTargetIdx = 0;
    int rewardTargetIdx = 0;
    int repeatTimes = 1;
    Tween scrollTween;
    Tween turnTableTween;
    Tween flySequence;
    Ref<Node> flyingTextObj;
    /// The copy of the multiplied prize that swells above the strip.
    Ref<Node> rewardObjCp;
    Tween rewardTween;
};

}  // namespace wk

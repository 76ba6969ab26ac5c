#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "ui/framework/ui_element.h"

namespace wk {

class Image;
class Sprite;
class FishingWireObj;

/// The rod's picture, frame by frame: the throw (frames 0 to 16) and the bend while a fish is reeled in (the resting
/// frame to 21). The template gives the frames, the rod tip of frames 9 to 21 and the resting frame.
class FishingRodAnimation final : public Component {
public:
    static constexpr int kLastThrowFrame = 16;
    static constexpr int kLastBendFrame = 21;
    /// The first frame that `headPosList` has a tip for.
    static constexpr int kFirstTipFrame = 9;

    void OnCreate() override;
    void Update() override;

    /// The resting frame; the bend and the tip stay.
    void OnShow();
    void PlayThrowingRod();
    bool IsThrowing() const { return throwing_; }
    /// One step of the bend: up when the fish came closer, down otherwise.
    void OnUpdate(float distanceChange);
    Vec2 GetHeadPos(int frame) const;

    std::vector<std::shared_ptr<Sprite>> fishingRodSprites;
    std::vector<Vec2> headPosList;
    int middleIndex = 9;
    float throwRodSpeed = 45;
    Vec2 headPos{0};
    int CurrentFrame() const { return shown_; }
    int BendFrame() const { return _playIndex; }

private:
    void ShowFrame(int frame);
    void StepThrow();

    int _curThrowRodIndex = kFirstTipFrame;
    int _playIndex = -1;
    int shown_ = -1;
    bool throwing_ = false;
    bool towardLower_ = true;
    float elapsed_ = 0;
};

/// The line, stretched from the rod tip to the swimming fish.
class FishingWireObj final : public Component {
public:
    void OnCreate() override;
    /// `fishPosition` in the rod holder's space. The window converts it through the scene rather than subtracting the
    /// holder's anchored position, which would hold only while the fish and the holder share a parent.
    void OnUpdate(Vec2 fishPosition);

    /// The rod's picture, whose tip the line hangs from.
    Ref<Node> fishingRodAnimation;
};

/// The rod that the fishing window loads under its rod holder, from the template of the rod in use.
class FishingRodItem : public UIResBase {
public:
    virtual void OnClick() {}

    void OnShow() const;
    void PlayThrowingRod() const;
    void StartFishing(Vec2 fishPosition);
    void StopFishing();
    /// Every frame of the fight; the bend follows the distance in samples of a tenth of a second.
    void OnUpdate(float distance, Vec2 fishPosition);

    std::string templatePath;
    const Ref<FishingRodAnimation>& Animation() const { return spAnim; }
    bool IsLineOn() const { return _isFishing; }

protected:
    void OnInit() override;

private:
    Ref<FishingRodAnimation> spAnim;
    Ref<FishingWireObj> wireObj;
    bool _isFishing = false;
    float _lstDist = -1;
    float _time = -1;
};

}  // namespace wk

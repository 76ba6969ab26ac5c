#include "activities/fishing/fishing_rod_item.h"

#include <algorithm>
#include <cmath>

#include "core/util/time_utils.h"
#include "engine/base/error.h"
#include "engine/sprite/sprite.h"
#include "engine/template/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/controls/ui_button.h"

namespace wk {
namespace {

/// The bend follows the distance in samples this long.
constexpr float kBendSample = 0.1f;

/// "x y x y ...": the rod tips, in the picture's own space.
std::vector<Vec2> ReadPoints(const Attributes& in, const char* name) {
    std::vector<Vec2> points;
    const auto text = in.Get<std::string>(name);
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() % 2 != 0) in.Fail(name, "needs pairs of numbers");
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        points.emplace_back(std::stof(std::string(words[i])), std::stof(std::string(words[i + 1])));
    return points;
}

}  // namespace

// --- Rod picture -----------------------------------------------------------------------------------------------

// It keeps no line of its own (`wireObj`): the line finds the rod, not the rod the line.
void FishingRodAnimation::OnCreate() { _curThrowRodIndex = kFirstTipFrame; }

// A template with fewer frames than the throw and the bend step through shows its nearest one, and one without frames
// keeps its picture, rather than failing the fight that drives them. The picture (`img`) is the image of the node the
// component sits on, so the template names none.
void FishingRodAnimation::ShowFrame(int frame) {
    if (fishingRodSprites.empty()) return;
    shown_ = std::clamp(frame, 0, static_cast<int>(fishingRodSprites.size()) - 1);
    GetNode()->Get<Image>()->SetSprite(fishingRodSprites[shown_]);
}

void FishingRodAnimation::OnShow() { ShowFrame(middleIndex); }

Vec2 FishingRodAnimation::GetHeadPos(int frame) const {
    const int index = frame - kFirstTipFrame;
    if (index < 0 || index >= std::ssize(headPosList))
        throw Error("FishingRodAnimation: no rod tip for frame " + std::to_string(frame));
    return headPosList[index];
}

void FishingRodAnimation::PlayThrowingRod() {
    _playIndex = middleIndex;
    ShowFrame(middleIndex);
    headPos = GetHeadPos(middleIndex);
    throwing_ = true;
    towardLower_ = true;
    elapsed_ = 0;
}

/// Back to the first frame, forward to the last of the throw, and back to rest.
void FishingRodAnimation::StepThrow() {
    _curThrowRodIndex += towardLower_ ? -1 : 1;
    ShowFrame(_curThrowRodIndex);
    if (_curThrowRodIndex >= kLastThrowFrame) {
        towardLower_ = true;
    } else if (towardLower_ && _curThrowRodIndex == middleIndex) {
        throwing_ = false;
    } else if (_curThrowRodIndex <= 0) {
        towardLower_ = false;
    }
}

// The throw steps on the picture's own update at its frame rate, not on a global timer (no `timerId`): it ends with
// the picture, so no timer is left to remove.
void FishingRodAnimation::Update() {
    if (!throwing_) return;
    elapsed_ += TimeUtils::GetDeltaTime();
    const float step = 1 / throwRodSpeed;
    while (throwing_ && elapsed_ >= step) {
        elapsed_ -= step;
        StepThrow();
    }
}

void FishingRodAnimation::OnUpdate(float distanceChange) {
    _playIndex = std::clamp(_playIndex + (distanceChange > 0 ? 1 : -1), middleIndex, kLastBendFrame);
    ShowFrame(_playIndex);
    headPos = GetHeadPos(_playIndex);
}

WK_TEMPLATE_WIDGET(FishingRodAnimation, [](FishingRodAnimation& rod, const Attributes& in) {
    const int count = in.Get("frameCount", 0);
    const auto pattern = in.Get<std::string>("frames");
    const size_t mark = pattern.find('#');
    if (count > 0 && mark == pattern.npos) in.Fail("frames", "needs a # for the frame number");
    for (int i = 0; i < count; ++i)
        rod.fishingRodSprites.push_back(Sprite::Find(std::string(pattern).replace(mark, 1, std::to_string(i))));
    rod.headPosList = ReadPoints(in, "tips");
    in.Read("middleIndex", rod.middleIndex);
    in.Read("throwRodSpeed", rod.throwRodSpeed);
});

// --- Line ------------------------------------------------------------------------------------------------------

// Pivoted at its top edge, so that placing it at the tip and stretching its height lets it hang from the tip.
void FishingWireObj::OnCreate() { RectTransform::Of(*GetNode()).SetPivot({0.5f, 1.0f}); }

/// Hangs from the tip and reaches the fish: its downward axis points from the tip to the fish.
void FishingWireObj::OnUpdate(Vec2 fishPosition) {
    RectTransform& line = RectTransform::Of(*GetNode());  // its _rectTrans
    // A template that names no rod leaves the line hanging from the holder's origin rather than failing the fight.
    const Vec2 tip = fishingRodAnimation ? fishingRodAnimation->Get<FishingRodAnimation>()->headPos : Vec2(0);
    line.SetAnchoredPosition(tip);
    // The window hands the fish in the rod holder's space already, so the holder's own place is not taken off here.
    const Vec2 toFish = fishPosition - tip;
    line.SetHeight(glm::length(toFish));
    GetNode()->SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(toFish.x, -toFish.y))});
}

WK_TEMPLATE_WIDGET(FishingWireObj,
                   [](FishingWireObj& wire, const Attributes& in) { in.Read("rod", wire.fishingRodAnimation); });

// --- Rod -------------------------------------------------------------------------------------------------------

// The second half of the base's Init (object, resComp): the root's btn binds OnClick, "imgIcon" holds the rod's img.
void FishingRodItem::OnInit() {
    BindClick("", [this] { OnClick(); });
    spAnim = Get<FishingRodAnimation>("imgIcon");
    wireObj = Get<FishingWireObj>("ImgWireObj");
    SetActive("ImgWireObj", false);
}

void FishingRodItem::OnShow() const { spAnim->OnShow(); }

void FishingRodItem::PlayThrowingRod() const { spAnim->PlayThrowingRod(); }

void FishingRodItem::StartFishing(Vec2 fishPosition) {
    _isFishing = true;
    SetActive("ImgWireObj", true);
    wireObj->OnUpdate(fishPosition);
}

void FishingRodItem::StopFishing() {
    _isFishing = false;
    SetActive("ImgWireObj", false);
}

void FishingRodItem::OnUpdate(float distance, Vec2 fishPosition) {
    const float now = TimeUtils::GetTime();
    if (_lstDist < 0) _lstDist = distance;
    if (_time < 0) _time = now;
    if (now - _time >= kBendSample) {
        spAnim->OnUpdate(_lstDist - distance);
        _lstDist = -1;
        _time = now;
    }
    if (_isFishing) wireObj->OnUpdate(fishPosition);
}

}  // namespace wk

/*
 * Small widgets that work apart from each other: a marker switched by its owner, a background
 * fitted to the screen's shape once at start, and a steady rotation applied each frame.
 */
#include "ui/controls/small_components.h"

#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace wk {

void RedDot::RefreshState(bool hasNew, int num) {
    const Ref<Node> dot = GetNode()->Find("ImageBg");
    if (!dot) return;
    dot->SetActive(hasNew);
    const Ref<Node> number = dot->Find("TextNum");
    // A plain dot's template has no number.
    if (!number) return;
    number->SetActive(hasNew && rpType == RedDotType::withNum);
    number->Get<Text>()->SetText(std::to_string(num));
}

void AutoAdapt::Start() {
    constexpr float kTallScreenRatio = 0.461538f;
    // A 1080 by 2400 screen gives 0.45 and counts as tall; 1080 by 1920 gives 0.5625 and does not.
    const bool isTall = Screen::Size().x / Screen::Size().y <= kTallScreenRatio;
    GetNode()->Get<AspectFitter>()->mode = isTall ? AspectMode::HeightControlsWidth : AspectMode::WidthControlsHeight;
    // One unit of overhang leaves no seam at the edges.
    const Vec2 overhang = isTall ? Vec2(0, 1) : Vec2(1, 0);
    // The overhang goes on the controlling axis, from which the fitter derives the other.
    GetRectTransform().SetOffsets(-overhang, overhang);
}

void Spin::Update() {
    GetNode()->SetLocalRotation(GetNode()->LocalRotation() *
                                AngleAxis(-degreesPerSecond * Time::UnscaledDeltaTime(), kForward));
}

}  // namespace wk

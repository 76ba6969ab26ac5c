#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/template/template.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"

namespace wk {

/// A screen canvas to put templates on, and a finger to touch them with.
class UiTest : public testing::Test {
protected:
    Ref<Node> Show(std::string_view xml) { return root = Template::Parse(xml)->Instantiate(canvas); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Step(1.0 / 60);
    }

    Rect BoundsOf(std::string_view path) const { return root->Get<RectTransform>(path)->ScreenBounds(); }

    static void Click(Vec2 point) {
        Input::PointerDown(point);
        Input::PointerUp(point);
        Step();
    }
    void Click(std::string_view path) const { Click(BoundsOf(path).Center()); }

    /// Holds still before letting go, unless it is a `fling`.
    static void Drag(Vec2 from, Vec2 by, bool fling = false) {
        constexpr int kSteps = 10;
        Input::PointerDown(from);
        for (int i = 1; i <= kSteps; ++i) {
            Input::PointerMove(from + by * (static_cast<float>(i) / kSteps));
            Step();
        }
        if (!fling) Step(30);
        Input::PointerUp(from + by);
        Step();
    }

    Ref<Node> canvas = Template::Parse("<Canvas/>")->Instantiate();
    Ref<Node> root;
};

}  // namespace wk

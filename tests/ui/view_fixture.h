/*
 * Sets up a canvas, the window manager and an item count source, and offers helpers that act and
 * then step frames until the windows have settled. Tests own items by writing to a map, which the
 * count port reads at every request.
 */
#pragma once

#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "core/ports.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "tests/support/log_capture.h"
#include "ui/framework/ui_manager.h"

namespace wk {

/// The window layers on a bare canvas, with no client around them. An error that a test leaves in the log fails it.
class ViewTest : public testing::Test {
protected:
    static constexpr int kCoin = ToInt(EItemType::Coin);
    static constexpr int kDiamond = ToInt(EItemType::Diamond);

    ViewTest() {
        RectTransform::Of(*canvas);
        canvas->AddComponent<Canvas>();
        UIManager::OnInit(canvas);
        Engine::On(FramePhase::Update).Add(UIManager::OnUpdate);
        // Indexing the map adds a missing item with zero, so an item no test has set counts as not
        // owned.
        ports::ItemCount.Bind([this](int itemId) { return owned[itemId]; });
    }
    void TearDown() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }

    static void Settle() { StepFrames(15); }
    /// The window's root.
    static Ref<Node> Open(WindowModel id, const Args& args = {}) {
        UIManager::OpenWindow(id, args);
        Settle();
        // Looked up after the frames, so a window that closed itself or did not open gives null.
        const Ref<UIWindowBase> window = UIManager::GetWindow(id);
        return window ? window->GetNode() : nullptr;
    }
    static void Click(const Ref<Node>& node) {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path();
        ASSERT_TRUE(EventSystem::Execute(node, PointerAction::Click, {})) << node->Path();
        Settle();
    }
    static std::string TextOf(const Ref<Node>& root, std::string_view path) { return root->Get<Text>(path)->GetText(); }

    LogCapture log;
    std::map<int, int64_t> owned;
    Ref<Node> canvas = Node::Create("MainCanvas");
};

}  // namespace wk

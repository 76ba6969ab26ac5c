#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

#include "engine/assets/content_dir.h"
#include "engine/io/files.h"
#include "engine/template/theme.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui_fixture.h"

namespace wk {
namespace {

constexpr const char* kRows[] = {"Row1", "Row2", "Row3", "Row4"};

/// Four templates of one size, from a folder laid over the content.
class AssetBudget : public UiTest {
protected:
    AssetBudget() {
        const std::filesystem::path folder = Files::DataDir() / "templates";
        std::filesystem::create_directories(folder);
        for (const char* name : kRows) {
            Files::WriteAtomic(
                folder / (std::string(name) + ".xml"),
                R"(<Row gap="4"><Text name="Label" text="a label long enough to need the heap"/></Row>)");
        }
        ContentDir::Overlay(Files::DataDir());
        // The kit's files, read for the theme, are not what is counted.
        Theme::Get();
        AssetStore::Sweep();
    }

    static std::weak_ptr<Template> Use(const char* address) { return AssetStore::LoadNow<Template>(address); }

    /// Each node's name and place on the screen, in order.
    std::vector<std::string> Layout(const Template& source) {
        const Ref<Node> copy = source.Instantiate(canvas);
        Step();
        std::vector<std::string> layout;
        copy->Visit([&layout](const Node& node) {
            const RectTransform* rect = node.TryGet<RectTransform>();
            const Rect bounds = rect ? rect->ScreenBounds() : Rect{};
            layout.push_back(
                fmt::format("{} {} {} {} {}", node.Name(), bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y));
        });
        copy->DestroyNow();
        return layout;
    }
};

TEST_F(AssetBudget, PastItsBudgetALoadForgetsTheLeastRecentlyUsedIdleAssets) {
    AssetStore::LoadNow<Template>(kRows[0]);
    const std::size_t one = AssetStore::Measure().bytes;  // The template and its file, kept under one address.
    AssetStore::SetIdleBudget(one * 3 / 2);
    const std::shared_ptr<Template> inUse = AssetStore::LoadNow<Template>(kRows[1]);
    const std::weak_ptr<Template> second = Use(kRows[2]);
    const std::weak_ptr<Template> first = Use(kRows[0]);  // Used again, so now newer than the second.
    const std::weak_ptr<Template> third = Use(kRows[3]);

    // Two idle ones are over the budget of one and a half: the second goes, the one in use stays however old.
    EXPECT_TRUE(second.expired());
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(third.expired());
    EXPECT_EQ(AssetStore::LoadNow<Template>(kRows[1]), inUse);
    const AssetStore::Usage usage = AssetStore::Measure();
    EXPECT_EQ(usage.assets, 3);
    EXPECT_EQ(usage.bytes, 3 * one);
    EXPECT_EQ(usage.idleBytes, 2 * one);
}

TEST_F(AssetBudget, AForgottenTemplateIsReadAgainAsItWas) {
    constexpr char kShowcase[] = "Assets/GameAssets/Kit/Showcase.prefab";
    std::shared_ptr<Template> showcase = AssetStore::LoadNow<Template>(kShowcase);
    const std::size_t bytes = showcase->Bytes();
    const std::vector<std::string> layout = Layout(*showcase);
    const std::weak_ptr<Template> forgotten = std::exchange(showcase, nullptr);

    AssetStore::SetIdleBudget(0);
    ASSERT_TRUE(forgotten.expired());
    showcase = AssetStore::LoadNow<Template>(kShowcase);
    EXPECT_EQ(showcase->Bytes(), bytes);
    EXPECT_EQ(Layout(*showcase), layout);
}

}  // namespace
}  // namespace wk

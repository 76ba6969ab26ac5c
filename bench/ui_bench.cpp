#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "bench/allocation_count.h"
#include "engine/assets/asset_store.h"
#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/template/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "ui/ui_feature.h"

namespace wk {
namespace {

void DrawFrame() {
    Engine::Step(1.0 / 60);
    Graphics::Render();
}

/// A frame of a screen of over 1,000 nodes on which nothing happens; both counters should be zero.
void IdleScreen(benchmark::State& state) {
    const Ref<Node> screen = Template::Parse(R"(<Canvas><Scroll layout="grid" gap="4">
        <ItemSlot repeat="340" icon="emoji:💎" count="$i" size="76"/></Scroll></Canvas>)")
                                 ->Instantiate();
    for (int warmUp = 0; warmUp < 3; ++warmUp) DrawFrame();
    const unsigned layouts = Layout::RebuildCount();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCount();
        DrawFrame();
        allocations += AllocationCount() - before;
    }
    state.counters["layouts"] = Layout::RebuildCount() - layouts;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    screen->DestroyNow();
}
BENCHMARK(IdleScreen)->Unit(benchmark::kMicrosecond);

/// A frame of scrolling back and forth through a list of so many rows.
void ScrollList(benchmark::State& state) {
    const Ref<Node> screen = Template::Parse(R"(<Canvas><List name="list" h="1500"><ListRow>
        <Text name="label" w="fill"/><Button text="领取"/></ListRow></List></Canvas>)")
                                 ->Instantiate();
    const Ref<RecyclingList> list = screen->Get<RecyclingList>("list");
    list->Init(static_cast<int>(state.range(0)), [](RecyclingList& from, int index) {
        from.NewListViewItem()->GetNode()->Get<Text>("label")->SetText(std::to_string(index));
    });
    list->MoveToItem(list->ItemCount() / 2 - 8);
    int frame = 0;
    for (auto _ : state) {
        list->velocity.y = frame++ / 30 % 2 == 0 ? 2400 : -2400;
        DrawFrame();
    }
    state.counters["cells"] = list->content->GetNode()->ChildCount() - 1;
    screen->DestroyNow();
}
BENCHMARK(ScrollList)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

void InstantiateShowcase(benchmark::State& state) {
    const Ref<Node> canvas = Template::Parse("<Canvas/>")->Instantiate();
    const auto showcase = Template::Load("Kit/Showcase");
    for (auto _ : state) {
        showcase->Instantiate(canvas)->DestroyNow();
        Engine::Step(1.0 / 60);
    }
    canvas->DestroyNow();
}
BENCHMARK(InstantiateShowcase)->Unit(benchmark::kMicrosecond);

/// Opening the largest window of the lobby: its nodes built from the template that the store kept (0), or from one
/// that it had let go and so reads again (1).
void OpenShopPanel(benchmark::State& state) {
    constexpr char kPanel[] = "Assets/GameAssets/UI/Prefab/MainShop/MainNewShopPanel.prefab";
    const bool readAgain = state.range(0) != 0;
    [[maybe_unused]] static const bool registered = (RegisterUIFeature(), true);
    const Ref<Node> canvas = Template::Parse("<Canvas/>")->Instantiate();
    for (auto _ : state) {
        if (readAgain) AssetStore::Sweep();
        AssetStore::LoadNow<Template>(kPanel)->Instantiate(canvas)->DestroyNow();
        Engine::Step(1.0 / 60);
    }
    canvas->DestroyNow();
}
BENCHMARK(OpenShopPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// Rows of the shop, built, laid out and drawn once, hidden, then destroyed: what the heap holds for each of their
/// nodes, shown and hidden.
void BuildShopRows(benchmark::State& state) {
    constexpr int kRows = 40;
    const Ref<Node> canvas = Template::Parse(R"(<Canvas><Scroll name="rows" gap="4"/></Canvas>)")->Instantiate();
    const Ref<Node> rows = canvas->Get("rows/Viewport/Content");
    const auto row = Template::Load("UI/Prefab/Shop/ShopPanelMoneyItem");
    double bytes = 0;
    double hiddenBytes = 0;
    int nodes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        std::vector<Ref<Node>> built;
        for (int i = 0; i < kRows; ++i) built.push_back(row->Instantiate(rows));
        DrawFrame();
        bytes = static_cast<double>(mallinfo2().uordblks - before);
        // A hidden tab's rows stay built: what they hold then.
        for (const Ref<Node>& one : built) one->SetActive(false);
        Engine::Step(1.0 / 60);
        hiddenBytes = static_cast<double>(mallinfo2().uordblks - before);
        nodes = 0;
        for (const Ref<Node>& one : built) one->Visit([&nodes](const Node&) { ++nodes; });
        for (const Ref<Node>& one : built) one->DestroyNow();
        Engine::Step(1.0 / 60);
    }
    state.counters["nodes"] = nodes;
    state.counters["bytesPerNode"] = bytes / nodes;
    state.counters["hiddenBytesPerNode"] = hiddenBytes / nodes;
    canvas->DestroyNow();
}
BENCHMARK(BuildShopRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wk

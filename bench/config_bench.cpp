/*
 * Times the loading of a table of ten thousand item rows from text in memory. The text and its
 * index entry are made and given to ConfigLoader before the timed loop, which loads the table anew
 * through LoadOnce and ReadItem. Afterwards the loader is initialised again with its defaults, in
 * place of the made-up table.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "config/load_once.h"
#include "config/tables/item_config.h"

namespace wk::Configs {
namespace {

constexpr int kRows = 10'000;

std::string ItemLines() {
    std::string text;
    for (int id = 0; id < kRows; ++id) {
        // The twenty values stand in the order in which ReadItem names its columns, so the two
        // must change together. Only the id differs between rows.
        text +=
            fmt::format(R"([{},"合金螺栓",1,10,3,0,["tag.png","限时"],"随处可见却必不可少的零件，用于修缮城墙。",0,3,)"
                        R"([[101,5],[102,1]],0.5,0,999,"Assets/GameAssets/UI/Texture/ItemIcon/alloy_bolt.png",)"
                        R"([[100,12.5]],null,null,0,[1,2]],)"
                        "\n",
                        id);
    }
    return text;
}

// An accessor loads its table once only, so the columns are listed again here.
void ReadItem(RowReader& reader, ItemConfigItem& row) {
    reader.ReadRow(row.Id, row.Name, row.IsShow, row.ShowSort, row.Quality, row.SubscriptType, row.TypeDesc,
                   row.Description, row.LinkId, row.UseType, row.UseRewardItem, row.UseCD, row.UseRewardId,
                   row.LimitNum, row.Icon, row.ProbalityShow, row.SpecialParams, row.DeleteItemRefund, row.ShowRewardFx,
                   row.ItemSource);
}

void LoadTenThousandItems(benchmark::State& state) {
    ConfigLoader::OnInit(ItemLines(), fmt::format("Items,0,{}", kRows));
    for (auto _ : state) {
        // A fresh null pointer in each iteration, so that LoadOnce has a table to load every time.
        Table<int32_t, ItemConfigItem>* table = nullptr;
        // Refused rows would make the load look faster than it is, so a short table fails the
        // benchmark.
        if (LoadOnce(table, "Items", {}, ReadItem).Count() != kRows) state.SkipWithError("rows were refused");
        state.PauseTiming();
        delete table;
        state.ResumeTiming();
    }
    ConfigLoader::OnInit();
}
BENCHMARK(LoadTenThousandItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wk::Configs

#include "activities/lottery/lucky_turntable_tip_view.h"

#include <array>
#include <sstream>

#include "activities/lottery/lucky_turntable_manager.h"
#include "config/tables/turntable_reward_content.h"
#include "config/tables/window_text.h"
#include "core/log/log.h"
#include "engine/base/ordered_map.h"

namespace wk {
namespace {

constexpr std::array kHeader{"轮次", "特等奖", "一等奖", "二等奖", "三等奖", "四等奖"};
constexpr int kPrizeClasses = 5;

/// Weights are tenths of a percent, written with no trailing zeros: 25 is 2.5%, 1000 is 100%.
std::string Percent(int weight) {
    std::ostringstream text;
    text.precision(15);
    text << weight * 0.1 << '%';
    return text.str();
}

}  // namespace

std::vector<std::string> LuckyTurntableTipView::getGridStr(const LuckyTurntableData* data) {
    std::vector<std::string> cells(kHeader.begin(), kHeader.end());
    if (!data) return cells;
    OrderedMap<int, std::array<int, kPrizeClasses>> sums;
    bool skipped = false;
    for (const auto* row : LuckyTurntableManager::getRewardCfgByTurntableID(data->getCurTurntableID())) {
        for (const auto& entry : row->FakeWeight) {
            // A row of no known class, or an entry without its round, has no cell to go to.
            if (row->RewardTypeID < 0 || row->RewardTypeID >= kPrizeClasses || entry.Count() < 2) {
                skipped = true;
                continue;
            }
            sums[entry[1]][row->RewardTypeID] += entry[0];
        }
    }
    if (skipped) Log::LogWarning("转盘概率表跳过了无法归类的权重, 转盘 {0}", data->getCurTurntableID());
    for (const auto& [round, classes] : sums) {
        cells.push_back(std::to_string(round));
        for (const int sum : classes) cells.push_back(Percent(sum));
    }
    return cells;
}

void LuckyTurntableTipView::OnInit(const Args& args) { viewData = args.GetOr<LuckyTurntableDataPtr>(0); }

void LuckyTurntableTipView::OnLoadComplete() { BindClick("btnMask", &LuckyTurntableTipView::CloseSelf); }

void LuckyTurntableTipView::OnShow() { initView(); }

void LuckyTurntableTipView::initView() {
    // The scrolled `content` fits its text for every turntable, not the doom turntable's alone: a fixed box would cut a
    // longer text short.
    // Opened without a turntable, or for one whose text row is missing, the rules stay empty and the rates still show.
    const auto* text = viewData ? Configs::WindowText().Find(viewData->GetExpandText()) : nullptr;
    SetText("Win/Scroll View/Viewport/Content/textTip", text ? text->Des : "");
    const bool withRates = viewData && viewData->getCurFunctionID() == EFuncType::LuckyTurntable3;
    SetActive("Win/rateContent", withRates);  // no empty rate frame beside another turntable's rules
    if (withRates) rateContent.Show(getGridStr(viewData.get()));
}

}  // namespace wk

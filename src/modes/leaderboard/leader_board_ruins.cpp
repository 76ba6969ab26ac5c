#include "modes/leaderboard/leader_board_ruins.h"

#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 1001;
constexpr int kInfoText = 5202;

}  // namespace

void RuinsRankPanel::Init(LeaderBoardPanelBaseData& data) {
    LeaderBoardBasePanel::Init(data);
    SetText(Path("titleContent/titlleText"), "废墟试炼排行");
    BindClick(Path("titleContent/btnInfo"), &RuinsRankPanel::onBtnInfo);
}

void RuinsRankPanel::onBtnInfo() {
    const LanguageManager& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
}

/// The settlement time comes with the board's rows.
void RuinsRankPanel::updateRankView(md::LB_TYPE type) {
    LeaderBoardBasePanel::updateRankView(type);
    if (type == Data().getLbType() && Data().SummaryTime() != endTime) RefreshEndTime(Data().SummaryTime());
}

void RuinsRankPanel::RefreshEndTime(int64_t time) {
    StopTimer(std::exchange(m_timerId, 0));
    endTime = time;
    // The seconds left stay in 64 bits: an end far ahead would wrap to a negative count in an int.
    if (ServerManager::TimeLeft(endTime) < 1) return;
    m_timerId = ShowCountdown(*this, "timeText", endTime, "剩余时间：{0}", TimeUtils::FormatSecondToDDHHMMSSS);
}

}  // namespace wk

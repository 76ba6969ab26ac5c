#include "modes/leaderboard/leader_board_world_boss.h"

#include "config/tables/world_boss_ranking_config.h"
#include "core/ports.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/countdown.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 52001;
constexpr int kInfoText = 52002;
constexpr auto kBoard = md::LB_TYPE_RANK_WORLD_BOSS;
constexpr float kHeaderHeight = 170;

}  // namespace

void LeaderBoardWorldBossPanel::Init(LeaderBoardPanelBaseData& data) {
    LeaderBoardBasePanel::Init(data);
    SetText(Path("titleContent/titlleText"), "世界BOSS排行");
    // The rank and the forecast take two lines above the podium.
    Get<RectTransform>(Path("regionSpace"))->SetHeight(kHeaderHeight);
    const int rank = ports::WorldBoss().rankId;
    SetActive("rankNode", rank >= 1);
    if (const auto* row = rank >= 1 ? Configs::WorldBossRankingConfig().Find(rank) : nullptr) {
        SetText("rankNode/rankText", row->Name);
        ShowRankIcon(row->Icon);
    }
    BindClick(Path("titleContent/btnInfo"), [] {
        const LanguageManager& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
    });
}

Task<> LeaderBoardWorldBossPanel::ShowRankIcon(std::string path) {
    SetActive("rankNode/rankIcon", false);
    co_await ResComp()->setImgResWithPath(Get<Image>("rankNode/rankIcon"), std::move(path));
    // A page gone with its window during the load has no badge left to show.
    if (!IsDestroy()) SetActive("rankNode/rankIcon", true);
}

void LeaderBoardWorldBossPanel::onShow() {
    const WorldBossStanding standing = ports::WorldBoss();
    const int current = standing.rankId;
    const int end = standing.preRankLv;
    const auto* row = Configs::WorldBossRankingConfig().Find(end);
    const std::string tip = !row || current == end ? std::string()
                            : end < current        ? "保持当前排名至今日结束，会掉段至" + row->Name
                                                   : "保持当前排名至今日结束，会升段至" + row->Name;
    SetActive("rankPreTipContent", current != end);
    SetActive("rankPreTipContent/upBg", current < end);
    SetActive("rankPreTipContent/downBg", end < current);
    SetText("rankPreTipContent/rankPreTipsText", tip);
    StartCountdown(standing.endTime);
}

// The season's end (endTime) is kept by the shared countdown that ticks it, not beside it on the page.
void LeaderBoardWorldBossPanel::StartCountdown(int64_t endTime) {
    StopTimer(std::exchange(m_timerId, 0));
    if (endTime - ports::ServerTime() < 1) return;
    // Once the season is past the countdown stops, and no timer is left running.
    m_timerId = ShowCountdown(*this, "timeText", endTime, "赛季剩余挑战时间：{0}", TimeUtils::FormatSecondToDDHHMMSSS,
                              {.run = [this] { m_timerId = 0; }});
}

void LeaderBoardWorldBossView::OnLoadComplete() { BindClick("Bot/btnReturn", &LeaderBoardWorldBossView::CloseSelf); }

void LeaderBoardWorldBossView::OnShow() {
    leaderBoardWorldBossPanel->Init(LeaderBoardManager::Instance().getPanelData(kBoard));
    // The page's showPanel runs its onShow; its root, shown already, stays so.
    leaderBoardWorldBossPanel->showPanel();
}

// The page is a widget of the window and ends with it; only the board, which the manager keeps, is emptied.
void LeaderBoardWorldBossView::OnDestroy() { LeaderBoardManager::Instance().getPanelData(kBoard).clearData(); }

}  // namespace wk

#include "modes/arena/arena_views.h"

#include "commerce/shop/shop_events.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/util/time_utils.h"
#include "engine/task/waits.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_events.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/arena/arena_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 51001;
constexpr int kInfoText = 51002;
constexpr int kPlaceCap = 100;
constexpr int kTicketPage = 402;
constexpr int kTicketGoods = 402006;
constexpr int kTicksBeforeBattle = 4;
constexpr double kFlashSeconds = 0.1;
constexpr int kFlashLoops = 3;
constexpr double kRollStepSeconds = 0.1;
constexpr float kRewardsWithOwnStrip = 638;
constexpr float kRewardsWithoutOwnStrip = 922;
constexpr Color kTierChosen{1, 1, 1, 1};
constexpr Color kTierOther{0.4f, 0.4f, 0.4f, 1};

ArenaManager& Arena() { return ArenaManager::Instance(); }
ArenaRankData& Rank() { return Arena().ArenaInfo().RankData; }
std::string SeasonLeft(int64_t seconds) { return "赛季倒计时：" + TimeUtils::FormatSecondToDDHHMM(seconds); }

}  // namespace

void ArenaEntry::OnInit() {
    SetBtnInfoStr(LanguageManager::Instance().GetText(kInfoTitle), LanguageManager::Instance().GetText(kInfoText));
    BindClick("btnGo", [] { UIManager::OpenWindow(WindowModel::ArenaMainView); });
    BindClick("btnSignUp", &ArenaEntry::OnBtnSignUpClick);
    BindRedDot("btnGo/RedDotItem", RedDotID::ArenaEntrance);
    BindRedDot("btnSignUp/RedDotItem", RedDotID::ArenaMainEntrance);
    ListenWhileShown(kOnItemCountChange, [this](int itemId, int) {
        if (itemId != kArenaTicket) return;
        RefreshArenaUI();
        Arena().UpdateArenaEntranceRedInfo();
    });
}

Task<> ArenaEntry::RefreshArenaUI() {
    const UnlockState unlock = FuncUnlockManager::Instance().IsUnlock(kArenaFunction);
    SetActive(unlock.open);
    SetText("rectMask/textMaskTip", unlock.text);
    if (!unlock.open) co_return;
    co_await Arena().ReqGetArenaDataAsync();
    if (IsDestroy()) co_return;
    const bool open = Arena().IsOpenSrv;
    SetShowMask(!open);
    if (!open) co_return SetActive(false);

    const bool signedUp = Arena().RankIndex > 0;
    for (const char* part : {"btnGo", "imgNumBg", "btnLeaderBoard"}) SetActive(part, signedUp);
    SetActive("btnSignUp", !signedUp);
    SetText("btnLeaderBoard/textRankIndex", signedUp ? std::to_string(Arena().RankIndex) : "未报名");
    SetText("textCanChallenge", signedUp ? ArenaManager::GetRankName(Arena().RankId) : "");
    if (signedUp) costItem_->SetItemAndText(kArenaTicket, ToText(ports::ItemCount(kArenaTicket) + Rank().FreeCount()));
    StartCountdown(Arena().EndTime, SeasonLeft);
}

Task<> ArenaEntry::OnBtnSignUpClick() {
    co_await ArenaManager::ReqEnterArena();
    if (!IsDestroy()) RefreshArenaUI();
}

void ArenaLeaderBoardItem::SetItemData(const LeaderBoardItemData& row, int) {
    const int place = row.getIndex();
    SetText("rankText", place >= 1 && place <= kPlaceCap ? std::to_string(place) : "100+");
    SetActive("top3Bg", !row.GetTopBgUrl().empty());
    SetSprite("top3Bg", row.GetTopBgUrl());
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(row.getRoleInfo());
    SetColor("nameText", LobbyPlayerDataManager::getUserNameColor(row.getRoleBaseInfo()));
    SetText("nameText", row.getName());
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(static_cast<int>(row.getCurArenaBattleFightVal())));
    SetText("rankScoreContent/rankScoreText", row.getBattleVal());
}

void ArenaMainView::OnLoadComplete() {
    FitBelowSafeArea(*this, "content", "content/topBg");
    BindClick("content/titleContent/btnInfo", [] {
        ViewHelper::ShowCommonDescPopView(LanguageManager::Instance().GetText(kInfoTitle),
                                          LanguageManager::Instance().GetText(kInfoText));
    });
    BindClick("content/Bot/btnReturn", [this] {
        CloseSelf();
        EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
    });
    BindClick("content/Bot/btnChallenge", &ArenaMainView::OnClickChallengeBtn);
    const std::pair<const char*, WindowModel> windows[] = {{"btnBattlePass", WindowModel::ArenaBattlePassView},
                                                           {"btnReward", WindowModel::ArenaRewardView},
                                                           {"btnRecord", WindowModel::ArenaRecordView},
                                                           {"btnShop", WindowModel::ArenaShopView}};
    for (const auto& [button, window] : windows) {
        const std::string path = std::string("content/topBg/btnGrid/") + button;
        SetActive(path, UIManager::IsRegistered(window));
        BindClick(path, [window] { UIManager::OpenWindow(window); });
    }
    // The quick purchase belongs to the shop; the button waits for its window.
    SetActive("content/Bot/item/addItemBtn", UIManager::IsRegistered(WindowModel::ShopQuickBuyPopView));
    BindClick("content/Bot/item/addItemBtn", [] {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, {kTicketPage, std::vector<int>{kTicketGoods}});
    });
    Listen(kGetLeaderBoardDataSuccess, [this](md::LB_TYPE type) {
        if (type == md::LB_TYPE_RANK_ARENA) RefreshPanel();
    });
    Listen(kOnUserShoppingRsp, [this](int) { PurchaseCallBack(); });
    Listen(kOnShopPanelOpen, &ArenaMainView::CloseSelf);
    Listen(kGuideStateChange, [this](EGuideID) { CloseSelf(); });
    BindRedDot("content/topBg/btnGrid/btnBattlePass/BattlePassRedDotItem", RedDotID::ArenaBattlePass);
}

void ArenaMainView::OnShow() { ShowAsync(); }

Task<> ArenaMainView::ShowAsync() {
    co_await Arena().ReqGetArenaDataAsync();
    if (IsDestroy()) co_return;
    MyUtils::clearOvernightRedDot(RedDotID::ArenaMainEntrance);
    Arena().UpdateArenaBattlePassRedInfo();
    Rank().ClearRankList();
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ARENA, -1, 1, md::LB_REGION_TYPE_UNKNOWN, {},
                                                      md::LB_TIME_RANGE_UNKNOWN);
    RefreshPanel();
}

void ArenaMainView::RefreshPanel() {
    if (IsDestroy()) return;
    const ArenaRankData& rank = Rank();
    const LeaderBoardRows& rows = rank.GetAllRankListData();
    SetActive("content/rankListContent/noDataTip", rows.empty());
    rankScroll.Show(rows);
    if (!rows.empty()) rankScroll.ScrollTo(0);
    const LeaderBoardItemData* mine = rank.GetMineRankData();
    SetActive("content/rankListContent/mineContent", mine != nullptr);
    if (mine) mineRankItem->SetItemData(*mine, -1);
    RefreshEndTime(rank.EndTime());

    SetText("content/topBg/Image/rankText", rank.RankIndex() < 1 ? "未报名" : Format("第{0}名", rank.RankIndex()));
    SetSprite("content/topBg/rankIcon", ArenaManager::GetRankIconUrl(rank.RankId()));
    SetText("content/topBg/rankName", ArenaManager::GetRankName(rank.RankId()));
    SetText("content/Bot/freeTimeText", Format("免费次数：{0}", rank.FreeCount()));
    SetActive("content/Bot/btnChallenge/chanllengeBtnContent/consumeContent", rank.FreeCount() < 1);
    SetText("content/Bot/item/itemNum", rank.ChallengeItemCnt());

    const std::string tips = "content/rankListContent/rankPreTipContent";
    SetActive(tips, rank.RankId() != rank.EndRankId());
    SetActive(tips + "/upBg", rank.RankId() < rank.EndRankId());
    SetActive(tips + "/downBg", rank.EndRankId() < rank.RankId());
    SetText(tips + "/rankPreTipsText", rank.GetRankPreStr());
}

void ArenaMainView::RefreshEndTime(int64_t endTime) {
    StopTimer(std::exchange(m_timerId, 0));
    if (static_cast<int32_t>(endTime - ports::ServerTime()) < 1) return;
    m_timerId = StartTimer(
        0,
        [this, endTime] {
            const int32_t rest = static_cast<int32_t>(endTime - ports::ServerTime());
            if (rest < 0) return StopTimer(std::exchange(m_timerId, 0));
            SetText("content/leftTimeContent/leftTimeText", SeasonLeft(rest));
        },
        true, 1);
}

Task<> ArenaMainView::OnClickChallengeBtn() {
    if (!co_await Arena().ReqArenaMatchEnemy() || IsDestroy()) co_return;
    if (Arena().ArenaInfo().MatchData.EnemyInfo.UID().empty()) {
        Log::LogError("Arena Mathch Enemy is Null");
        co_return;
    }
    UIManager::OpenWindow(WindowModel::ArenaLoadingView);
}

Task<> ArenaMainView::PurchaseCallBack() {
    co_await Arena().ReqGetArenaDataAsync();
    if (!IsDestroy()) SetText("content/Bot/item/itemNum", Rank().ChallengeItemCnt());
}

void ArenaLoadingView::OnShow() {
    const ArenaMatchData& match = Arena().ArenaInfo().MatchData;
    SetActive("content/enemyContent/enemyPaintingImg", false);
    m_time = 0;
    m_timerId = StartTimer(0, &ArenaLoadingView::LoadingOver, true, 1);
    RefreshSide("my", match.MySelfInfo);
    ShowPainting("content/mySelfContent/myPaintingImg", match.GetMyPanitingUrl(), &selfAvatarPicTaskId);
    PlayImageLoop();
    ShowMatchEnemyAnim();
}

void ArenaLoadingView::RefreshSide(const char* side, const RoleBaseData& role) {
    const std::string info = Format("content/info/{0}Info/", side);
    GetWidget<HeadItem>(info + side + "HeadItem")->SetDataByRoleInfo(role.RoleInfo());
    SetText(info + side + "Name", role.RoleName());
    SetText(info + "fightBox/" + side + "FightValue", MyUtils::FormatCombatEffectVal(role.TotalFightValue()));
}

void ArenaLoadingView::ShowRival(const LeaderBoardItemData& row) {
    GetWidget<HeadItem>("content/info/enemyInfo/enemyHeadItem")->SetDataByRoleInfo(row.getRoleInfo());
    SetText("content/info/enemyInfo/enemyName", row.getName());
    SetText("content/info/enemyInfo/fightBox/enemyFightValue",
            MyUtils::FormatCombatEffectVal(static_cast<int>(row.getCurArenaBattleFightVal())));
}

Task<> ArenaLoadingView::ShowPainting(const char* image, std::string path, int* request) {
    // Only the latest picture asked for a side may land on it.
    const int mine = ++*request;
    if (path.empty()) co_return;
    const auto sprite = co_await ResComp()->LoadSpriteAsyncByPath(path);
    if (IsDestroy() || mine != *request || !sprite) co_return;
    SetSprite(image, path);
    SetActive(image, true);
}

Task<> ArenaLoadingView::PlayImageLoop() {
    const std::vector<Ref<Node>> frames = Get("content/enemyContent/ImgContent")->Children();
    for (const Ref<Node>& frame : frames) frame->SetActive(false);
    for (int loop = 0; loop < kFlashLoops; ++loop) {
        for (const Ref<Node>& frame : frames) {
            frame->SetActive(true);
            co_await Delay(kFlashSeconds, this);
            frame->SetActive(false);
        }
    }
    ShowPainting("content/enemyContent/enemyPaintingImg", Arena().ArenaInfo().MatchData.GetEnemyPanitingUrl(),
                 &enemyAvatarPicTaskId);
}

Task<> ArenaLoadingView::ShowMatchEnemyAnim() {
    for (const LeaderBoardItemData& rival : Rank().GetRandom20RankListData()) {
        ShowRival(rival);
        co_await Delay(kRollStepSeconds, this);
    }
    RefreshSide("enemy", Arena().ArenaInfo().MatchData.EnemyInfo);
}

void ArenaLoadingView::LoadingOver() {
    if (++m_time < kTicksBeforeBattle) return;
    m_time = 0;
    StopTimer(std::exchange(m_timerId, 0));
    const ArenaMatchData& match = Arena().ArenaInfo().MatchData;
    if (!match.EnemyInfo.UID().empty()) LobbyBattleLevelManager::StartArenaBattle(match.EnemyInfo.UID(), match.AiParam);
}

void ArenaRecordItem::SetItemData(const ArenaRecordSingleData& record, int) {
    if (const RoleBaseData* other = record.GetChallengeInfo())
        GetWidget<HeadItem>("HeadItem")->SetDataByRoleBaseData(*other);
    SetText("playerName", record.GetChallengeName());
    const int64_t fightValue = record.GetChallengeFightVal();
    SetActive("fightBox", fightValue > 0);
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(static_cast<int>(fightValue)));
    SetText("timeText", record.GetTimeStr());
    SetText("resultText", record.IsWin() ? "<color=green>胜利</color>" : "<color=red>失败</color>");
    SetActive("attackIcon", record.IsChanllenge);
    SetActive("defenceIcon", !record.IsChanllenge);
    SetText("scoreChangeLabel", record.GetScoreStr());
}

void ArenaRecordView::OnLoadComplete() {
    BindClick("btnMask", &ArenaRecordView::CloseSelf);
    BindClick("Win/btnClose", &ArenaRecordView::CloseSelf);
}

void ArenaRecordView::OnShow() { Load(); }

Task<> ArenaRecordView::Load() {
    co_await Arena().ArenaInfo().RecordData.InitRecordListAsync();
    RefreshPanel();
}

void ArenaRecordView::RefreshPanel() {
    if (IsDestroy()) return;
    RefreshRecordList(Arena().ArenaInfo().RecordData.GetRecordList());
}

void ArenaRecordView::RefreshRecordList(const std::vector<ArenaRecordSingleData>& records) {
    SetActive("Win/noDatacontent", records.empty());
    list_.Show(records);
    if (!records.empty()) list_.ScrollTo(0);
}

void ArenaRankTabItem::SetItemData(const ArenaRankTabData& tier, bool selected, Action onClick) {
    SetColor("rankIcon", selected ? kTierChosen : kTierOther);
    SetText("rankName", tier.GetRankName());
    SetSprite("rankIcon", tier.GetRankIconUrl());
    SetActive("myRankNoteIcon", tier.IsMyRank());
    BindClick("", std::move(onClick));
}

void ArenaRankRewardItem::SetItemData(const ArenaRewardItemData& row, ArenaRewardType type) {
    GetWidget<PropStrip>("propScroll")->Show(row.GetRewardListByRewardType(type));
    SetActive("top3Bg", row.IsTop3());
    SetSprite("top3Bg", row.GetTopBgUrl());
    SetText("tipText", row.GetTipStr());
}

void ArenaRewardView::OnInit(const Args&) {
    curSelectRankId = myRankId = Arena().RankId;
    myRankIndex = Arena().RankIndex;
}

void ArenaRewardView::OnLoadComplete() {
    BindClick("btnMask", &ArenaRewardView::CloseSelf);
    BindClick("Win/btnClose", &ArenaRewardView::CloseSelf);
    BindClick("Win/tabs/btnDaily", &ArenaRewardView::OnClickDailyBtn);
    BindClick("Win/tabs/btnSeason", &ArenaRewardView::OnClickSeasonBtn);
}

void ArenaRewardView::OnClickDailyBtn() {
    curSelectedType = ArenaRewardType::Daily;
    RefreshBtnSelectBg(curSelectedType);
    RefreshPanel();
}

void ArenaRewardView::OnClickSeasonBtn() {
    curSelectedType = ArenaRewardType::Season;
    RefreshBtnSelectBg(curSelectedType);
    RefreshPanel();
}

void ArenaRewardView::RefreshBtnSelectBg(ArenaRewardType type) {
    SetActive("Win/tabs/btnDaily/selectBg", type == ArenaRewardType::Daily);
    SetActive("Win/tabs/btnSeason/selectBg", type == ArenaRewardType::Season);
}

void ArenaRewardView::OnClickRankTabItem(int rankId) {
    curSelectRankId = rankId;
    RefreshPanel();
}

void ArenaRewardView::RefreshPanel() {
    if (IsDestroy()) return;
    RefreshRankTabList();
    RefreshRewardList();
    SetText("Win/myRewardContent/rankText", Format("第{0}名", Arena().RankIndex));
    RefreshMyRewardList();
    RefreshTimeTips();
    RefreshCountDown();
    RefreshMyRewardContentVisible();
    RefreshTips();
}

void ArenaRewardView::RefreshRankTabList() {
    tabs_.Show(Arena().ArenaInfo().GetArenaRankTabData(), [this](ArenaRankTabItem& cell, const ArenaRankTabData& tier) {
        cell.SetItemData(tier, tier.RankId == curSelectRankId, [this, id = tier.RankId] { OnClickRankTabItem(id); });
    });
}

void ArenaRewardView::RefreshRewardList() {
    const ArenaRewardType type = curSelectedType;
    rows_.Show(Arena().ArenaInfo().RewardData.GetRewardListByRankID(curSelectRankId),
               [type](ArenaRankRewardItem& cell, const ArenaRewardItemData& row) { cell.SetItemData(row, type); });
}

void ArenaRewardView::RefreshMyRewardList() {
    const ArenaRewardItemData* row = Arena().ArenaInfo().RewardData.GetRewardDataByRankIndex(myRankId, myRankIndex);
    GetWidget<PropStrip>("Win/myRewardContent/propScroll")
        ->Show(row ? row->GetRewardListByRewardType(curSelectedType) : std::vector<PropData>());
}

void ArenaRewardView::RefreshTimeTips() {
    SetText("Win/myRewardContent/timeTips", curSelectedType == ArenaRewardType::Daily
                                                ? "保持排名至<color=red>今日24点</color>可获得以下奖励"
                                                : "保持排名至<color=red>赛季截止</color>可获得以下奖励");
}

void ArenaRewardView::RefreshCountDown() {
    StopTimer(std::exchange(m_timerId, 0));
    const int64_t end = curSelectedType == ArenaRewardType::Daily ? TimeUtils::GetEndOfDay() : Arena().EndTime;
    if (end - ports::ServerTime() < 1) return;
    m_timerId = StartTimer(0, [this, end] { SetEndTimeText(end); }, true, 1);
}

void ArenaRewardView::SetEndTimeText(int64_t end) {
    if (IsDestroy()) return;
    const int64_t left = end - ports::ServerTime();
    if (left < 0) return StopTimer(std::exchange(m_timerId, 0));
    SetText("Win/myRewardContent/timeLeftText", "结算倒计时:" + TimeUtils::FormatSecondToDDHHMM(left));
}

void ArenaRewardView::RefreshMyRewardContentVisible() {
    const bool own = curSelectRankId == myRankId;
    SetActive("Win/myRewardContent", own);
    Get<RectTransform>("Win/rewardDetailContent")->SetHeight(own ? kRewardsWithOwnStrip : kRewardsWithoutOwnStrip);
}

void ArenaRewardView::RefreshTips() {
    SetText("Win/rewardDetailContent/tipText", curSelectedType == ArenaRewardType::Daily
                                                   ? "今日奖励：根据每日排名获得对应奖励"
                                                   : "赛季奖励：根据赛季排名获得对应奖励");
}

}  // namespace wk

#include "modes/arena/arena_views.h"

#include "commerce/shop/shop_events.h"
#include "config/enums/shop_type.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/task/waits.h"
#include "engine/ui/image.h"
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
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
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
constexpr const char* dailyBtn = "content/bottom/grid/dailyBtn";
constexpr const char* seasonBtn = "content/bottom/grid/seasonBtn";
// The reward strips (the own one here, a row's "propScroll" straight under the row) are the kit's PropStrip, which
// makes, reuses and hides their item cells (itemViewList) itself.
constexpr const char* kMyPropStrip = "content/myRewardContent/myPropScroll";
constexpr const char* imgContent = "content/enemyContent/ImgContent";
constexpr const char* battlePassRedDotItem = "content/topBg/btnGrid/btnBattlePass/BattlePassRedDotItem";

std::string SeasonLeft(int64_t seconds) { return Format("赛季倒计时：{0}", TimeUtils::FormatSecondToDDHHMM(seconds)); }

}  // namespace

void ArenaEntry::OnInit() {
    SetBtnInfoStr(kInfoTitle, kInfoText);
    BindClick(btnGo, [] { UIManager::OpenWindow(WindowModel::ArenaMainView); });
    BindClick(btnSignUp, &ArenaEntry::OnBtnSignUpClick);
    BindRedDot(redDotItem, RedDotID::ArenaEntrance);
    BindRedDot(signUpRedDotObj, RedDotID::ArenaMainEntrance);
    ListenWhileShown(kOnItemCountChange, [this](int itemId, int) {
        if (itemId != kArenaTicket) return;
        RefreshArenaUI();
        Arena().UpdateArenaEntranceRedInfo();
    });
}

Task<> ArenaEntry::RefreshArenaUI() {
    const UnlockState unlock = FuncUnlockManager::Instance().IsUnlock(kArenaFunction);
    SetActive(unlock.open);
    SetText(textMaskTip, unlock.text);
    if (!unlock.open) co_return;
    co_await Arena().ReqGetArenaDataAsync();
    if (IsDestroy()) co_return;
    const bool open = Arena().IsOpenSrv;
    SetShowMask(!open);
    if (!open) co_return SetActive(false);

    const bool signedUp = Arena().RankIndex > 0;
    ShowSignedUp(signedUp, {btnGo, imgNumBg, btnLeaderBoard});
    SetText(textRankIndex, signedUp ? std::to_string(Arena().RankIndex) : "未报名");
    SetText(textCanChallenge, signedUp ? ArenaManager::GetRankName(Arena().RankId) : "");
    if (signedUp) costItem_->SetItemAndText(kArenaTicket, ToText(ports::ItemCount(kArenaTicket) + Rank().FreeCount()));
    // The season's countdown (RefreshEndTime). As on the other cards, a season that has ended clears its line rather
    // than leaving the last count on it.
    StartCountdown(Arena().EndTime, SeasonLeft);
}

Task<> ArenaEntry::OnBtnSignUpClick() {
    co_await ArenaManager::ReqEnterArena();
    if (!IsDestroy()) RefreshArenaUI();
}

void ArenaLeaderBoardItem::SetItemData(const LeaderBoardItemData& itemData, int) {
    const int place = itemData.getIndex();
    SetText("rankText", place >= 1 && place <= kPlaceCap ? std::to_string(place) : "100+");
    SetActive("top3Bg", !itemData.GetTopBgUrl().empty());
    SetSprite("top3Bg", itemData.GetTopBgUrl());
    const auto headItemView = GetWidget<HeadItem>("HeadItem");
    headItemView->SetDataByRoleInfo(itemData.getRoleInfo());
    SetColor("nameText", LobbyPlayerDataManager::getUserNameColor(itemData.getRoleBaseInfo()));
    SetText("nameText", PlainText(itemData.getName()));
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(itemData.getCurArenaBattleFightVal()));
    SetText("rankScoreContent/rankScoreText", itemData.getBattleVal());
}

// The board (rankScroll) takes its count and its cell provider (OnGetItemByIndex) with each fill in RefreshPanel, so it
// needs no set-up with no cells here.
void ArenaMainView::OnLoadComplete() {
    FitBelowSafeArea(*this, "content", "content/topBg");
    BindClick("content/titleContent/btnInfo", &ArenaMainView::OnClickInfoBtn);
    BindClick("content/Bot/btnReturn", [this] {
        CloseSelf();
        EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
    });
    BindClick("content/Bot/btnChallenge", &ArenaMainView::OnClickChallengeBtn);
    using Handler = void (ArenaMainView::*)();
    const std::pair<const char*, Handler> windows[] = {{"btnBattlePass", &ArenaMainView::OnClickBattlePassBtn},
                                                       {"btnReward", &ArenaMainView::OnClickRewardBtn},
                                                       {"btnRecord", &ArenaMainView::OnClickRecordBtn},
                                                       {"btnShop", &ArenaMainView::OnClickShopBtn}};
    for (const auto& [button, handler] : windows) BindClick(std::string("content/topBg/btnGrid/") + button, handler);
    // The quick purchase belongs to the shop; the button waits for its window.
    SetActive("content/Bot/item/addItemBtn", UIManager::IsRegistered(WindowModel::ShopQuickBuyPopView));
    BindClick("content/Bot/item/addItemBtn", &ArenaMainView::OnClickItemBtn);
    Listen(kGetLeaderBoardDataSuccess, &ArenaMainView::OnReqRankInfoSucc);
    Listen(kOnUserShoppingRsp, [this](int) { PurchaseCallBack(); });
    Listen(kOnShopPanelOpen, &ArenaMainView::CloseSelf);
    Listen(kGuideStateChange, [this](EGuideID) { CloseSelf(); });
    BindRedDot(battlePassRedDotItem, RedDotID::ArenaBattlePass);
}

void ArenaMainView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type == md::LB_TYPE_RANK_ARENA) RefreshPanel();
}

void ArenaMainView::OnClickInfoBtn() {
    ViewHelper::ShowCommonDescPopView(LanguageManager::Instance().GetText(kInfoTitle),
                                      LanguageManager::Instance().GetText(kInfoText));
}

void ArenaMainView::OnClickBattlePassBtn() { UIManager::OpenWindow(WindowModel::ArenaBattlePassView); }
void ArenaMainView::OnClickRewardBtn() { UIManager::OpenWindow(WindowModel::ArenaRewardView); }
void ArenaMainView::OnClickRecordBtn() { UIManager::OpenWindow(WindowModel::ArenaRecordView); }
void ArenaMainView::OnClickShopBtn() { UIManager::OpenWindow(WindowModel::ArenaShopView); }

void ArenaMainView::OnClickItemBtn() {
    UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, {ShopIndex::kResources, std::vector<int>{kTicketGoods}});
}

void ArenaMainView::OnGetItemByIndex(ArenaLeaderBoardItem& cell, int index) {
    const LeaderBoardRows& rows = rankData->GetAllRankListData();
    if (index >= 0 && index < static_cast<int>(rows.size())) cell.SetItemData(rows[index], index);
}

void ArenaMainView::OnShow() { ShowAsync(); }

Task<> ArenaMainView::ShowAsync() {
    co_await Arena().ReqGetArenaDataAsync();
    // A window closed while the standing was asked for has nothing left to draw.
    if (IsDestroy()) co_return;
    MyUtils::clearOvernightRedDot(RedDotID::ArenaMainEntrance);
    Arena().UpdateArenaBattlePassRedInfo();
    rankData = &Rank();
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ARENA, -1, 1, md::LB_REGION_TYPE_UNKNOWN, {},
                                                      md::LB_TIME_RANGE_UNKNOWN);
    RefreshPanel();
}

void ArenaMainView::RefreshPanel() {
    if (IsDestroy() || !rankData) return;
    const ArenaRankData& rank = *rankData;
    const LeaderBoardRows& rows = rank.GetAllRankListData();
    SetActive("content/rankListContent/noDataTip", rows.empty());
    rankScroll.Show(static_cast<int>(rows.size()),
                    [this](ArenaLeaderBoardItem& cell, int index) { OnGetItemByIndex(cell, index); });
    if (!rows.empty()) rankScroll.ScrollTo(0);
    const LeaderBoardItemData* mine = rank.GetMineRankData();
    // Without a row of the player's own the pinned row would show the template's blanks, so it steps aside.
    SetActive("content/rankListContent/mineContent", mine != nullptr);
    if (mine) mineRankItem->SetItemData(*mine, -1);
    RefreshEndTime(rank.EndTime());

    SetText("content/topBg/Image/rankText", rank.RankIndex() < 1 ? "未报名" : Format("第{0}名", rank.RankIndex()));
    SetSprite("content/topBg/rankIcon", ArenaManager::GetRankIconUrl(rank.RankId()));
    SetText("content/topBg/rankName", ArenaManager::GetRankName(rank.RankId()));
    SetText("content/Bot/freeTimeText", Format("免费次数：{0}", rank.FreeCount()));
    SetActive("content/Bot/btnChallenge/chanllengeBtnContent/consumeContent", rank.FreeCount() < 1);
    RectTransform::Of(*Get("content/Bot/btnChallenge/chanllengeBtnContent")).RebuildLayout();
    SetText(textNum, rank.ChallengeItemCnt());

    const std::string tips = "content/rankListContent/rankPreTipContent";
    SetActive(tips, rank.RankId() != rank.EndRankId());
    SetActive(tips + "/upBg", rank.RankId() < rank.EndRankId());
    SetActive(tips + "/downBg", rank.EndRankId() < rank.RankId());
    SetText(tips + "/rankPreTipsText", rank.GetRankPreStr());
}

void ArenaMainView::RefreshEndTime(int64_t endTime) {
    StopTimer(std::exchange(m_timerId, 0));
    // The seconds left stay in 64 bits: an end far ahead would wrap to a negative count in an int.
    if (ServerManager::TimeLeft(endTime) < 1) return;
    // The shared countdown is the tick (SetEndTimeText): it keeps the season's end (endTime), shows the rest down to 0
    // and stops once it is past, when no timer is left running.
    m_timerId = ShowCountdown(*this, "content/leftTimeContent/leftTimeText", endTime, "{0}", SeasonLeft,
                              {.run = [this] { m_timerId = 0; }});
}

// A match answered after the window has closed opens no versus screen over whatever the player went to.
Task<> ArenaMainView::OnClickChallengeBtn() {
    if (!co_await Arena().ReqArenaMatchEnemy() || IsDestroy()) co_return;
    if (Arena().ArenaInfo().MatchData.EnemyInfo.UID().empty()) {
        Log::LogError("Arena Mathch Enemy is Null");
        co_return;
    }
    UIManager::OpenWindow(WindowModel::ArenaLoadingView);
}

// The countdown, the listeners and the pinned row end with the window.
void ArenaMainView::OnDestroy() {
    // The board is read again at the next showing; until then it shows nothing stale.
    Rank().ClearRankList();
    rankData = nullptr;
}

Task<> ArenaMainView::PurchaseCallBack() {
    co_await Arena().ReqGetArenaDataAsync();
    // A purchase answered before the first show has taken the standing finds nothing to write into yet.
    if (!IsDestroy() && rankData) SetText(textNum, rankData->ChallengeItemCnt());
}

void ArenaLoadingView::OnLoadComplete() {
    myHeadItemView = GetWidget<HeadItem>(std::string(myInfo) + "/myHeadItem");
    enemyHeadItemView = GetWidget<HeadItem>(std::string(enemyInfo) + "/enemyHeadItem");
    for (const Ref<Node>& frame : Get(imgContent)->Children()) {
        if (frame->GetComponent<Image>()) m_AnimImgs.push_back(frame);
    }
    SetActive("content/enemyContent/enemyPaintingImg", false);
}

void ArenaLoadingView::OnShow() {
    matchData = &Arena().ArenaInfo().MatchData;
    // The match is the manager's own record, always there, so the count to the battle starts here; it starts from 0
    // at every showing, so a screen shown again still waits its full time.
    m_time = 0;
    m_timerId = StartTimer(0, &ArenaLoadingView::LoadingOver, true, 1);
    RefreshPanel();
}

void ArenaLoadingView::RefreshPanel() {
    if (!matchData || IsDestroy()) return;
    RefreshMySelfInfo(matchData->MySelfInfo);
    RefreshMySelfPaiting(matchData->GetMyPanitingUrl());
    ShowEnemyInfo(matchData->EnemyInfo);
}

void ArenaLoadingView::RefreshMySelfInfo(const RoleBaseData& role) {
    myHeadItemView->SetDataByRoleBaseData(role);
    SetText(myName, PlainText(role.RoleName()));
    SetText(myFightValue, MyUtils::FormatCombatEffectVal(role.TotalFightValue()));
}

Task<> ArenaLoadingView::RefreshMySelfPaiting(std::string path) {
    co_await ShowPainting("content/mySelfContent/myPaintingImg", std::move(path), &selfAvatarPicTaskId);
}

void ArenaLoadingView::ShowEnemyInfo(const RoleBaseData& role) {
    PlayImageLoop();
    ShowMatchEnemyAnim(role);
}

void ArenaLoadingView::RefreshEnemyInfo(const RoleBaseData& role) {
    if (IsDestroy()) return;
    enemyHeadItemView->SetDataByRoleBaseData(role);
    SetText(enemyName, PlainText(role.RoleName()));
    SetText(enemyFightValue, MyUtils::FormatCombatEffectVal(role.TotalFightValue()));
}

void ArenaLoadingView::ShowRival(const LeaderBoardItemData& row) {
    enemyHeadItemView->SetDataByRoleInfo(row.getRoleInfo());
    SetText(enemyName, PlainText(row.getName()));
    SetText(enemyFightValue, MyUtils::FormatCombatEffectVal(row.getCurArenaBattleFightVal()));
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

// The flashing sequence (show, pause, hide per frame; three loops) is stepped here rather than by a tween.
Task<> ArenaLoadingView::PlayImageLoop() {
    for (const Ref<Node>& frame : m_AnimImgs) frame->SetActive(false);
    for (int loop = 0; loop < kFlashLoops; ++loop) {
        for (const Ref<Node>& frame : m_AnimImgs) {
            frame->SetActive(true);
            co_await Delay(kFlashSeconds, this);
            frame->SetActive(false);
        }
    }
    if (IsDestroy()) co_return;
    ShowPainting("content/enemyContent/enemyPaintingImg", matchData->GetEnemyPanitingUrl(), &enemyAvatarPicTaskId);
}

// The roll of rivals (one a tenth of a second, once through) is stepped here like the flashing, rather than by a tween.
Task<> ArenaLoadingView::ShowMatchEnemyAnim(RoleBaseData opponent) {
    for (const LeaderBoardItemData& rival : Rank().GetRandom20RankListData()) {
        ShowRival(rival);
        co_await Delay(kRollStepSeconds, this);
    }
    if (!IsDestroy()) RefreshEnemyInfo(opponent);
}

// The tick keeps its timer in m_timerId, so it takes no id; the timer is the window's and never fires after it is
// destroyed.
void ArenaLoadingView::LoadingOver() {
    if (++m_time < kTicksBeforeBattle) return;
    m_time = 0;
    StopTimer(std::exchange(m_timerId, 0));
    const ArenaMatchData& match = Arena().ArenaInfo().MatchData;
    if (!match.EnemyInfo.UID().empty()) LobbyBattleLevelManager::StartArenaBattle(match.EnemyInfo.UID(), match.AiParam);
}

void ArenaRecordItem::SetItemData(const ArenaRecordSingleData& record, int) {
    RefreshHeadItem(record.GetChallengeInfo());
    RefreshPlayerName(record.GetChallengeName());
    RefreshFightText(static_cast<int32_t>(record.GetChallengeFightVal()));
    RefreshTimeText(record.GetTimeStr());
    RefreshResultText(record.IsWin());
    RefreshChanllengeIcon(record.IsChanllenge);
    RefreshScoreChangeLabel(record.GetScoreStr());
}

void ArenaRecordItem::RefreshHeadItem(const RoleBaseData* role) {
    if (!role) return;
    const auto headItemView = GetWidget<HeadItem>("HeadItem");  // the cell's headItem
    headItemView->SetDataByRoleBaseData(*role);
}

// A player's name is typed by that player, so its markup is shown as typed rather than obeyed.
void ArenaRecordItem::RefreshPlayerName(const std::string& name) { SetText("playerName", PlainText(name)); }

void ArenaRecordItem::RefreshFightText(int32_t fightValue) {
    SetActive("fightBox/fightText", fightValue > 0);
    SetText("fightBox/fightText", MyUtils::FormatCombatEffectVal(fightValue));
}

void ArenaRecordItem::RefreshTimeText(const std::string& time) { SetText("timeText", time); }

void ArenaRecordItem::RefreshResultText(bool win) {
    SetText("resultText", win ? "<color=green>胜利</color>" : "<color=red>失败</color>");
}

void ArenaRecordItem::RefreshChanllengeIcon(bool attacker) {
    SetActive("attackIcon", attacker);
    SetActive("defenceIcon", !attacker);
}

void ArenaRecordItem::RefreshScoreChangeLabel(const std::string& change) { SetText("scoreChangeLabel", change); }

// The list takes its count and its cell provider (OnGetItemByIndex) with each fill, so it needs no set-up here.
void ArenaRecordView::OnLoadComplete() {
    BindClick("btnMask", &ArenaRecordView::CloseSelf);
    BindClick("content/btnClose", &ArenaRecordView::CloseSelf);
}

void ArenaRecordView::OnShow() {
    recordData = &Arena().ArenaInfo().RecordData;
    Load();
}

Task<> ArenaRecordView::Load() {
    co_await recordData->InitRecordListAsync();
    RefreshPanel();
}

void ArenaRecordView::RefreshPanel() {
    // A window closed while the page loaded has dropped its records.
    if (IsDestroy() || !recordData) return;
    RefreshRecordList(recordData->GetRecordList());
}

void ArenaRecordView::RefreshRecordList(const std::vector<const ArenaRecordSingleData*>& records) {
    SetActive("content/noDatacontent", records.empty());
    recordList.Show(static_cast<int>(records.size()),
                    [this](ArenaRecordItem& cell, int index) { OnGetItemByIndex(cell, index); });
    if (!records.empty()) recordList.ScrollTo(0);
}

void ArenaRecordView::OnGetItemByIndex(ArenaRecordItem& cell, int index) {
    const auto& records = recordData->GetRecordList();
    if (index >= 0 && index < static_cast<int>(records.size()) && records[index])
        cell.SetItemData(*records[index], index);
}

// The root's click is the tab's OnClickItem: the window's callback, already bound to this tab's tier.
void ArenaRankTabItem::SetOnClick(Action onClick) { BindClick("", std::move(onClick)); }

void ArenaRankTabItem::SetItemData(const ArenaRankTabData& tier, bool selected) {
    SetSelect(selected);
    RefreshRankName(tier.GetRankName());
    RefreshRankIcon(tier.GetRankIconUrl());
    RefreshMyRankNoteIcon(tier.IsMyRank());
}

void ArenaRankTabItem::SetSelect(bool selected) { SetColor("rankIcon", selected ? kTierChosen : kTierOther); }
void ArenaRankTabItem::RefreshRankName(const std::string& name) { SetText("rankName", name); }
void ArenaRankTabItem::RefreshRankIcon(const std::string& path) { SetSprite("rankIcon", path); }
void ArenaRankTabItem::RefreshMyRankNoteIcon(bool mine) { SetActive("myRankNoteIcon", mine); }

void ArenaRankRewardItem::SetItemData(const ArenaRewardItemData& row) {
    RefreshRewardList(row.GetRewardListByRewardType(rewardType));
    RefreshTop3Bg(row.IsTop3(), row.GetTopBgUrl());
    RefreshRankLevelDesc(row.GetTipStr());
}

void ArenaRankRewardItem::RefreshRewardList(const std::vector<PropData>& rewards) {
    HideAllPropItem();
    if (!rewards.empty()) GetWidget<PropStrip>("propScroll")->Show(rewards);
}

void ArenaRankRewardItem::HideAllPropItem() { GetWidget<PropStrip>("propScroll")->Show(std::vector<PropData>()); }

void ArenaRankRewardItem::RefreshTop3Bg(bool top3, const std::string& path) {
    // Only a top-three row has a picture; the others hide the background, so the empty path they give never shows.
    SetActive("top3Bg", top3);
    SetSprite("top3Bg", path);
}

void ArenaRankRewardItem::RefreshRankLevelDesc(const std::string& text) { SetText("tipText", text); }

void ArenaRewardView::OnInit(const Args&) {
    curSelectRankId = myRankId = Arena().RankId;
    myRankIndex = Arena().RankIndex;
}

// Both lists (rankTabList, rewardScrollView) take their counts and cell providers with each fill in RefreshPanel, so
// they need no set-up with no cells here.
void ArenaRewardView::OnLoadComplete() {
    buttonList = {dailyBtn, seasonBtn};
    BindClick("btnMask", &ArenaRewardView::CloseSelf);
    BindClick("content/btnClose", &ArenaRewardView::CloseSelf);
    BindClick(dailyBtn, &ArenaRewardView::OnClickDailyBtn);
    BindClick(seasonBtn, &ArenaRewardView::OnClickSeasonBtn);
}

void ArenaRewardView::OnShow() {
    arenaRewardData = &Arena().ArenaInfo().RewardData;
    RefreshPanel();
}

// The own-reward strip and its cells end with the window, as every widget does: emptied here, a window closed before
// its template came (as the way back to login closes one still loading) would look for a strip it never had.
void ArenaRewardView::OnDestroy() {
    StopTimer(std::exchange(m_timerId, 0));
    arenaRewardData = nullptr;
    buttonList.clear();
}

void ArenaRewardView::OnClickDailyBtn() {
    curSelectedType = ArenaRewardType::Daily;
    RefreshBtnSelectBg(dailyBtn);
    RefreshPanel();
}

void ArenaRewardView::OnClickSeasonBtn() {
    curSelectedType = ArenaRewardType::Season;
    RefreshBtnSelectBg(seasonBtn);
    RefreshPanel();
}

void ArenaRewardView::RefreshBtnSelectBg(const char* button) {
    for (const char* each : buttonList) SetActive(std::string(each) + "/selectBg", each == button);
}

void ArenaRewardView::OnClickRankTabItem(int rankId) {
    curSelectRankId = rankId;
    RefreshPanel();
}

void ArenaRewardView::RefreshPanel() {
    if (IsDestroy() || !arenaRewardData) return;
    RefreshRankTabList();
    RefreshRewardList();
    RefreshMyRank();
    RefreshMyRewardList();
    RefreshTimeTips();
    RefreshCountDown();
    RefreshMyRewardContentVisible();
    RefreshTips();
}

void ArenaRewardView::RefreshRankTabList() {
    rankTabs_ = Arena().ArenaInfo().GetArenaRankTabData();
    rankTabList.Show(static_cast<int>(rankTabs_.size()),
                     [this](ArenaRankTabItem& cell, int index) { OnGetRankItemByIndex(cell, index); });
    if (!rankTabs_.empty()) rankTabList.ScrollTo(0);
}

void ArenaRewardView::OnGetRankItemByIndex(ArenaRankTabItem& cell, int index) {
    if (index < 0 || index >= static_cast<int>(rankTabs_.size())) return;
    const ArenaRankTabData& tier = rankTabs_[index];
    cell.SetOnClick([this, id = tier.RankId] { OnClickRankTabItem(id); });
    cell.SetItemData(tier, tier.RankId == curSelectRankId);
}

void ArenaRewardView::RefreshRewardList() {
    const int rows = static_cast<int>(arenaRewardData->GetRewardListByRankID(curSelectRankId).size());
    rewardScrollView.Show(rows, [this](ArenaRankRewardItem& cell, int index) { OnGetItemByIndex(cell, index); });
    if (rows > 0) rewardScrollView.ScrollTo(0);
}

void ArenaRewardView::OnGetItemByIndex(ArenaRankRewardItem& cell, int index) {
    const auto& rows = arenaRewardData->GetRewardListByRankID(curSelectRankId);
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    cell.SetRewardType(curSelectedType);
    cell.SetItemData(rows[index]);
}

void ArenaRewardView::RefreshMyRank() {
    SetText("content/tabContent/Image/rankText", Format("第{0}名", Arena().RankIndex));
}

void ArenaRewardView::HideAllPropItem() { GetWidget<PropStrip>(kMyPropStrip)->Show(std::vector<PropData>()); }

void ArenaRewardView::RefreshMyRewardList() {
    HideAllPropItem();
    const ArenaRewardItemData* row = arenaRewardData->GetRewardDataByRankIndex(myRankId, myRankIndex);
    if (row) GetWidget<PropStrip>(kMyPropStrip)->Show(row->GetRewardListByRewardType(curSelectedType));
}

void ArenaRewardView::RefreshTimeTips() {
    SetText("content/myRewardContent/timeTips", curSelectedType == ArenaRewardType::Daily
                                                    ? "保持排名至<color=red>今日24点</color>可获得以下奖励"
                                                    : "保持排名至<color=red>赛季截止</color>可获得以下奖励");
}

void ArenaRewardView::RefreshCountDown() {
    StopTimer(std::exchange(m_timerId, 0));
    const int64_t end = curSelectedType == ArenaRewardType::Daily ? TimeUtils::GetEndOfDay() : Arena().EndTime;
    if (end - ports::ServerTime() < 1) return;
    SetEndTimeText(end);
}

// Given the end rather than ticked with its timer: the shared countdown ticks and stops itself, and this starts it.
void ArenaRewardView::SetEndTimeText(int64_t end) {
    m_timerId = ShowCountdown(*this, "content/myRewardContent/timeLeftText", end, "结算倒计时:{0}",
                              TimeUtils::FormatSecondToDDHHMM, {.run = [this] { m_timerId = 0; }});
}

void ArenaRewardView::RefreshMyRewardContentVisible() {
    const bool own = curSelectRankId == myRankId;
    SetActive("content/myRewardContent", own);
    const auto rewards = Get<RectTransform>("content/rewardDetailContent");
    rewards->SetHeight(own ? kRewardsWithOwnStrip : kRewardsWithoutOwnStrip);
    Get<RectTransform>("content/myRewardContent")->RebuildLayout();
    rewards->RebuildLayout();
}

void ArenaRewardView::RefreshTips() {
    SetText("content/tipContent/tipText", curSelectedType == ArenaRewardType::Daily
                                              ? "今日奖励：根据每日排名获得对应奖励"
                                              : "赛季奖励：根据赛季排名获得对应奖励");
}

}  // namespace wk

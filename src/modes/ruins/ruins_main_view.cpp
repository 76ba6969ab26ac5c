#include "modes/ruins/ruins_main_view.h"

#include "commerce/shop/shop_events.h"
#include "config/enums/shop_type.h"
#include "config/tables/ruins_dungeon_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/color_utils.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/launch/month_card_skip.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

using Floor = Configs::RuinsDungeonConfigItem;

constexpr int kInfoTitle = 1001;
constexpr int kInfoText = 5201;
constexpr int kTicketGoods = 402015;
constexpr float kClimbDelay = 0.5f;
constexpr float kClimbSeconds = 0.5f;
constexpr float kZigzag = 225;
constexpr char kAllPassed[] = "恭喜您已通关所有关卡，请期待后续更新！";
constexpr char kContent[] = "Win/ruinstList/Viewport/Content";
constexpr char kSummit[] = "Win/ruinstList/summit";
constexpr char kTimeNode[] = "Win/top/timeNode";
constexpr char kTimeText[] = "Win/top/timeNode/timeText";
constexpr char kGiftTime[] = "Win/btns/btnLimitGift/giftRemainTimesText";
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kUnlit{0, 0, 0, 1};
const char* const kLitStep = "#FCD128";

LobbyRuinsTrialManager& Manager() { return LobbyRuinsTrialManager::Instance(); }

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

Vec2 AnchoredOf(const Ref<Node>& node) { return node->Get<RectTransform>()->AnchoredPosition(); }

}  // namespace

void RuinsSingleItem::OnInit() {
    BindClick("btnSingleItem", &RuinsSingleItem::OnBtnSingleItem);
    BindClick("btnSingleItem/infoBtn", &RuinsSingleItem::OnBtnInfo);
    SetActive("btnSingleItem/icon", false);
}

void RuinsSingleItem::SetData(const Floor* row, int) {
    ruinsDungeonCfg = row;
    // A cell given no floor row keeps its drawing, and its buttons then do nothing.
    if (!row) return;
    curChallengeLevel = Manager().GetNowCanChallengeLevel();
    SetText("btnSingleItem/nameText", Format("第{0}层废墟", row->ID));
    RefreshIcon(row->RuinsImgPath);
    const bool allPassed = Manager().IsPassMaxLev();
    const bool passed = allPassed || row->ID < curChallengeLevel;
    const bool current = !allPassed && row->ID == curChallengeLevel;
    SetColor("btnSingleItem/icon", passed ? kGrey : Color::kWhite);
    SetText("btnSingleItem/statusText", passed ? "已挑战" : "");
    SetActive("btnSingleItem/arrow", current);
    SetActive("btnSingleItem/infoBtn", current);
    SetActive("btnSingleItem/lockNode", !allPassed && row->ID > curChallengeLevel);
    const Ref<RectTransform> button = Get<RectTransform>("btnSingleItem");
    button->SetAnchoredPosition({row->ID % 2 == 1 ? -kZigzag : kZigzag, button->AnchoredPosition().y});
}

void RuinsSingleItem::RefreshIcon(const std::string& path) {
    // A floor row without a picture keeps the one the cell shows.
    if (path.empty()) return;
    // Hidden until its first picture is there, so the template's picture never shows; later ones replace it in place.
    SetSprite("btnSingleItem/icon", path, {.hideUntilLoaded = !Get("btnSingleItem/icon")->ActiveSelf()});
}

// A cell tapped before its first fill has no floor to challenge or describe.
void RuinsSingleItem::OnBtnSingleItem() {
    if (!ruinsDungeonCfg) return;
    if (Manager().IsPassMaxLev()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {kAllPassed});
        return;
    }
    if (ruinsDungeonCfg->ID > curChallengeLevel) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"您还未解锁该层废墟，快去挑战前面的关卡吧！"});
        return;
    }
    if (ruinsDungeonCfg->ID < curChallengeLevel) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"您已经挑战过该层废墟，快去挑战后面的关卡吧！"});
        return;
    }
    if (OnBtnChallenge) OnBtnChallenge();
}

void RuinsSingleItem::OnBtnInfo() {
    if (ruinsDungeonCfg) UIManager::OpenWindow(WindowModel::RuinsLevelInfoView, {ruinsDungeonCfg});
}

void RuinsMainView::OnLoadComplete() {
    BindClick("Win/btnReturn", &RuinsMainView::CloseSelf);
    BindClick("Win/top/infoBtn", [] {
        const auto& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
    });
    BindClick("Win/bot/btnChallenge", [this] { OnBtnChallenge(); });
    BindClick("Win/bot/btnChallengeGrey", &RuinsMainView::OnBtnChallengeGrey);
    const std::pair<const char*, void (RuinsMainView::*)()> opens[] = {
        {"Win/btns/btnRank", &RuinsMainView::OnBtnRank},
        {"Win/btns/btnTask", &RuinsMainView::OnBtnTask},
        {"Win/btns/btnZhanling", &RuinsMainView::OnBtnZhanling},
        {"Win/btns/btnPrivilege", &RuinsMainView::OnBtnPrivilege},
        {"Win/btns/btnLimitGift", &RuinsMainView::OnBtnLimitGift},
        {"Win/progressRewardNode/btnProgressReward", &RuinsMainView::OnBtnProgressReward},
    };
    for (const auto& [button, handler] : opens) BindClick(button, handler);

    const Ref<Node> content = Get(kContent);
    for (const Ref<Node>& cell : content->Children()) {
        const Ref<RuinsSingleItem> item = GetWidget<RuinsSingleItem>(cell);
        item->SetChallengeAction([this] { OnBtnChallenge(); });
        ruinsItemList.push_back(item);
        homePositions.push_back(Vec3(AnchoredOf(cell), 0));
    }
    topPosition = homePositions.back();
    botPosition = homePositions.front() - Vec3(0, spacing, 0);
    for (int step = 1; step <= progressMaxNum; ++step) {
        progressImgList.push_back(Get(Format("Win/progressRewardNode/progress/progressImg{0}", step)));
    }
    BindRedDot("Win/progressRewardNode/btnProgressReward/RedDotItem", RedDotID::Ruins_ProgressReward);
    BindRedDot("Win/btns/btnZhanling/RedDotItem", RedDotID::Ruins_Zhanling);
    BindRedDot("Win/btns/btnTask/RedDotItem", RedDotID::Ruins_DailyReward);
    BindRedDot("Win/btns/btnPrivilege/RedDotItem", RedDotID::Ruins_Privelege);
    BindRedDot("Win/bot/btnChallenge/RedDotItem", RedDotID::Ruins_BtnChallenge);

    Listen(kRuinsLimitePackInfoChangeMsg, &RuinsMainView::RefreshGiftBtn);
    Listen(kOnUserShoppingRsp, &RuinsMainView::OnBuyed);
    Listen(kOnGoldRushDataUpdate, &RuinsMainView::OnResGameDataRefresh);
    Listen(kOnShopPanelOpen, &RuinsMainView::OnShopOpen);
    Listen(kReceiveTaskRewardSucc, &RuinsMainView::OnTaskRewardSucc);
    Listen(kUseMonthCardUpdateBattleResult, &RuinsMainView::OnUseMonthCardUpdateBattle);
}

void RuinsMainView::OnBtnChallengeGrey() { UIManager::OpenWindow(WindowModel::CommonMsgView, {kAllPassed}); }

/// Any trial's data refreshes the column, since the ruins' record comes with the others.
void RuinsMainView::OnResGameDataRefresh(md::InstanceType) {
    UpdateData(false);
    UpdateRuinsItems();
    UpdateView();
}

void RuinsMainView::OnTaskRewardSucc() { Manager().UpdateRuinsTaskRedPoint(); }

void RuinsMainView::OnUseMonthCardUpdateBattle(md::BATTLE_LEVEL_TYPE type) {
    if (type != md::BATTLE_LEVEL_TYPE_RUINS) return;
    Manager().RuinsBattlePassAllDataReq();
    Manager().GetDataReq();
}

void RuinsMainView::OnShow() {
    Manager().GetDataReq();
    ShowFloors();
}

Task<> RuinsMainView::ShowFloors() {
    co_await Manager().ReqGetRuinsLimiteGiftPack();
    // A window closed while the packs were asked for has no column left to draw.
    if (IsDestroy()) co_return;
    const bool climbs = CheckPlayTween();
    UpdateData(climbs);
    UpdateRuinsItems();
    if (climbs) AddTweenTimer();
    UpdateView();
    Manager().SetLastChallengeLevel(0);
}

// The ticket bar, the cost widget, the red dots and the listeners are the window's own and end with it; the cell
// movement and the timers are stopped here so none fires into a window that is going.
void RuinsMainView::OnDestroy() {
    ruinsTweMove.Kill();
    CleanTweenTimer();
    StopTimer(std::exchange(RuinsRecoverTimerId, 0));
    StopTimer(std::exchange(limiteGiftTimerId, 0));
    ruinsItemList.clear();
}

void RuinsMainView::UpdateView() {
    UpdateCost();
    RefreshRuinsTrailRecoverTime();
    RefreshProgressReward();
    RefreshGiftBtn();
    RefreshLimiteGiftPackTimer();
    UpdateBattlePass();
    UpdateChallengeBtn();
}

void RuinsMainView::UpdateData(bool isLast) {
    curChallengeLevel = Manager().GetNowCanChallengeLevel();
    ruinsDataList = Manager().GetRuinsDungeonCfg(isLast);
}

void RuinsMainView::UpdateRuinsItems() {
    // At the top of the tower fewer floors are left than cells. A cell left as it was would show a floor of the last
    // range out of the tower's order (on reaching the top range, the top floor twice), or the template's blank one:
    // it is hidden, and the summit stands above the floors instead.
    for (size_t i = 0; i < ruinsItemList.size(); ++i) {
        ruinsItemList[i]->SetActive(i < ruinsDataList.size());
        if (i < ruinsDataList.size()) ruinsItemList[i]->SetData(ruinsDataList[i], static_cast<int>(i));
    }
    const bool summit = !ruinsDataList.empty() && ruinsDataList.size() < ruinsItemList.size();
    SetActive(kSummit, summit);
    if (summit) SetText(std::string(kSummit) + "/summitText", Format("第{0}层是废墟的最高层", Manager().MaxLevel()));
}

void RuinsMainView::UpdateItem(bool isLast) {
    UpdateData(isLast);
    UpdateRuinsItems();
}

bool RuinsMainView::CheckPlayTween() const {
    const int current = Manager().GetNowCanChallengeLevel();
    const int last = Manager().GetLastChallengeLevel();
    return last >= 1 && current >= 3 && current < Manager().MaxLevel() - 2 && last < current;
}

void RuinsMainView::AddTweenTimer() {
    CleanTweenTimer();
    timeId = StartTimer(kClimbDelay, [this] {
        timeId = 0;
        ShowItemsAniFlow();
    });
}

void RuinsMainView::CleanTweenTimer() {
    if (timeId > 0) StopTimer(timeId);
    timeId = 0;
}

void RuinsMainView::ShowItemsAniFlow() {
    // Every cell steps down one slot; at rest they go back to their places and show the floors around the new one. A
    // cell left where the climb took it would be out of step with the next redraw, which fills the cells in their
    // order.
    ruinsTweMove = Tween::Sequence();
    for (size_t i = 0; i < ruinsItemList.size(); ++i) {
        const Ref<RectTransform> cell = ruinsItemList[i]->Get<RectTransform>();
        const Vec2 target = Vec2(homePositions[i].x, homePositions[i].y - spacing);
        ruinsTweMove.Join(MoveAnchoredTo(cell, target, kClimbSeconds).SetEase(Ease::InOutQuad));
    }
    ruinsTweMove.SetTarget(GetNode()).OnComplete({this, [this] {
                                                      for (size_t i = 0; i < ruinsItemList.size(); ++i) {
                                                          ruinsItemList[i]->Get<RectTransform>()->SetAnchoredPosition(
                                                              Vec2(homePositions[i].x, homePositions[i].y));
                                                      }
                                                      UpdateItem(false);
                                                  }});
}

void RuinsMainView::UpdateCost() {
    const Floor* row = Configs::RuinsDungeonConfig().Find(curChallengeLevel);
    // A floor the tables do not hold (past the top) has no cost to show.
    if (!row) return;
    const bool priced = row->Consumption.size() >= 2;
    if (priced) {
        const int ticket = row->Consumption[0];
        propItemBar_1->SetItemAndText(ticket, Format("{0}/{1}", Owned(ticket), Manager().GetTicketLimitNum()));
    }
    propItemBar_1->SetJumpHandle([] {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                              {ShopIndex::kResources, std::vector<int>{kTicketGoods}});
    });
    // A cost without its count has nothing to show on the button, rather than a count read past its end.
    if (priced) costItem_1->SetItemAndText(row->Consumption[0], std::to_string(row->Consumption[1]));
}

void RuinsMainView::RefreshRuinsTrailRecoverTime() {
    StopTimer(std::exchange(RuinsRecoverTimerId, 0));
    // Before the first instance record there is no ticket time to count towards.
    if (!Manager().data) return;
    if (ServerManager::TimeLeft(Manager().data->nexttickettime()) < 0) {
        SetActive(kTimeNode, false);
        return SetText(kTimeText, "");
    }
    const auto refetch = [this] {
        RuinsRecoverTimerId = 0;
        SetActive(kTimeNode, false);
        Manager().GetDataReq();
    };
    // The ticket's time is read at each tick: a reply may bring the next one under the running count.
    const auto nextTicket = [] { return Manager().data ? Manager().data->nexttickettime() : 0; };
    SetActive(kTimeNode, true);
    RuinsRecoverTimerId = ShowCountdown(*this, kTimeText, nextTicket, "{0}", TimeUtils::FormatSecondToHHMMSS,
                                        {.run = refetch, .text = ""});
}

void RuinsMainView::RefreshProgressReward() {
    int lit = (curChallengeLevel - 1) % progressMaxNum;
    if (Manager().IsPassMaxLev() || (curChallengeLevel > 1 && lit == 0)) lit = progressMaxNum;
    for (int step = 0; step < progressMaxNum; ++step) {
        SetColor(progressImgList[step], step < lit ? Utils::HexColorToColor(kLitStep) : kUnlit);
    }
    SetFill("Win/progressRewardNode/progressImg", std::max(0.f, (lit - 1) * 0.25f));
}

void RuinsMainView::RefreshGiftBtn() { SetActive("Win/btns/btnLimitGift", Manager().PackData().IsHadPackOpened()); }

void RuinsMainView::RefreshLimiteGiftPackTimer() {
    StopTimer(std::exchange(limiteGiftTimerId, 0));
    limiteGiftEndTime = Manager().PackData().GetLastlyEndTime();
    SetActive(kGiftTime, limiteGiftEndTime > 0);
    if (limiteGiftEndTime < 1) return;
    limiteGiftTimerId =
        ShowCountdown(*this, kGiftTime, limiteGiftEndTime, "{0}", TimeUtils::FormatSecondToHHMMSS, {.run = [this] {
            limiteGiftTimerId = 0;
            OnOpenPackTimerEnd();
        }});
}

void RuinsMainView::OnOpenPackTimerEnd() {
    [](Ref<RuinsMainView> view) -> Task<> {
        co_await Manager().ReqGetRuinsLimiteGiftPack();
        if (view && !view->IsDestroy()) view->UpdateView();
    }(this);
}

void RuinsMainView::UpdateBattlePass() {
    SetActive("Win/btns/btnZhanling",
              !LobbyRuinsTrialManager::GetBattlePassTabOpenList(LobbyRuinsTrialManager::battlePassEntranceID).empty());
}

void RuinsMainView::UpdateChallengeBtn() {
    const bool allPassed = Manager().IsPassMaxLev();
    SetActive("Win/bot/btnChallengeGrey", allPassed);
    SetActive("Win/bot/btnChallenge", !allPassed);
}

Task<> RuinsMainView::OnBtnChallenge() {
    const int level = curChallengeLevel;
    const Action start = [level] {
        Manager().SetLastChallengeLevel(level);
        LobbyBattleLevelManager::StartTranscriptionsBattle(md::InstanceTypeRuinsSystem, level);
    };
    const auto answer =
        co_await LobbyBattleLevelManager::CanEndBattleLevelByUseMonthCardReq(level, md::BATTLE_LEVEL_TYPE_RUINS);
    StartOrSkipByMonthCard(answer, level, md::BATTLE_LEVEL_TYPE_RUINS, start);
}

}  // namespace wk

#include "activities/summer/summer_main_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/summer/summer_manager.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/screen_adaptation.h"
#include "engine/task/waits.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

using Kind = ActivityEnum::ISpecialActivityType;

constexpr int kRulesTitle = 55004;
constexpr int kRulesText = 55005;
constexpr int kActivityMusic = 10023;
constexpr float kPauseAfterRun = 0.5f;
constexpr const char* kSkipToggle = "Win/skipAnimToggle";
constexpr const char* kSlots = "Win/TurntableContent/rewardContent";
constexpr const char* kPictures = "Win/TurntableContent/bigBox/bigReward";
constexpr const char* kBigRewardName = "Win/TurntableContent/bigBox/bigRewardName";

/// The windows that the end of the game part closes with this one; the exchange and the fund stay.
constexpr WindowModel kClosedAtEnd[] = {WindowModel::SummerShopView, WindowModel::SummerScoreRankView,
                                        WindowModel::SummerRankRewardView};

SummerManager& Manager() { return SummerManager::Instance(); }
const SysActivityItemInfo* Game() { return Manager().GetSummerActivityInfoByType(Kind::GamePlay); }

std::string Times(int count) { return "X" + std::to_string(count); }

void OpenPurchaseShop() { UIManager::OpenWindow(WindowModel::SummerShopView, {Kind::PurchaseShop}); }

}  // namespace

// --- Turntable panel --------------------------------------------------------------------------------------------

void SummerTurnTablePanel::OnInit(const Args&) {
    const SysActivityItemInfo* game = Game();
    const int turntableId = game ? game->SrvIntParam() : 0;
    turntableData = LuckyTurntableManager::Instance().GetTurntableDataByTurntableId(turntableId);
}

void SummerTurnTablePanel::OnLoadComplete() {
    const Ref<Node> slots = Get(kSlots);
    for (int i = 0; i < kSlotCount; ++i) {
        const Ref<Node> slot = slots->Find(Format("SummerTurntableItem_{0}", i));
        if (!slot) {
            Log::LogError("SummerTurnTableRewardItem_{0} not found", i);
            continue;
        }
        rewardItemViewList.push_back(GetWidget<LuckyTurntableItemView>(slot));
    }
    priceCostItem = GetWidget<CostItem>("Win/btnGet/CostItem");
    m_MultPriceCost = GetWidget<CostItem>("Win/btnGetMult/multCost");
    BindClick("Win/btnGet", &SummerTurnTablePanel::OnClickGetBtn);
    BindClick("Win/btnGetMult", &SummerTurnTablePanel::OnGetMultLucky);
    BindClick("Win/btnSelect", [this] {
        if (!isLuckyIng && turntableData)
            UIManager::OpenWindow(WindowModel::SummerTurnTableSelectView, {turntableData});
    });
    BindToggle(kSkipToggle, [this](bool skip) {
        if (turntableData) turntableData->IsSkipAnim = skip;
    });
    // The choice is kept on the turntable so that it outlives the window; the toggle shows it again when reopened.
    if (turntableData) Get<Toggle>(kSkipToggle)->SetIsOnWithoutNotify(turntableData->IsSkipAnim);
    Listen(kGetLuckyTurntableInfoSuccess, &SummerTurnTablePanel::OnTurntableChanged);
    Listen(kLuckyTurntableSeleteRewardSuccess, &SummerTurnTablePanel::OnTurntableChanged);
    Listen(kOnItemCountChange, [this](int, int) { RefreshCurrency(); });
}

void SummerTurnTablePanel::OnShow() { RefreshPanel(); }

void SummerTurnTablePanel::OnDestroy() {
    // The listeners and both cost widgets (priceCostItem, m_MultPriceCost) are the panel's and end with it.
    // A panel that goes mid-draw still shows what was drawn, and frees the turntable for the next draw.
    if (isLuckyIng) onItemsAniComplete();
    turntableData = nullptr;
}

void SummerTurnTablePanel::OnTurntableChanged(int turntableId) {
    if (turntableData && turntableId == turntableData->getCurTurntableID()) RefreshPanel();
}

void SummerTurnTablePanel::RefreshPanel() {
    if (!turntableData || IsDestroy()) return;
    // The title row names the turntable, as every turntable window's does.
    SetText("Win/titleText", turntableData->GetTitle());
    RefreshItems();
    RefreshButtons();
    RefreshCurrency();
    SetText("Win/guaranteeText", Format("{0}次必抽得大奖", turntableData->GetGarCount()));
    RefreshBigReward();
}

void SummerTurnTablePanel::RefreshItems() {
    const auto& slots = turntableData->getDataList();
    for (int i = 0; i < std::ssize(rewardItemViewList) && i < std::ssize(slots); ++i) {
        rewardItemViewList[i]->UpdateData(slots[i]);
        rewardItemViewList[i]->UpdateViewInSummer(turntableData.get(), SummerEnum::summerTurnRewardBgUrlDic);
    }
}

void SummerTurnTablePanel::RefreshButtons() {
    if (const auto* single = turntableData->getRisingPrice()) {
        priceId = single->ValueOr(TurntablePrice::kItem, 0);
        priceNum = single->ValueOr(TurntablePrice::kSingleCount, 0);
        const bool free = priceNum < 1;
        priceCostItem->SetItemAndText(priceId, Times(priceNum));
        SetText("Win/btnGet/btnGetText", free ? "免费抽奖" : "抽奖");
        SetActive("Win/btnGet/CostItem", !free);
    }
    if (const auto* mult = turntableData->getMultRisingPrice()) {
        priceId = mult->ValueOr(TurntablePrice::kItem, 0);
        priceNum = mult->ValueOr(TurntablePrice::kMultTotal, 0);
        m_MultPriceCost->SetItemAndText(priceId, Times(priceNum));
    }
}

void SummerTurnTablePanel::RefreshCurrency() {
    if (!turntableData || IsDestroy()) return;
    const auto* mult = turntableData->getMultRisingPrice();
    if (!mult) return;
    const int item = mult->ValueOr(TurntablePrice::kItem, 0);
    // An item the table lacks keeps the icon that is there; its count still shows.
    if (const auto prop = PropHelper::getPropDataByID(item)) SetSprite("Win/currency/icon", prop->propIcon);
    SetText("Win/currency/text", Format("剩余数量：{0}", LobbyPlayerDataManager::Instance().GetItemOwnNums(item)));
    RectTransform::Of(*Get("Win/currency")).RebuildLayout();
}

void SummerTurnTablePanel::RefreshBigReward() {
    const auto* big = turntableData->getBigReward();
    if (!big) return;
    const auto& row = big->Row();
    bigRewardPreview.ShowModelOf(row);
    ShowPicture(*big);
    // Hidden for a big reward with neither a model nor a picture, and shown again for the next one that has either.
    SetActive(kBigRewardName, !row.ShowModel.empty() || !row.ShowPicture.empty());
    SetText(kBigRewardName, big->GetShowName());
}

void SummerTurnTablePanel::ShowPicture(const LuckyTurntableItemData& big) {
    const Ref<Node> pictures = Get(kPictures);
    // The pictures are named by show type ("picture1" for type 1), so each is found by its name, not its place.
    // A big reward without a picture takes the last one's picture away.
    const int shown = big.getShowPicture().empty() ? -1 : big.getShowType() - 1;
    for (int i = 0; const Ref<Node> picture = pictures->Find(Format("picture{0}", i + 1)); ++i) {
        if (i != shown) picture->SetActive(false);
    }
    // The picture shows once it has loaded; the wide one (type 2) at its own size. A type the template lacks shows
    // none.
    if (const Ref<Node> picture = pictures->Find(Format("picture{0}", shown + 1)); picture && shown >= 0) {
        SetSprite(picture, big.getShowPicture(), {.nativeSize = big.getShowType() == 2, .hideUntilLoaded = true});
    }
}

void SummerTurnTablePanel::OnClickGetBtn() {
    Draw(turntableData ? turntableData->getRisingPrice() : nullptr, -1, TurntablePrice::kSingleCount);
}

void SummerTurnTablePanel::OnGetMultLucky() {
    Draw(turntableData ? turntableData->getMultRisingPrice() : nullptr, TurntablePrice::kMultDraws,
         TurntablePrice::kMultTotal);
}

/// `countAt` is the entry holding the number of draws, -1 for a single draw; `costAt` that of the amount to pay.
void SummerTurnTablePanel::Draw(const Configs::Array<int>* price, int countAt, int costAt) {
    if (isLuckyIng || priceId < 1 || !turntableData) return;
    const SysActivityItemInfo* game = Game();
    if (!game || (game->TerminateEndTime() >= 1 && game->TerminateEndTime() < ServerManager::ServerTime())) {
        return ViewHelper::showTipView("活动已结束", 1);
    }
    if (!price || price->Count() < 2) return;
    const int cost = price->ValueOr(costAt, 0);
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough((*price)[TurntablePrice::kItem], cost))
        return OpenPurchaseShop();
    const int count = countAt < 0 ? 1 : price->ValueOr(countAt, 0);
    // Busy from the press: a second press before the answer would pay for a second draw.
    SetLuckyIng(true);
    TryLuckyFor(turntableData, *this, {this, &SummerTurnTablePanel::OnDrawn}, count);
}

void SummerTurnTablePanel::SetLuckyIng(bool drawing) {
    isLuckyIng = drawing;
    if (turntableData) turntableData->isLuckyIng = drawing;
}

void SummerTurnTablePanel::OnDrawn(bool ok, const std::vector<int>& drawnIds) {
    // A refused draw frees the buttons taken at the press; so does a panel that has let its wheel go.
    if (!ok || !turntableData) return SetLuckyIng(false);
    // The conches spent have moved the fund on: unasked, the fund window and its dot would show the levels before.
    Manager().GetFundDataReq();
    if (turntableData->isLastDraw()) return onItemsAniComplete();
    showDrawAni(drawnIds, Get<Toggle>(kSkipToggle)->IsOn());
}

Task<> SummerTurnTablePanel::showDrawAni(std::vector<int> drawnIds, bool skip) {
    if (drawnIds.empty() || skip) {
        onItemsAniComplete();
        co_return;
    }
    m_IsAniming = true;
    const bool done = co_await sweep.RunEach(
        this, std::move(drawnIds), [this](int id, int last) { return getAniItemIndexList(id, last); },
        {this, &SummerTurnTablePanel::updateItemsAni}, kPauseAfterRun);
    // A sweep cut short by the panel's end is finished by OnDestroy.
    if (!done || IsDestroy()) co_return;
    m_IsAniming = false;
    onItemsAniComplete();
}

std::vector<int> SummerTurnTablePanel::getAniItemIndexList(int drawnId, int last) const {
    std::vector<int> open;
    for (int i = 0; i < std::ssize(rewardItemViewList); ++i) {
        // A slot widget beyond the wheel's data slots holds nothing to light.
        if (rewardItemViewList[i]->HasData() && !rewardItemViewList[i]->getisHadDraw()) open.push_back(i);
    }
    return sweep.Path(open, last, SlotIndexOf(rewardItemViewList, drawnId));
}

void SummerTurnTablePanel::updateItemsAni(int target) {
    // The sweep skips the slot already lit, and its routine may outlive the wheel.
    if (!turntableData || !sweep.Light(*turntableData, target)) return;
    RefreshItems();
}

void SummerTurnTablePanel::onItemsAniComplete() {
    if (!turntableData) return;  // no wheel, no draw to finish
    sweep.End(*turntableData);
    SetLuckyIng(false);
}

// --- Main window ------------------------------------------------------------------------------------------------

SummerActivityMainView::SummerActivityMainView()
    : ActivityHubView({.function = SummerManager::kFunction,
                       .music = kActivityMusic,
                       .timeText = "Win/timeText",
                       .closedAtEnd = kClosedAtEnd}) {}

void SummerActivityMainView::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("imgBg"));
    OpenPanel(PanelModel::SummerTurnTablePanel, {}, Get("Win/content"));
    BindClick("Win/btnReturn", [this] { WhenIdle([this] { CloseSelf(); }); });
    BindClick("Win/btns/btnTask", [this] { WhenIdle([this] { OnTaskClick(); }); });
    BindClick("Win/btns/btnExchange", [this] { WhenIdle([this] { OnExchangeClick(); }); });
    BindClick("Win/btns/btnShop", [this] { WhenIdle([this] { OnShopClick(); }); });
    BindClick("Win/btns/btnFund", [this] { WhenIdle([this] { OnFundClick(); }); });
    BindClick("Win/btns/btnRank", [this] { WhenIdle([this] { OnRankClick(); }); });
    BindClick("Win/btnHelp", [this] { WhenIdle([this] { OnHelpClick(); }); });
    BindRedDot("Win/btns/btnTask/RedDotItem", RedDotID::SummerTaskRed);
    BindRedDot("Win/btns/btnShop/RedDotItem", RedDotID::SummerShopRed);
    BindRedDot("Win/btns/btnFund/RedDotItem", RedDotID::SummerFundRed);
    Listen(kOnShopPanelOpen, &SummerActivityMainView::CloseSelf);
    Listen(kGetLeaderBoardDataSuccess, &SummerActivityMainView::OnReqRankInfoSucc);
    // The frame's top edge comes down below the notch; its bottom stays on the screen's edge.
    const auto win = Get<RectTransform>("Win");
    win->SetOffsetMax({win->OffsetMax().x, PlatformManager::GetSafeAreaTop()});
}

void SummerActivityMainView::ShowState() {
    RefreshPanel();
    Manager().ReqTop3RankData();
}

const SysActivityItemInfo* SummerActivityMainView::GamePart() const { return Game(); }

bool SummerActivityMainView::IsPlaying() const {
    const auto panel = GetPanel<SummerTurnTablePanel>(PanelModel::SummerTurnTablePanel);
    return panel && panel->IsLuckyIng();
}

void SummerActivityMainView::OnTaskClick() { UIManager::OpenWindow(WindowModel::SummerShopView, {Kind::NormalTask}); }

void SummerActivityMainView::OnExchangeClick() {
    if (const auto* exchange = Manager().GetSummerActivityInfoByType(Kind::ExchangeShop))
        UIManager::OpenWindow(WindowModel::SummerExchangeView, {exchange->ActivityID()});
}

void SummerActivityMainView::OnShopClick() { OpenPurchaseShop(); }

void SummerActivityMainView::OnFundClick() { UIManager::OpenWindow(WindowModel::SummerFundBattlePassView); }

void SummerActivityMainView::OnRankClick() { UIManager::OpenWindow(WindowModel::SummerScoreRankView); }

void SummerActivityMainView::OnHelpClick() {
    const auto& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetText(kRulesTitle), texts.GetText(kRulesText));
}

void SummerActivityMainView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type != md::LB_TYPE_RANK_ACTIVITY) return;
    RefreshPanel();
}

}  // namespace wk

#include "modes/backpack/backpack_syn_play_main_panel.h"

#include "battle/actors/hero.h"
#include "battle/battle_events.h"
#include "battle/battle_scene_data.h"
#include "battle/level/level_data.h"
#include "battle/round/bag_round.h"
#include "battle/view/current_battle.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/backpack_basic.h"
#include "config/tables/backpack_goods_refresh.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/backpack/backpack_grid_views.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

using E = BackpackSynEnum;

constexpr int kBagCoin = 10201033;
constexpr int kRefreshTicket = ToInt(EItemType::BackpackRefreshTicket);
constexpr int kThirdCurrency = 10201035;
constexpr int kBackpackShop = ToInt(ShopEnum::ShopType::BackpackShop);
constexpr int kBuyRefreshTicket = 2101001;
constexpr int kBuyThirdCurrency = 2101002;
constexpr int kExchangeRow = 3;
constexpr float kProgressWidth = 600;
constexpr float kProgressHeight = 16;

constexpr char kGrid[] = "panelContent/Board/Grid";
constexpr char kBg[] = "panelContent/Board/Grid/Bg";
constexpr char kWhole[] = "panelContent/Board/Grid/itemCellContent/wholeItemCellContent";
constexpr char kCellNode[] = "panelContent/Board/Grid/itemCellContent/wholeItemCellContent/cellNode";
constexpr char kItemCell[] = "panelContent/Board/Grid/itemCellContent/wholeItemCellContent/cellNode/itemCell";
constexpr char kItemNode[] = "panelContent/Board/Grid/itemCellContent/wholeItemCellContent/itemNode";
constexpr char kSpawn[] = "panelContent/itemSpawnContent";
constexpr char backpackSynItem[] = "panelContent/itemSpawnContent/BackpackSynItem";
constexpr char kSlotTemplate[] = "panelContent/itemSpawnContent/slotPrefab";
constexpr char kSureBtn[] = "panelContent/btnGrid/sureBtn";
constexpr char kRefreshBtn[] = "panelContent/btnGrid/refreshBtn";
constexpr char kAdvanceBtn[] = "panelContent/btnGrid/advanceBtn";
constexpr char kStartBtn[] = "panelContent/btnGrid/startBtn";
constexpr char kAdvanceCost[] = "panelContent/btnGrid/advanceBtn/CostItem";  // the `costItem1`
constexpr char kRefreshCost[] = "panelContent/btnGrid/refreshBtn/CostItem";  // the `costItem2`
/// The three currency bars' nodes; their widgets are the `propItem`, `propItem1` and `propItem2`.
constexpr char propItemBar[] = "panelContent/costNode/PropItemBar";
constexpr char propItemBar_1[] = "panelContent/costNode/PropItemBar_1";
constexpr char propItemBar_2[] = "panelContent/costNode/PropItemBar_2";
constexpr char textBattleLv[] = "titlePanel/ImgBattleLv/TextBattleLv";
constexpr char imgBattleLvProgress[] = "titlePanel/BattleLvProgressGroup/ImgBattleLvProgress";

constexpr char kNoAttackItem[] = "背包中没有技能物品，无法开启战斗!";
constexpr char kNoTicket[] = "刷新券不足！";
constexpr char kValuableOffer[] = "存在有高等级的物品或格子，是否确认刷新或开战？";
constexpr char kDoNotAskAgain[] = "本局不再弹出";

/// Null outside a running bag battle (it may end before its window goes): the panel then shows an empty purse and
/// hands nothing on.
BagRound* Round() { return BattleRound::bagRound(); }

Vec3 WorldOf(const Ref<Node>& node) { return node->Position(); }

const Configs::BackpackGoodsRefreshItem* RefreshRow(E::ItemRefreshType type) {
    return Configs::BackpackGoodsRefresh().Find(ToInt(type));
}

}  // namespace

void BackPackSynPlayMainPanel::OnInit(const Args& args) {
    if (args.size() > 0) callBack = args.GetOr<Action>(0);
}

void BackPackSynPlayMainPanel::OnLoadComplete() {
    SetActive(kAdvanceCost, true);
    SetActive(kRefreshCost, true);
    backpackPlayMgr.InitMgr();
    InitComp();
    BindClick(kStartBtn, &BackPackSynPlayMainPanel::OnStartBtnClick);
    BindClick(kRefreshBtn, &BackPackSynPlayMainPanel::OnRefreshBtnClick);
    BindClick(kAdvanceBtn, &BackPackSynPlayMainPanel::OnAdvanceBtnClick);
    BindClick(kSureBtn, &BackPackSynPlayMainPanel::OnSureBtnClick);
    for (const char* button : {"titlePanel/BtnInfo", "titlePanel/BtnReward"}) {
        BindClick(button, [this] { parentUIBase->OpenPanel(PanelModel::BattleMenuPanel); });
    }
    RegistEvent();
    LobbyShopManager::Instance().GetShopGoodsListReq({kBackpackShop});
}

/// Heard until the panel goes, which ends the listeners with it: there is no `UnRegistEvent` to call.
void BackPackSynPlayMainPanel::RegistEvent() {
    Listen(kSpawnBackpackItemCell, &BackPackSynPlayMainPanel::OnSpawnItemCell);
    Listen(kBackpackDragTypeChangeMsg, &BackPackSynPlayMainPanel::OnDragTypeChange);
    Listen(kBackpackItemCellPlaceMsg, &BackPackSynPlayMainPanel::OnItemCellPlace);
    Listen(kWholeItemCellMovingMsg, &BackPackSynPlayMainPanel::OnWholeItemCellMove);
    Listen(kBackpackItemDragStartMsg, &BackPackSynPlayMainPanel::OnItemDragStart);
    Listen(kBackpackItemPlaceMsg, &BackPackSynPlayMainPanel::OnItemDragEnd);
    Listen(kBackpackItemReplaceMsg, &BackPackSynPlayMainPanel::OnItemReplace);
    Listen(kOnUserShoppingRsp, [this](int shopId) { OnBuyed(shopId); });
    Listen(kOnShopPucharseReqSucc, &BackPackSynPlayMainPanel::InitPropItemBar);
    Listen(kBackpackItemCountChange, &BackPackSynPlayMainPanel::InitPropItemBar);
    Listen(kOnItemCountChange, [this](int, int) { InitPropItemBar(); });
    Listen(kBackpackItemRefreshMsg, &BackPackSynPlayMainPanel::RefreshPanel);
}

void BackPackSynPlayMainPanel::OnSureBtnClick() { Items().TrySpawnItemCellAsync(); }

void BackPackSynPlayMainPanel::OnItemReplace(const std::vector<int>&) { CreateSlotByItemLogicListInSpawn(); }

void BackPackSynPlayMainPanel::OnShow() { ShowWave(); }

Task<> BackPackSynPlayMainPanel::ShowWave() {
    co_await backpackPlayMgr.ReqGetRefreshData();
    // A panel gone with its battle while the records were asked for has nothing left to draw.
    if (IsDestroy()) co_return;
    RefreshPanel();
    co_await RefreshItem(RefreshType::Auto);
}

// The managers are made as the panel loads; a panel hidden before that has no effects to stop.
void BackPackSynPlayMainPanel::OnHide() {
    if (backpackPlayMgr.ItemMgr()) Items().StopAllEffect();
}

// The offer is the item manager's own row and stays with it; the slots and the three bars are nodes of the panel and go
// with it. A bag piece still waiting loses its drag handlers as at the end of any wait.
void BackPackSynPlayMainPanel::OnDestroy() {
    UnRegistDragEvent();
    slotList.clear();
}

void BackPackSynPlayMainPanel::InitComp() {
    SetActive(kItemCell, false);
    SetActive(kSureBtn, false);
    SetActive(kStartBtn, true);
    BackpackBaseCellMgr& places = *backpackPlayMgr.BaseCellMgr();
    backpackPlayMgr.ItemCellMgr()->ReSetWholeItemCellStartPos(WorldOf(Get(kWhole)));
    places.Grid = Get(kGrid);
    places.GridRootPos = WorldOf(places.Grid);
    const RectTransform& bg = RectTransform::Of(*Get(kBg));
    places.BgOriginAnchorPos = bg.AnchoredPosition();
    places.BgOriginSize = bg.Size();
    Items().itemPlaceNode = Get(kItemNode);
    Items().itemSpawnNode = Get(kSpawn);
    InitBaseCellGrid();
    InitItemCellGrid();
    InitPropItemBar();
    places.UpdateBackpackEmptyBaseCellActive(false);
    places.SetBgLayOut(Get(kBg), false);
}

void BackPackSynPlayMainPanel::InitBaseCellGrid() {
    const Ref<Node> grid = Get(kGrid);
    for (int r = 0; r < E::MAX_CELL_ROWS; ++r) {
        const Ref<Node> row = grid->Find(Format("Row_{0}", r));
        if (!row) return Log::LogError("Row is null");
        for (int c = 0; c < E::MAX_CELL_COLS; ++c) {
            if (auto* place = backpackPlayMgr.BaseCellMgr()->GetBackPackCellLogicByCoordinates({c, r})) {
                place->SetView(GetWidget<BackpackBaseCellView>(row->GetChild(c)));
            }
        }
    }
    RectTransform::Of(*grid).RebuildLayout();
}

void BackPackSynPlayMainPanel::InitItemCellGrid() {
    for (const auto& square : backpackPlayMgr.ItemCellMgr()->GetBackpackItemCellLogicList()) {
        OnSpawnItemCell(square->EntityID());
    }
}

void BackPackSynPlayMainPanel::OnSpawnItemCell(int squareId) {
    BackpackItemCellLogic* square = backpackPlayMgr.ItemCellMgr()->GetBackpackItemCellLogicByID(squareId);
    // A square already gone by the time its event arrives has nothing to show.
    if (!square) return;
    const auto* place = backpackPlayMgr.BaseCellMgr()->GetBackpackBaseCellLogicByID(square->GetBaseCellEntityID());
    const Ref<Node> copy = Instantiate(kItemCell, Get(kCellNode));
    if (!place || !place->View()) return copy->SetActive(false);
    copy->SetPosition(WorldOf(place->View()->GetNode()));
    const auto view = GetWidget<BackPackItemCellView>(copy);
    view->SetItemData(square->Data());
    // A new square starts without a highlight, whatever the template was left showing.
    view->SetColorSate(E::MatchSate::None);
    square->SetView(view);
}

void BackPackSynPlayMainPanel::RefreshPanel() {
    RefreshTitlePanel();
    RefreshBtnStatus();
    RefreshAdvanceBtnLabel();
}

void BackPackSynPlayMainPanel::RefreshAdvanceBtnLabel() {
    SetText("panelContent/btnGrid/advanceBtn/advanceBtnText", backpackPlayMgr.GetAdvanceRefreshProgressText());
}

void BackPackSynPlayMainPanel::RefreshTitlePanel() {
    if (const BagRound* round = Round()) {
        const int seconds = FloorToInt(round->roundTime);
        if (seconds != 0) SetText("titlePanel/TextTime", TimeUtils::FormatSecondToMMSS(seconds));
    }
    // The hero and the level go with the battle, which may end before its panel: their lines then keep their text.
    if (PlayerMgr::mainPlayer) {
        const Hero& hero = CurrentBattle::MainHero();
        SetText(textBattleLv, Format("{0}/{1}", hero.BattleLv, hero.MaxBattleLv()));
    }
    if (LevelMgr::curLevelData) {
        const LevelData& level = CurrentBattle::Level();
        // At the last battle level nothing more is needed: the bar stays full. Kills past the need never stretch it
        // beyond its width.
        const float share = level.lvUpNeedKilledNum > 0
                                ? static_cast<float>(level.curLvKilledNum) / static_cast<float>(level.lvUpNeedKilledNum)
                                : 1.0f;
        RectTransform::Of(*Get(imgBattleLvProgress)).SetSize({std::min(share, 1.0f) * kProgressWidth, kProgressHeight});
    }
    SetText("titlePanel/ImgLevel/TextLevel", Format("第{0}关", BattleSceneData::curLevelNum));
}

void BackPackSynPlayMainPanel::RefreshBtnStatus() {
    SetActive(kAdvanceBtn, backpackPlayMgr.GetCanRefreshItemCntInCurWaveByType(RefreshType::Advance) > 0);
    SetActive(kRefreshBtn, backpackPlayMgr.GetCanRefreshItemCntInCurWaveByType(RefreshType::Manual) > 0);
}

void BackPackSynPlayMainPanel::InitPropItemBar() {
    const auto& players = LobbyPlayerDataManager::Instance();
    const auto purse = GetWidget<PropItemBar>(propItemBar);
    purse->isAutoUpdateNum = false;
    purse->SetItem(kBagCoin, Round() ? RoundToInt(Round()->Coin()) : 0);
    purse->SetJumpHandle(Action{this, [] {}});
    const auto tickets = GetWidget<PropItemBar>(propItemBar_1);
    tickets->SetItem(kRefreshTicket, players.GetItemOwnNums(kRefreshTicket));
    tickets->SetJumpHandle(Action{this, [] { QuickBuyInBackpackShop(kBuyRefreshTicket); }});
    const auto third = GetWidget<PropItemBar>(propItemBar_2);
    third->SetItem(kThirdCurrency, players.GetItemOwnNums(kThirdCurrency));
    third->SetJumpHandle(Action{this, [] { QuickBuyInBackpackShop(kBuyThirdCurrency); }});
    RefreshBtnShowCost();
}

void BackPackSynPlayMainPanel::RefreshBtnShowCost() {
    const auto show = [this](const char* path, E::ItemRefreshType type) -> int {
        const auto* row = RefreshRow(type);
        // A refresh without a price row has no cost to show; its button keeps the template's.
        if (!row || row->FrontRefreshConsume.empty() || row->ConsumeParam.empty()) return -1;
        // Rounded half to even, as the charge is (`GetRefreshConsumeWithType`): truncated, a price of 3.5 would show 3
        // and take 4.
        const int amount = RoundToInt(row->ConsumeParam[0]);
        GetWidget<CostItem>(path)->SetItemAndText(row->FrontRefreshConsume[0], std::to_string(amount));
        return amount;
    };
    show(kAdvanceCost, RefreshType::Advance);
    const int coinPrice = show(kRefreshCost, RefreshType::Manual);
    if (coinPrice < 0) return;
    const int purse = Round() ? Truncate(Round()->Coin()) : 0;
    const char* colour = purse < coinPrice ? "red" : "green";
    GetWidget<CostItem>(kRefreshCost)
        ->SetItemAndText(RefreshRow(RefreshType::Manual)->FrontRefreshConsume[0],
                         Format("<color={0}>{1}</color>/{2}", colour, purse, coinPrice));
}

bool BackPackSynPlayMainPanel::CanRefresh(RefreshType type) const {
    return BackpackPlayMgr::InPlay() && !backpackPlayMgr.IsRefreshing() &&
           backpackPlayMgr.GetCanRefreshItemCntInCurWaveByType(type) > 0;
}

Task<> BackPackSynPlayMainPanel::RefreshItem(RefreshType type) {
    if (!CanRefresh(type)) co_return;
    backpackPlayMgr.ReqRefreshBackpackItem(type);
    // The offer is the item manager's own row. A draw that gives nothing leaves the old offer in it and on the screen,
    // and the panel goes on with that as its offer rather than treating it as gone.
    if (!Items().GenerateItems(type)) co_return;
    CreateItemView();
    CreateSlotByItemLogicListInSpawn();
}

void BackPackSynPlayMainPanel::CreateItemView() {
    for (BackpackItemLogic* item : Items().ItemsInSpawn()) {
        // An item kept from the earlier offer keeps its view; a second one would stand over it.
        if (item->View()) continue;
        const Ref<Node> copy = Instantiate(backpackSynItem, Get(kSpawn));
        const auto view = GetWidget<BackpackItemView>(copy);
        view->SetOwnEntityID(item->EntityID());
        view->SetItemData(item->Data());
        item->SetView(view);
    }
}

void BackPackSynPlayMainPanel::CreateSlotByItemLogicListInSpawn() {
    if (Items().ItemsInSpawn().empty()) return;
    for (const Ref<Node>& slot : slotList) slot->Destroy();
    slotList.clear();
    for (size_t i = 0; i < Items().ItemsInSpawn().size(); ++i) {
        // Behind the items that stand on them.
        slotList.emplace_back(Instantiate(kSlotTemplate, Get(kSpawn)))->SetAsFirstSibling();
    }
    AdjustSlotLayOut();
}

void BackPackSynPlayMainPanel::AdjustSlotLayOut() {
    if (slotList.empty()) return;
    const float width = RectTransform::Of(*Get(kSpawn)).Width();
    const auto count = static_cast<float>(slotList.size());
    for (size_t i = 0; i < slotList.size(); ++i) {
        slotList[i]->SetLocalPosition({width / count * (static_cast<float>(i) + 0.5f) - width / 2, 0, 0});
    }
    AdjustItemLayOutInSpawn();
}

/// Each offered item rests on its slot.
void BackPackSynPlayMainPanel::AdjustItemLayOutInSpawn() {
    const auto& itemLogicInSpawnList = Items().ItemsInSpawn();
    if (slotList.empty()) return;
    // An item is as large as the squares it takes in the bag, and one of several squares offered at that size dwarfs
    // the others and reaches into its neighbours' columns; it is drawn shrunk to its own column and no taller than its
    // slot, and has its size again once picked up (OnItemDragStart).
    const Vec2 room{RectTransform::Of(*Get(kSpawn)).Width() / static_cast<float>(slotList.size()),
                    RectTransform::Of(*slotList[0]).Height()};
    for (size_t i = 0; i < slotList.size() && i < itemLogicInSpawnList.size(); ++i) {
        const Vec3 home = WorldOf(slotList[i]);
        itemLogicInSpawnList[i]->Data()->SetStartPos(home);
        // Offered items have their views before the slots are laid out; one without a view still gets its home.
        if (const auto& view = itemLogicInSpawnList[i]->View()) {
            view->GetNode()->SetParent(Get(kSpawn), true);
            view->GetNode()->SetPosition(home);
            view->FitWithin(room);
        }
    }
}

int BackPackSynPlayMainPanel::GetClosestSlotIdx(Vec3 position) const {
    int closest = -1;
    float best = 0;
    for (size_t i = 0; i < slotList.size(); ++i) {
        const float distance = glm::distance(WorldOf(slotList[i]), position);
        if (closest < 0 || distance < best) {
            closest = static_cast<int>(i);
            best = distance;
        }
    }
    return closest;
}

bool BackPackSynPlayMainPanel::IsOfferValuable() const {
    return std::ranges::any_of(Items().ItemsInSpawn(),
                               [](const BackpackItemLogic* item) { return item->Data()->GetUseComsume().has_value(); });
}

void BackPackSynPlayMainPanel::ShowSurePopView(Action action) {
    if (!IsOfferValuable() || !isShowTips) return action();
    const CommonMsgPopViewToggleData toggle{kDoNotAskAgain, {this, [this](bool isOn) {
                                                                 if (isOn) isShowTips = false;
                                                             }}};
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {std::string(kValuableOffer), action, Action{this, [] {}}, toggle});
}

void BackPackSynPlayMainPanel::OnStartBtnClick() { ShowSurePopView({this, &BackPackSynPlayMainPanel::DoStart}); }

void BackPackSynPlayMainPanel::OnRefreshBtnClick() {
    const auto cost = backpackPlayMgr.GetRefreshConsumeWithType(RefreshType::Manual);
    if (!cost) return;
    if (!Round() || Round()->Coin() < static_cast<float>(cost->count)) return PopChangeTipWindow();
    const int amount = cost->count;
    ShowSurePopView({this, [this, amount]() -> void {
                         // Counts may have run out, or the battle ended, while the warning was open: charge only for
                         // a refresh that happened.
                         if (!CanRefresh(RefreshType::Manual)) return;
                         RefreshItem(RefreshType::Manual);
                         if (BagRound* round = Round()) round->AddCoin(-amount);
                     }});
}

void BackPackSynPlayMainPanel::OnAdvanceBtnClick() {
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(kRefreshTicket, 1)) {
        ViewHelper::showTipView(kNoTicket);
        return QuickBuyInBackpackShop(kBuyRefreshTicket);
    }
    ShowSurePopView({this, [this] { RefreshItem(RefreshType::Advance); }});
}

void BackPackSynPlayMainPanel::PopChangeTipWindow() {
    const auto& row = Configs::BackpackBasic().At(kExchangeRow);
    // A row that leaves its gain out offers bag coins, none of them, rather than read past its arrays.
    const CostEntries costs{{kRefreshTicket, 1},
                            {row.IntPara.ValueOr(0, kBagCoin), Truncate(row.BattleIntParam.ValueOr(0, 0))}};
    // Runs after the dialog has closed, whatever became of this panel.
    const Action sure{[] {
        if (!LobbyPlayerDataManager::Instance().CheckIsEnough(kRefreshTicket, 1)) {
            ViewHelper::showTipView(kNoTicket);
            return QuickBuyInBackpackShop(kBuyRefreshTicket);
        }
        BackpackPlayMgr::Instance().ReqExchangeBackpackCoin();
    }};
    UIManager::OpenWindow(WindowModel::CommonChangeSureView, {costs, std::string("兑换"), sure});
}

void BackPackSynPlayMainPanel::DoStart() {
    std::vector<BagRound::ItemSkill> pairs;
    bool hasAttackItem = false;
    for (const int id : backpackPlayMgr.ItemCellMgr()->GetAllItemEntityIDsInCell()) {
        const BackpackItemLogic* item = Items().GetBackpackItemLogicByID(id);
        if (!item || !item->Data()) continue;
        pairs.push_back({item->Data()->GetSkillID(), item->Data()->Level()});
        hasAttackItem = hasAttackItem || item->Data()->IsAttackItem();
    }
    if (!hasAttackItem) return ViewHelper::showTipView(kNoAttackItem);
    if (BagRound* round = Round()) round->StartOneStage(std::move(pairs));
    // Taken, not copied: a second start must not resume the battle twice.
    if (const Action done = std::exchange(callBack, {})) done();
    HideSelf();
}

void BackPackSynPlayMainPanel::SetBtnEnable(bool on) {
    for (const char* button : {kStartBtn, kRefreshBtn, kAdvanceBtn, kSureBtn}) SetInteractable(button, on);
}

void BackPackSynPlayMainPanel::OnItemDragStart() {
    SetBtnEnable(false);
    const BackpackItemLogic* item = Items().GetCurDragItemLogic();
    if (!item) return;
    if (item->View()) item->View()->ShowAtBagSize();
    if (!item->Data()->IsCanComposite()) {
        BackpackBaseCellMgr& places = *backpackPlayMgr.BaseCellMgr();
        places.Grid->SetPosition(places.GridRootPos);
        places.UpdateBackpackEmptyBaseCellActive(true);
        places.SetBgLayOut(Get(kBg), true);
    }
    // The interface's world is the screen's, so the view's position is already the point the UI camera would give. An
    // item not drawn yet lies in no slot.
    if (!item->View() || !RectTransform::Of(*Get(kSpawn)).ContainsScreenPoint(WorldOf(item->View()->GetNode()))) return;
    curSlotIndex = GetClosestSlotIdx(WorldOf(item->View()->GetNode()));
    if (curSlotIndex < 0) return;
    slotList[curSlotIndex]->Destroy();
    slotList.erase(slotList.begin() + curSlotIndex);
    AdjustSlotLayOut();
}

void BackPackSynPlayMainPanel::OnItemDragEnd(bool placed) {
    SetBtnEnable(true);
    if (placed) return;
    BackpackItemLogic* item = Items().GetCurDragItemLogic();
    // Only a drawn item can be dropped: without a view there is no drop point to measure.
    if (!item || !item->View()) return;
    const Vec3 dropped = WorldOf(item->View()->GetNode());
    const int index = GetClosestSlotIdx(dropped);
    const auto& offer = Items().ItemsInSpawn();
    // A slot past the offer's end holds no item to merge with or push aside: the item goes last.
    if (index < 0 || index >= static_cast<int>(offer.size())) {
        Items().AddItemLogicToSpawn(item, -1);
    } else if (BackpackItemLogic* twin = offer[index];
               twin->CheckComposeCondition(item) && twin->View() &&
               glm::distance(WorldOf(twin->View()->GetNode()), dropped) < E::ITEM_COMPOSE_DISTANCE) {
        Items().DoComposeItem(twin->EntityID());
    } else {
        Items().AddItemLogicToSpawn(item, index);
    }
    CreateSlotByItemLogicListInSpawn();
}

void BackPackSynPlayMainPanel::OnDragTypeChange() {
    const bool waits = Items().IsDragCell();
    SetActive(kSureBtn, waits);
    SetActive(kStartBtn, !waits);
    if (waits) {
        RegistDragEvent();
        SetActive(kAdvanceBtn, false);
        SetActive(kRefreshBtn, false);
    } else {
        UnRegistDragEvent();
        RefreshBtnStatus();
    }
}

void BackPackSynPlayMainPanel::OnItemCellPlace(bool ok) {
    SetActive(kSureBtn, false);
    if (!ok) CreateSlotByItemLogicListInSpawn();
    BackpackBaseCellMgr& places = *backpackPlayMgr.BaseCellMgr();
    places.GetMovewholeCellOffset(Get(kGrid));
    places.UpdateBackpackEmptyBaseCellActive(false);
    places.SetBgLayOut(Get(kBg), false);
}

void BackPackSynPlayMainPanel::OnWholeItemCellMove(bool ok) {
    const Ref<Node> whole = Get(kWhole);
    BackpackItemCellMgr& squares = *backpackPlayMgr.ItemCellMgr();
    whole->SetPosition(ok ? WorldOf(whole) - squares.OffSetDrag() : squares.WholeItemCellStartPos());
}

void BackPackSynPlayMainPanel::RegistDragEvent() {
    // Held already while a piece waits: a second notice of the same wait must not add the handlers twice.
    if (itemWholeItemDragEventListener) return;
    itemWholeItemDragEventListener = UIEventListener::Get(Get(kWhole));
    itemWholeItemDragEventListener->onBeginDrag.Add(
        Own<const PointerEvent&>(&BackPackSynPlayMainPanel::OnBeginDragWhole));
    itemWholeItemDragEventListener->onDrag.Add(Own<const PointerEvent&>(&BackPackSynPlayMainPanel::OnDragWhole));
    itemWholeItemDragEventListener->onEndDrag.Add(Own<const PointerEvent&>(&BackPackSynPlayMainPanel::OnEndDragWhole));
}

// The listener itself stays on the squares' node without handlers, and the next wait takes it up again.
void BackPackSynPlayMainPanel::UnRegistDragEvent() {
    if (!itemWholeItemDragEventListener) return;
    itemWholeItemDragEventListener->onBeginDrag.RemoveOwner(this);
    itemWholeItemDragEventListener->onDrag.RemoveOwner(this);
    itemWholeItemDragEventListener->onEndDrag.RemoveOwner(this);
    itemWholeItemDragEventListener = nullptr;
}

bool BackPackSynPlayMainPanel::CanDragWhole() const { return Items().IsDragCell() && !Items().IsDragging; }

void BackPackSynPlayMainPanel::OnBeginDragWhole(const PointerEvent& pointer) {
    if (!CanDragWhole()) return;
    SetBtnEnable(false);
    const Vec3 start = WorldOf(Get(kWhole));
    backpackPlayMgr.ItemCellMgr()->ReSetWholeItemCellStartPos(start);
    // The bag keeps the point first touched under the finger; its middle jumping there would throw it half its size.
    wholeDragGrip_ = start - Vec3(pointer.position, start.z);
}

/// Its GetWorldPositionWithDrag: the pointer is already a world point, as the interface's world is the screen's.
void BackPackSynPlayMainPanel::OnDragWhole(const PointerEvent& pointer) {
    if (!CanDragWhole()) return;
    // The squares measure from where they now lie, so the pointer is not passed on to them.
    backpackPlayMgr.ItemCellMgr()->OnDragWholeCell();
    const Ref<Node> whole = Get(kWhole);
    whole->SetPosition(Vec3(pointer.position, WorldOf(whole).z) + Vec3(wholeDragGrip_.x, wholeDragGrip_.y, 0));
}

void BackPackSynPlayMainPanel::OnEndDragWhole(const PointerEvent&) {
    if (!CanDragWhole()) return;
    SetBtnEnable(true);
    backpackPlayMgr.ItemCellMgr()->OnEndDragWholeCell();
    backpackPlayMgr.ItemCellMgr()->TryPlaceWholeItemCell();
}

Task<> BackPackSynPlayMainPanel::OnBuyed(int) {
    co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kBackpackShop});
    // The bars go with a panel that closed while the goods were asked for.
    if (!IsDestroy()) InitPropItemBar();
}

}  // namespace wk

#include "activities/fishing/fishing_main_view.h"

#include <algorithm>
#include <cmath>

#include "activities/fishing/fishing_activity_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/fishing_rod.h"
#include "config/tables/fishing_scenes.h"
#include "config/tables/fishing_state.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/session/socket_manager.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

using Kind = ActivityEnum::ISpecialActivityType;

constexpr int kTenCasts = 10;
constexpr float kTickDelay = 0.01f, kTickInterval = 0.05f, kRodShowInterval = 4;
/// The timeline of a cast, from the server's acceptance.
constexpr float kShowPowerAt = 0.5f, kThrowAt = 2, kFloatAt = 2.8f, kBiteAt = 4;
constexpr float kQualityBannerTime = 1.5f, kLandedDisplayTime = 1.5f;
/// Seconds the swimming fish takes from one waypoint to the next.
constexpr float moveDuration = 0.3f;
constexpr float kMaxFishPull = 0.1f;
constexpr float kReelHeldScale = 1.2f;
/// Without state weights the draw is tried again after this many seconds, not on every tick.
constexpr int kStateRetryTime = 4;
constexpr int kTextLanded = 2024, kTextEscaped = 2025, kTextSnapped = 2026;
constexpr int kRulesTitle = 2022, kRulesText = 2023;
constexpr const char* kBusyTip = "正在钓鱼中！";
constexpr const char* kCoins[] = {"rectHide/Coins/cost1", "rectHide/Coins/cost2", "rectHide/Coins/cost3"};
constexpr const char* kAimBar = "rectSelect/bar";
constexpr const char* kMarker = "rectSelect/bar/line";
constexpr const char* kPowerFill = "imgPower/Fill";
constexpr const char* kDistance = "rectDistance";
/// The fish's icon in each of its three states.
constexpr const char* fishStatusImgPath1 = "Assets/GameAssets/UI/Texture/Fishing/diaoyu_yu01_img.png";
constexpr const char* fishStatusImgPath2 = "Assets/GameAssets/UI/Texture/Fishing/diaoyu_yu02_img.png";
constexpr const char* fishStatusImgPath3 = "Assets/GameAssets/UI/Texture/Fishing/diaoyu_yu03_img.png";
constexpr const char* kFishIcons[] = {fishStatusImgPath1, fishStatusImgPath2, fishStatusImgPath3};
/// The swimming fish's path in the water, in its parent's space.
const std::vector<Vec2> kWaypoints{{60, 100}, {196, 80}, {196, 51}, {50, 30}, {51, -30}, {156, 10}};

struct QualityBanner {
    const char* first;
    const char* second;
};
constexpr QualityBanner kBanners[] = {{"不错", "鱼类概率无提升！"},
                                      {"<color=#FF00FF>很棒</color>", "稀有鱼类和鱼王概率小幅提升！"},
                                      {"<color=yellow>完美</color>", "稀有鱼类和鱼王概率大幅提升！"}};

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

std::string EffectPath(const std::string& name) { return name.empty() ? "" : UIEffect(name); }

}  // namespace

void FishingMainView::OnInit(const Args&) {}

void FishingMainView::OnLoadComplete() {
    for (const char* hidden : {"imgPower", "rectSelect", kDistance, "rectQuality", "imgSwimFish", "imgRodOrigin",
                               "imgCatch", "imgFloat", "floatEffect"}) {
        SetActive(hidden, false);
    }
    SetActive(kCoins[2], false);
    // A tap on a currency shows what it is; the cast button's cost is only a price.
    for (const char* coin : {kCoins[0], kCoins[1]}) GetWidget<CostItem>(coin)->SetCanClick(true);
    BindButtons();
    // The reel tick (its timerID) is a view timer: it ends with the window, so no id of it is kept.
    StartTimer(kTickDelay, &FishingMainView::OnReelTick, true, kTickInterval);
    StartTimer(kTickDelay, &FishingMainView::UpdateFishRodShow, true, kRodShowInterval);
    Listen(kOnShopPanelOpen, [this] { CloseSelf(); });
    Listen(kOnItemCountChange, [this](int item, int) { OnItemCountChange(item); });
    Listen(kOnChangeFinishRodRsp, [this] {
        loadFishRod();
        UpdateFishRodOrigin();
    });
    Listen(kOnFinishFishRsp, [this] { CheckMap(); });
    SetFill(kPowerFill, 0);
    waypoints = kWaypoints;
    BindRedDot("rectHide/btnTask/RedDot", RedDotID::fishing_Task);
    // The open game part, as the casts send: an ended one listed first would count down below zero.
    gamePlayActId = FishingActivityManager::Instance().GetOpenActIdBySpecicalType(Kind::GamePlay);
    ShowEverySecond(*this, "rectHide/textTime",
                    [this] { return "剩余时间: " + FishingActivityManager::Instance().GetRestTimeStr(gamePlayActId); });
}

void FishingMainView::BindButtons() {
    // The game fills the screen, so there is no background mask beside it: the close button alone asks to close.
    BindClick("btnClose", &FishingMainView::OnCloseRequest);
    BindClick("btnFishOne", &FishingMainView::OnFishOneBtn);
    BindClick("btnFishTen", &FishingMainView::OnFishTenBtn);
    BindClick("rectHide/btnRate", &FishingMainView::OnBtnChangeRate);
    BindClick("rectHide/btnSwitchRod", [this] {
        if (!RefusedWhileBusy()) OpenPanel(PanelModel::FishingSwitchRodPanel);
    });
    BindClick("rectHide/btnRule", [] {
        ViewHelper::ShowCommonDescPopView(LanguageManager::Instance().GetText(kRulesTitle),
                                          LanguageManager::Instance().GetText(kRulesText));
    });
    BindClick("rectHide/btnShop", [this] { OpenPart(WindowModel::FishingShopView, Kind::PurchaseShop); });
    BindClick("rectHide/btnShop2", [this] { OpenPart(WindowModel::FishingShopView, Kind::PurchaseShop); });
    BindClick("rectHide/btnTask", [this] { OpenPart(WindowModel::FishingShopView, Kind::NormalTask); });
    BindClick("rectHide/btnExchange", [this] { OpenPart(WindowModel::FishingExchangeView, Kind::ExchangeShop); });
    BindClick("rectHide/btnRank", [] { UIManager::OpenWindow(WindowModel::FishingRankView); });
    BindClick("rectStop/btnStop", &FishingMainView::OnBtnFishing2);
    const Ref<UIButton> reel = Get<UIButton>("rectReel/btnReel");
    reel->onDown.Add(Own<>(&FishingMainView::OnButtonDown));
    reel->onUp.Add(Own<>(&FishingMainView::OnButtonUp));
    BindClick(reel->GetNode(), &FishingMainView::RefreshButtonGroups);
    // The ten-cast button's cost widget is the template's alone: nothing fills it, and it takes no taps.
    GetWidget<CostItem>("btnFishOne/Cost")->SetCanClick(false);
}

// The open part of the kind, or 0: an ended one listed first has no goods or tasks to offer.
void FishingMainView::OpenPart(WindowModel window, Kind part) {
    UIManager::OpenWindow(window, {FishingActivityManager::Instance().GetOpenActIdBySpecicalType(part)});
}

void FishingMainView::OnShow() {
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(Fish_Bgm);
    FishingActivityManager::Instance().GetFishDataReq(
        [self = Ref<FishingMainView>(this)](const Reply<md::GetFishDataRsp>& reply) {
            // The window may have closed before its record came.
            if (reply && self) self->OnFishData();
        });
    curRateIndex = 99999;
    CheckFishRate(true);
    RefreshCoins();
}

/// The map's effect paths are read, and the effects played, by CheckMap.
void FishingMainView::OnFishData() {
    CheckMap();
    loadFishRod();
    UpdateFishRodOrigin();
    // A reply that comes after a cast has begun leaves the rod in the player's hands.
    SetActive("imgRodOrigin", !IsBusy());
}

/// A cast that the server holds is reported lost when its game stops. The reel tick runs on: it is started once, at
/// load, so a window shown again would have no aim or fight without it.
void FishingMainView::OnHide() {
    if (castOnServer) ReportAbandoned();
    ResetAllStatus();
}

// --- Map, rod and currencies ------------------------------------------------------------------------------------

/// The map's effects follow its picture, once the picture has loaded for the map still shown.
void FishingMainView::CheckMap() {
    const int shown = mapId = FishingActivityManager::Instance().GetMapId();
    const auto* map = Configs::FishingScenes().Find(shown);
    if (!map) return;
    ResComp()->LoadSpriteAsyncByAtlas(map->FishingScenesPic,
                                      {this, [this, shown](const std::string&, const auto& sprite) {
                                           if (mapId != shown) return;
                                           // A picture that fails to load leaves the last map's; its effects still
                                           // change.
                                           if (sprite) Get<Image>("imgBg")->SetSprite(sprite);
                                           PlayMapEffects();
                                       }});
}

void FishingMainView::PlayMapEffects() {
    StopMapEffects();
    const auto* map = Configs::FishingScenes().Find(mapId);
    if (!map) return;
    specaiEffectPath1 = EffectPath(map->SpecialEffects1);
    specaiEffectPath2 = EffectPath(map->SpecialEffects2);
    specaiEffectPath3 = EffectPath(map->SpecialEffects3);
    effectItem1 = ResComp()->PlayEffect(specaiEffectPath1, Get("floatEffect"));
    effectItem2 = ResComp()->PlayEffect(specaiEffectPath2, Get("imgSwimFish"));
    effectItem3 = ResComp()->PlayEffect(specaiEffectPath3, Get("imgCatch"));
}

void FishingMainView::StopMapEffects() {
    for (auto* effect : {&effectItem1, &effectItem2, &effectItem3}) {
        if (*effect) ResComp()->StopEffect(std::exchange(*effect, nullptr));
    }
}

/// Only the latest load is kept: a rod changed while another was loading gives that one back.
void FishingMainView::loadFishRod() {
    if (rodObject) ResHelper::RecycleGameObject(fishingRodItem->templatePath, rodObject, true);
    rodObject = nullptr;
    fishingRodItem = nullptr;
    const int load = ++rodLoad_;
    const std::string path = "Assets/GameAssets/UI/Prefab/FishRod/FishingRodItem_" +
                             std::to_string(FishingActivityManager::Instance().GetCurUseRodId()) + ".prefab";
    ResHelper::LoadGameObjectAsync(path, Get("rodHolder"),
                                   {this,
                                    [this, load](const std::string& loaded, Ref<Node> rod) {
                                        if (!rod) return;  // a rod without its template leaves the holder empty
                                        if (load != rodLoad_) {
                                            ResHelper::RecycleGameObject(loaded, rod, true);
                                            return;
                                        }
                                        rodObject = rod;
                                        rod->SetLocalPosition({0, 0, 0});
                                        rod->SetLocalScale(1);
                                        fishingRodItem = GetWidget<FishingRodItem>(rod);
                                        fishingRodItem->templatePath = loaded;
                                        // A rod that arrives under a shown holder takes its resting pose at once.
                                        if (Get("rodHolder")->ActiveSelf()) fishingRodItem->OnShow();
                                    }},
                                   false);
}

void FishingMainView::UpdateFishRodOrigin() {
    const auto* rod = Configs::FishingRod().Find(FishingActivityManager::Instance().GetCurUseRodId());
    // A rod the table lacks keeps the picture that is there.
    if (rod) SetSprite("imgRodOrigin", rod->DefaultResidencyPic);
}

void FishingMainView::UpdateFishRodShow() {
    const bool casting = isWaitFish || isFishing;
    SetActive("imgRodOrigin", !casting);
    const Ref<Node> holder = Get("rodHolder");
    // The rod may still be loading: the holder shows and hides without it, and the rod poses when it comes.
    if (casting) {
        if (!holder->ActiveSelf() && fishingRodItem) fishingRodItem->OnShow();
        holder->SetActive(true);
    } else if (holder->ActiveSelf()) {
        holder->SetActive(false);
        if (fishingRodItem) fishingRodItem->StopFishing();
    }
}

void FishingMainView::RefreshCoins() {
    GetWidget<CostItem>(kCoins[0])->SetItemAndText(ToInt(EItemType::FishingScore),
                                                   std::to_string(Owned(ToInt(EItemType::FishingScore))));
    GetWidget<CostItem>(kCoins[1])->SetItemAndText(ToInt(EItemType::FishingGetBossCertify),
                                                   std::to_string(Owned(ToInt(EItemType::FishingGetBossCertify))));
    SetActive(kCoins[2], false);
}

void FishingMainView::OnItemCountChange(int itemId) {
    RefreshCoins();
    if (itemId == ToInt(EItemType::FishingScore)) CheckMap();
    if (itemId == ToInt(EItemType::FishingLure)) CheckFishRate(false);
}

// --- Multipliers -----------------------------------------------------------------------------------------------

void FishingMainView::CheckFishRate(bool clamp) {
    const auto costs = FishingActivityManager::Instance().GetFishCostId();
    // A game without its cost row gives one empty pair: the multipliers stay as they are.
    if (costs.empty() || costs[0].size() < 2) return;
    const int item = costs[0][0], perCast = costs[0][1];
    curFishRateChangeList = {1};
    for (const int rate : fishRateChangeListCheck) {
        if (Owned(item) < rate * perCast * rateChangeUnlockRate) break;
        curFishRateChangeList.push_back(rate);
    }
    if (clamp && curRateIndex >= std::ssize(curFishRateChangeList))
        curRateIndex = std::ssize(curFishRateChangeList) - 1;
    UpdateRateUI();
}

void FishingMainView::UpdateRateUI() {
    const bool inList = curRateIndex >= 0 && curRateIndex < std::ssize(curFishRateChangeList);
    wantFishNum = inList ? curFishRateChangeList[curRateIndex] : lastRecordFishNum;
    SetText("rectHide/btnRate/Text", Format("{0}X", wantFishNum));
    const auto costs = FishingActivityManager::Instance().GetFishCostId();
    // Without a cost row the cast button keeps the price it shows.
    if (!costs.empty() && !costs[0].empty())
        GetWidget<CostItem>("btnFishOne/Cost")->SetItemAndText(costs[0][0], std::to_string(Owned(costs[0][0])));
}

void FishingMainView::OnBtnChangeRate() {
    if (RefusedWhileBusy()) return;
    curRateIndex = curRateIndex + 1 >= std::ssize(curFishRateChangeList) ? 0 : curRateIndex + 1;
    UpdateRateUI();
    UIManager::OpenWindow(WindowModel::CommonMsgView, {Format("当前钓鱼倍率:x{0}", wantFishNum)});
}

bool FishingMainView::RefusedWhileBusy() const {
    if (IsBusy()) UIManager::OpenWindow(WindowModel::CommonMsgView, {kBusyTip});
    return IsBusy();
}

// --- A cast ----------------------------------------------------------------------------------------------------

/// Shows the shortage when the lures for that many fish are not held; the game's cost row is needed.
bool FishingMainView::CanAfford(int fish) const {
    const auto costs = FishingActivityManager::Instance().GetFishCostId();
    if (costs.empty() || costs[0].size() < 2) return false;
    const std::string shortage = LobbyPlayerDataManager::Instance().CheckEnoughTip(costs[0][0], costs[0][1] * fish);
    if (!shortage.empty()) UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
    return shortage.empty();
}

void FishingMainView::OnFishOneBtn() {
    if (RefusedWhileBusy() || !CanAfford(wantFishNum)) return;
    UpateSelect();
    SetActive("btnFishOne", false);
    SetActive("rectHide", false);
}

void FishingMainView::OnFishTenBtn() {
    if (RefusedWhileBusy() || !CanAfford(kTenCasts)) return;
    wantFishNum = kTenCasts;
    UpateSelect();
}

/// The map's zones are drawn anew for each aim.
void FishingMainView::UpateSelect() {
    SetActive(kDistance, false);
    SetActive("rectSelect", true);
    SetActive("imgPower", false);
    isSelecting = true;
    RefreshButtonGroups();
    reel.isButtonPressed = false;
    mapId = FishingActivityManager::Instance().GetMapId();
    const auto* map = Configs::FishingScenes().Find(mapId);
    // A map without its three zone rows keeps the last rates, so that the cast can still be made.
    if (map && map->IntervalProportion.Count() >= 3) {
        reel.SetAreaRates(map->IntervalProportion[1].ValueOr(1, 0), map->IntervalProportion[2].ValueOr(1, 0));
    }
    RectTransform& bar = RectTransform::Of(*Get(kAimBar));
    bar.RebuildLayout();
    reel.PlaceZones(bar.GetRect());
    for (const auto& [name, zone] :
         {std::pair("rectSelect/bar/subArea", reel.subArea), std::pair("rectSelect/bar/subArea2", reel.subSubArea)}) {
        RectTransform& widget = RectTransform::Of(*Get(name));
        widget.SetAnchoredPosition({zone.Center().x, 0});
        widget.SetWidth(zone.Width());
    }
    isLineMoving = !isLineMoving;
    if (isLineMoving) reel.line_currentX = 0;
    DrawMarker();
}

void FishingMainView::ToggleLineMovement() {
    const bool wasMoving = std::exchange(isLineMoving, !isLineMoving);
    if (!wasMoving) return;
    const RectTransform& marker = RectTransform::Of(*Get(kMarker));
    curAreaId = reel.QualityAt(marker.Width(), marker.AnchoredPosition().y);
    const QualityBanner& banner = kBanners[curAreaId - 1];
    SetActive("rectQuality", true);
    SetText("rectQuality/textQuality1", banner.first);
    SetText("rectQuality/textQuality2", banner.second);
    // A timer of the window's own, as the cast's are; destroy stops it by its id.
    selectResultTimeID = StartTimer(kQualityBannerTime, [this] { SetActive("rectQuality", false); });
}

void FishingMainView::OnBtnFishing2() {
    if (!isSelecting) return;
    isSelecting = false;
    ToggleLineMovement();
    if (wantFishNum <= 0) return;
    castAsked = true;
    const LobbyTeam team = ports::Team();
    if (!team.HasTeamInServer()) return SendStartFish();
    // A player who fishes leaves the elite team first; the cast waits for that.
    ports::OperateTeam(TeamOperation::Quit, LobbyPlayerDataManager::Instance().Uid(),
                       // A refused quit gives the buttons back, as a refused cast does.
                       LobbyBattleLevelManager::curSelectLevelIndex + 1, Own<int>([this](int status) {
                           if (status == 0) {
                               SendStartFish();
                           } else {
                               RestoreCastButtons();
                           }
                       }));
}

void FishingMainView::SendStartFish() {
    FishingActivityManager::Instance().StartFishReq(
        curAreaId, wantFishNum, mapId, [self = Ref<FishingMainView>(this)](const Reply<md::StartFishRsp>& reply) {
            if (!self) return;  // closed meanwhile: its close has reported the cast
            std::vector<int> fish;
            if (reply) fish.assign(reply->fishidlist().begin(), reply->fishidlist().end());
            self->OnStartFish(reply.status, fish);
        });
}

/// A refused cast gives the buttons back, so that the player can cast again.
void FishingMainView::OnStartFish(int status, const std::vector<int>& fish) {
    castAsked = false;
    if (status == 0 && !fish.empty()) {
        castOnServer = true;
        lastFishIdList = fish;
        lastRecordFishNum = wantFishNum;
        return UpdateWantFish();
    }
    if (status == FishingActivityManager::kActivityEnded)
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"活动已结束"});
    RestoreCastButtons();
}

void FishingMainView::RestoreCastButtons() {
    isSelecting = castAsked = isWaitFish = false;
    SetActive("rectSelect", false);
    ShowCastButtons();
}

void FishingMainView::ShowCastButtons() {
    SetActive("btnFishOne", true);
    SetActive("rectHide", true);
    SetActive("imgPower", false);
}

// The cast's timers are the window's own rather than global ones: they end with it just the same, and destroy stops
// them by id as well.
void FishingMainView::UpdateWantFish() {
    isWaitFish = true;
    FishingActivityManager::SetMyFishingStatus(true);
    showPowerTimerID = StartTimer(kShowPowerAt, [this] {
        SetActive("rectSelect", false);
        SetActive("imgPower", true);
    });
    pushLinetimerID = StartTimer(kThrowAt, [this] {
        SoundManager::Instance().PlaySound(Fishing_Throw, 0, true);
        UpdateFishRodShow();
        if (fishingRodItem) fishingRodItem->PlayThrowingRod();  // a rod still loading is thrown by no one
    });
    pushyupiaotimerID = StartTimer(kFloatAt, [this] {
        SetActive("imgFloat", true);
        SetActive("floatEffect", true);
    });
    waitFishtimerID = StartTimer(kBiteAt, &FishingMainView::OnBite);
}

void FishingMainView::OnBite() {
    // The cast's timers outlive a reset (the window was hidden meanwhile): no fish bites a line that was drawn in.
    if (!isWaitFish) return;
    SetFishing(true);
    SetActive("imgFloat", false);
    SetActive("floatEffect", false);
    SetDistancePosition();
    RefreshButtonGroups();
    SoundManager::Instance().PlaySound(Fishing_Reel, 0, true);
}

/// The reel group stands in for the stop button's group while a fish is on the line.
void FishingMainView::RefreshButtonGroups() {
    SetActive("rectStop", !isFishing);
    SetActive("rectReel", isFishing);
}

void FishingMainView::SetDistancePosition() {
    reel.SetDistance(Random::Global().Range(FishingReel::minDistance, FishingReel::maxDistance));
    // The scale too, or the marker would show for a tick at the size the last fight ended at.
    DrawDistance();
    SetActive(kDistance, true);
}

void FishingMainView::SetFishing(bool fishing) {
    const bool was = std::exchange(isFishing, fishing);
    // Only a change moves the line, and a rod still loading has none.
    if (!fishingRodItem || was == fishing) return;
    if (fishing) {
        fishingRodItem->StartFishing(FishPosition());
    } else {
        fishingRodItem->StopFishing();
    }
}

/// The swimming fish in the rod holder's space, where the line is drawn.
Vec2 FishingMainView::FishPosition() const {
    return Vec2(Get("rodHolder")->InverseTransformPoint(Get("imgSwimFish")->Position()));
}

// --- Reporting -------------------------------------------------------------------------------------------------

void FishingMainView::SendFinishFinsh(int result, int textKey) {
    castOnServer = false;
    md::FinishFish request;
    request.set_result(result);
    SocketManager::SendPbMsg<md::CMD_FINISH_FISH>(
        request, [self = Ref<FishingMainView>(this), result, textKey](const Reply<md::FinishFishRsp>& reply) {
            if (self) self->OnFinishReply(result, textKey, reply ? &*reply : nullptr);  // no window, nothing to show
        });
}

/// The cast ended before its report went out, so an aim the player began since then is left as it is.
void FishingMainView::OnFinishReply(int result, int textKey, const md::FinishFishRsp* reply) {
    ShowCastButtons();
    if (!reply) return;
    if (result == 1) {
        landedReply = *reply;
        landedTextKey = textKey;
        TryOpenLandedResult();
    } else {
        UIManager::OpenWindow(WindowModel::FishingFailRewardView,
                              {reply->rewardlist(), reply->fishrewarddatalist(), 0, textKey, lastFishIdList});
    }
    if (!CheckIsEnoughOnce()) CheckFishRate(true);
}

/// The catch is shown for a moment before its window; the report went out at the landing, so closing loses nothing.
void FishingMainView::TryOpenLandedResult() {
    if (!landedShown || !landedReply) return;
    const md::FinishFishRsp reply = *std::exchange(landedReply, std::nullopt);
    landedShown = false;
    SetActive("imgCatch", false);
    UIManager::OpenWindow(WindowModel::FishingRewardView,
                          {reply.rewardlist(), reply.fishrewarddatalist(), 1, landedTextKey, lastFishIdList});
}

bool FishingMainView::CheckIsEnoughOnce() const {
    const auto costs = FishingActivityManager::Instance().GetFishCostId();
    // No cost row, like a cost item below 1, asks nothing of the player.
    if (costs.empty() || costs[0].empty() || costs[0][0] < 1) return true;
    return Owned(costs[0][0]) >= wantFishNum;
}

void FishingMainView::OnCloseRequest() {
    if (!IsBusy()) return CloseSelf();
    ViewHelper::showComfirmView("本次钓鱼未结束，是否确认结束本次钓鱼并关闭界面？", Own<>([this] {
                                    ReportAbandoned();
                                    CloseSelf();
                                }));
}

/// Sent also when no cast reached the server, as after closing during the aim; the server then answers empty.
void FishingMainView::ReportAbandoned() {
    castOnServer = false;
    md::FinishFish request;
    request.set_result(0);
    SocketManager::SendPbMsg<md::CMD_FINISH_FISH>(request);
}

// --- The reel tick ---------------------------------------------------------------------------------------------

void FishingMainView::OnReelTick() {
    UpdateReel();
    UpdateFishStatus();
    if (isSelecting) {
        reel.UpdateLine(TimeUtils::GetDeltaTime());
        DrawMarker();
    }
    if (isWaitFish && !isFishing) SetFill(kPowerFill, 0);
    if (!isFishing) return;
    const auto* rod = Configs::FishingRod().Find(FishingActivityManager::Instance().GetCurUseRodId());
    if (rod) reel.fishRodAccelerationFactor = rod->AccelerationCoefficientCoefficient;
    const ReelOutcome outcome = reel.Tick(TimeUtils::GetDeltaTime(), Random::Global().Range(0.0f, kMaxFishPull));
    SetFill(kPowerFill, reel.lineTension);
    MoveBetweenWaypoints();
    if (outcome != ReelOutcome::Snapped) DrawDistance();
    switch (outcome) {
        case ReelOutcome::Snapped: return OnSnapped();
        case ReelOutcome::Landed: return OnLanded();
        case ReelOutcome::Escaped: return OnEscaped();
        case ReelOutcome::None: break;
    }
}

void FishingMainView::UpdateReel() {
    if (!isFishing) return;
    // A slack line of tension 0 would divide by zero.
    const float turn = FishingReel::reel_speed + 1 / std::max(reel.lineTension, 0.01f) * (reel.isButtonPressed ? 4 : 2);
    const Ref<Node> graphic = Get("rectReel/imgReel");
    graphic->RotateAround(Get("rectReel/reelCenter")->Position(), {0, 0, reel.isButtonPressed ? -1 : 1}, turn);
}

void FishingMainView::UpdateFishStatus() {
    if (!isFishing || TimeUtils::GetGameTime() < reel.nextStatusUpdateTime) return;
    int index = 1, time = 0;
    if (!FishingActivityManager::Instance().GetFishStatus(index, time)) {
        Log::LogError("Failed to select a state based on weights.");
        time = kStateRetryTime;
    }
    reel.currentFishStatus = static_cast<FishStatus>(index);
    reel.nextStatusUpdateTime = TimeUtils::GetGameTime() + static_cast<float>(time);
    const Configs::FishingStateItem* state = nullptr;
    for (const auto& row : Configs::FishingState()) {
        if (row.FishingStateID == index) state = &row;
    }
    if (state) reel.ApplyState(*state);
    SetSprite("rectDistance/imgFish", kFishIcons[index == 2 || index == 3 ? index - 1 : 0]);
}

void FishingMainView::DrawMarker() {
    RectTransform& marker = RectTransform::Of(*Get(kMarker));
    marker.SetAnchoredPosition({reel.line_currentX, marker.AnchoredPosition().y});
}

void FishingMainView::DrawDistance() {
    const Ref<Node> node = Get(kDistance);
    RectTransform& place = RectTransform::Of(*node);
    place.SetAnchoredPosition({place.AnchoredPosition().x, 2 * reel.currentDistance});
    SetText("rectDistance/text", Format("{0}m", reel.ShownDistance()));
    const float scale = reel.DistanceScale();
    node->SetLocalScale({scale, scale, node->LocalScale().z});
}

void FishingMainView::MoveBetweenWaypoints() {
    const Ref<Node> fish = Get("imgSwimFish");
    fish->SetActive(true);
    const float now = TimeUtils::GetGameTime();
    if (moveStartTime == 0) moveStartTime = now;
    const float t = std::clamp((now - moveStartTime) / moveDuration, 0.0f, 1.0f);
    RectTransform& place = RectTransform::Of(*fish);
    place.SetAnchoredPosition(glm::mix(place.AnchoredPosition(), waypoints[currentIndex_water], t));
    if (t >= 1) {
        currentIndex_water = (currentIndex_water + 1) % std::ssize(waypoints);
        moveStartTime = now;
    }
}

/// The report goes out at once; the window opens once the catch has been shown.
void FishingMainView::OnLanded() {
    SoundManager::Instance().PlaySound(Fishing_Done, 0, true);
    SetFishing(false);
    SetActive("imgSwimFish", false);
    SetActive("imgCatch", true);
    ResetAllStatus();
    UpdateFishRodShow();
    SetActive(kDistance, false);
    SendFinishFinsh(1, kTextLanded);
    landedShown = false;
    successFishTimerID = StartTimer(kLandedDisplayTime, [this] {
        landedShown = true;
        TryOpenLandedResult();
    });
}

void FishingMainView::OnEscaped() {
    SoundManager::Instance().PlaySound(Fishing_Failed, 0, true);
    ResetAllStatus();
    UpdateFishRodShow();
    SetActive("imgSwimFish", false);
    SendFinishFinsh(0, kTextEscaped);
    ViewHelper::showTipView("鱼跑了!");
    SetActive(kDistance, false);
}

void FishingMainView::OnSnapped() {
    SoundManager::Instance().PlaySound(Fishing_Failed, 0, true);
    ViewHelper::showTipView("爆竿了!");
    SetFill(kPowerFill, 0);
    SendFinishFinsh(0, kTextSnapped);
    ResetAllStatus();
    UpdateFishRodShow();
    SetActive(kDistance, false);
}

void FishingMainView::OnButtonDown() {
    reel.isButtonPressed = true;
    Get("rectReel/btnReel")->SetLocalScale(kReelHeldScale);
}

void FishingMainView::OnButtonUp() {
    reel.isButtonPressed = false;
    Get("rectReel/btnReel")->SetLocalScale(1);
}

void FishingMainView::ResetAllStatus() {
    SetFishing(false);
    isSelecting = isWaitFish = false;
    SetActive("imgSwimFish", false);
    // A cast ended or hidden before its bite would otherwise leave its float on the water.
    SetActive("imgFloat", false);
    SetActive("floatEffect", false);
    SetFill(kPowerFill, 0);
    reel.Reset();
    FishingActivityManager::SetMyFishingStatus(false);
    SoundManager::Instance().StopSoundByAudioId(Fishing_Reel);
}

void FishingMainView::OnUpdate() {
    if (isFishing && fishingRodItem) fishingRodItem->OnUpdate(reel.currentDistance, FishPosition());
}

/// A cast under way is reported as lost, so that the server does not keep it open. The cast's timers end here, not
/// at a reset, so that the quality banner still hides on its own clock.
void FishingMainView::OnDestroy() {
    if (castOnServer) ReportAbandoned();
    // A window closed before its template came has cast nothing, and has none of the nodes that a reset puts back.
    if (GetNode()) ResetAllStatus();
    for (int* timer : {&showPowerTimerID, &pushLinetimerID, &pushyupiaotimerID, &waitFishtimerID, &successFishTimerID,
                       &selectResultTimeID})
        StopTimer(std::exchange(*timer, 0));
    // A rod still loading is given back by its load, which finds the window gone.
    if (rodObject && fishingRodItem) ResHelper::RecycleGameObject(fishingRodItem->templatePath, rodObject, true);
    StopMapEffects();
    SoundManager::Instance().StopAllSound();
    SoundManager::Instance().PlayBGM(Main_Bgm);
}

}  // namespace wk

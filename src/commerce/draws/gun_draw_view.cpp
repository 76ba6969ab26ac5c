#include "commerce/draws/gun_draw_view.h"

#include <algorithm>
#include <cmath>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/gacha.h"
#include "config/tables/item_config.h"
#include "config/tables/language_cn.h"
#include "config/tables/new_weapon.h"
#include "config/tables/reward.h"
#include "config/tables/reward_index.h"
#include "config/tables/reward_items.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "core/text/text_codecs.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "growth/guns/lobby_gun_enum.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
constexpr int gunBgmId = 10015;
constexpr int gunDrawBgmId = 20022;
constexpr int kEffect1Page = 351;
constexpr float timerCd = 2;
constexpr float kIdleTweenSeconds = 0.5f;
constexpr float kSpinSeconds = 3;
constexpr float kSoundStopDelay = 2;
constexpr float kEffectShowDelay = 2.8f;
constexpr float kEffectHideDelay = 4;
constexpr float scaleFactor = 1.1f;
constexpr float smalllScaleFactor = 1.0f;
constexpr float kSpacing = 760;
constexpr float kContentOffsetSlots = 1.5f;
// The strips are laid out in slots of a full card and drawn at a little over half size, so that three cards fit.
constexpr float kStripScale = 0.55f;
/// The tab's tag of a page sold for a time.
constexpr int kTimedTag = 1118;
const char* const kDrawingToast = "抽取中";

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

bool Contains(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

std::string LanguageText(int id) {
    const auto* row = id >= 1 ? Configs::Language_CN().Find(id) : nullptr;
    return row ? row->Text : "";
}

const Configs::GachaItem* GachaOfPage(int pageId) {
    for (const auto& row : Configs::Gacha()) {
        if (row.PageID == pageId) return &row;
    }
    return nullptr;
}

/// Adds the ids of an inclusive range that are not yet in the list.
void AddRange(std::vector<int>& ids, int first, int last) {
    for (int id = first; id <= last; ++id) {
        if (!Contains(ids, id)) ids.push_back(id);
    }
}

const Configs::ItemConfigItem* ItemOfRewardItems(int rewardItemsId) {
    const auto* entry = Configs::RewardItems().Find(rewardItemsId);
    return entry ? Configs::ItemConfig().Find(entry->ItemId) : nullptr;
}

DrawStrip StripOf(int count) { return {.spacing = kSpacing, .count = count}; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Tab cell

void RecruitViewSelectItem::OnInit() {
    BindClick("", [this] {
        if (mClickHandler) mClickHandler(pageId);
    });
}

// The selection frame (rectSelect) is "imgSelect", the name (text) is written on both of its looks, and the
// time-limited tag (imgTag) carries its own text (textTag).
void RecruitViewSelectItem::SetItemData(const Configs::GachaItem& row) {
    itemData = &row;
    pageId = row.PageID;
    SetText("textName", LanguageText(row.GachaNameKey));
    SetText("imgSelect/textName", LanguageText(row.GachaNameKey));
    // The page's first goods in table order stands for the tab (its `data`).
    const auto listed = Shop().pageGoodsDic.find(pageId);
    const md::ShopGoods* data = listed != Shop().pageGoodsDic.end() && !listed->second.empty()
                                    ? Shop().GetGoodsData(listed->second.front())
                                    : nullptr;
    const bool timed = data && data->endtime() > 0;
    SetActive("imgTag", timed);
    if (timed) SetText("imgTag", LanguageManager::Instance().GetText(kTimedTag));
    RefreshBg();
    UpdateRedDot();
}

void RecruitViewSelectItem::RefreshBg() {
    // The resource component keeps the latest load's `taskId` per image and drops an older or orphaned arrival.
    if (itemData && !itemData->GachaImgPath.empty()) SetSprite("icon", itemData->GachaImgPath);
}

void RecruitViewSelectItem::SetSelectId(int shownPage) { SetActive("imgSelect", shownPage == pageId); }

/// Each tab shows its own page's dot. The shared `recruitView_typePage ` dot, set when a page is left, is not bound
/// here: bound, it would light every tab alike. For the same reason a tab asked about another page leaves its own
/// marker as it is.
void RecruitViewSelectItem::UpdateRedDot(int page) {
    // "RedDotItem" is the tab's marker, its `redDotItem`.
    if (page == pageId) SetActive("RedDotItem", Shop().CheckShowPageFreeRed(pageId));
}

// ---------------------------------------------------------------------------------------------------------------
// Gun card

void WeaponShowItem::OnInit() {
    ShowEffect(1, false);
    ShowEffect(2, false);
}

std::string WeaponShowItem::NamePlatePath(int quality) { return Format(LobbyGunEnum::titlePicStr, quality); }

void WeaponShowItem::SetData(int pageId, int index) {
    if (const auto* weapon = Configs::NewWeapon().Find(weaponId)) SetText("itemNode/nameBg/nameTxt", weapon->Name);
    GetNode()->SetName(Format("{0}_{1}", weaponId, index));
    UpdateImg();
    UpdateNameImg();
    UpdateItemBg(pageId);
}

void WeaponShowItem::UpdateImg() {
    SetSprite("itemNode/icon", Format("Assets/GameAssets/UI/Texture/Gun/{0}.png", weaponId));
}

void WeaponShowItem::UpdateNameImg() {
    if (const auto* weapon = Configs::NewWeapon().Find(weaponId)) {
        SetSprite("itemNode/nameBg", NamePlatePath(weapon->Quality));
    }
}

void WeaponShowItem::UpdateItemBg(int pageId) {
    const auto* gacha = GachaOfPage(pageId);
    SetSprite("itemNode/bg", gacha ? gacha->GunItemBg : "");
}

void WeaponShowItem::ShowEffect(int which, bool show) {
    SetActive(which == 1 ? "itemNode/bg/effect1" : "itemNode/bg/effect2", show);
}

// ---------------------------------------------------------------------------------------------------------------
// Strip arithmetic

// The slots are fixed, so the first and last heights (the strips' firstItemPosition and lastItemPosition, and the
// idle strip's normal_ pair) are worked out here rather than kept.
float DrawStrip::Move(float height, float delta) const {
    float moved = height + delta;
    if (count < 1) return moved;
    // A long frame may carry a card past the strip more than once: wrap by whole strip lengths until it is back.
    // Within half a unit of the bottom counts as past it, so that rounding never leaves a card below the strip.
    constexpr float kTolerance = 0.5f;
    const float bottom = LastHeight() - spacing;
    const float length = FirstHeight() - bottom;
    while (moved <= bottom + kTolerance) moved += length;
    return moved;
}

std::pair<float, float> DrawStrip::SpinRange(int slot) const {
    return {-spacing * static_cast<float>(slot), -2 * spacing * static_cast<float>(count + 1)};
}

// ---------------------------------------------------------------------------------------------------------------
// Pool

std::vector<int> GunDrawView::GetPageContainItemIdsList(int pageId) {
    std::vector<int> result;
    const auto goods = Shop().GetAllGoodsByShopIndex(pageId, false);
    const int goodsId = goods && !goods->empty() ? goods->front().goodsid() : 0;
    const auto* shopRow = Configs::ShopConfig().Find(goodsId);
    const auto* item = shopRow ? Configs::ItemConfig().Find(shopRow->ItemID) : nullptr;
    if (!item) return result;
    std::vector<int> indexes;
    for (const auto& entry : item->UseRewardItem) {
        // An empty entry names no reward, so it adds nothing.
        if (entry.Count() < 1) continue;
        if (const auto* reward = Configs::Reward().Find(entry[0]))
            AddRange(indexes, reward->StartRewardIndex, reward->EndRewardIndex);
    }
    for (const int indexId : indexes) {
        if (const auto* index = Configs::RewardIndex().Find(indexId))
            AddRange(result, index->StartItem, index->EndItem);
    }
    return result;
}

namespace {

/// The pool's guns once each, in order of first appearance; with `qualities`, only the items of one of them.
std::vector<int> PoolWeaponIds(int pageId, const std::vector<int>* qualities) {
    std::vector<int> weaponIds;
    for (const int id : GunDrawView::GetPageContainItemIdsList(pageId)) {
        const auto* item = ItemOfRewardItems(id);
        if (!item || (qualities && !Contains(*qualities, item->Quality))) continue;
        if (!Contains(weaponIds, item->LinkId)) weaponIds.push_back(item->LinkId);
    }
    return weaponIds;
}

}  // namespace

std::vector<int> GunDrawView::GetShowWeaponIdList(int pageId, const std::vector<int>& qualities) {
    return PoolWeaponIds(pageId, &qualities);
}

std::vector<int> GunDrawView::GetGunDrawWeaponIdListByPageID(int pageId) { return PoolWeaponIds(pageId, nullptr); }

std::vector<int> GunDrawView::GetRandomWeaponIdList(int pageId) {
    std::vector<int> ids = GetGunDrawWeaponIdListByPageID(pageId);
    // The order is a look only, so it draws from the cosmetic generator and leaves the game's rules alone.
    auto& random = Random::Cosmetic();
    for (int n = static_cast<int>(ids.size()); n >= 2; --n) std::swap(ids[random.Range(0, n)], ids[n - 1]);
    return ids;
}

std::optional<int> GunDrawView::DrawnWeaponId(const md::UserShoppingRsp& reply, int count) {
    const auto& rewards = reply.rewarditemlist();
    if (rewards.empty()) return std::nullopt;
    const md::Reward* drawn = &rewards[0];
    if (count >= kTenDraws) {
        int best = 0;
        for (const md::Reward& reward : rewards) {
            const auto* item = Configs::ItemConfig().Find(reward.itemid());
            if (item && item->Quality > best) {
                best = item->Quality;
                drawn = &reward;
            }
        }
    }
    const auto* item = Configs::ItemConfig().Find(drawn->itemid());
    if (!item) return std::nullopt;
    return item->LinkId;
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

// Opened on its own by a ticket's source jump, the window would otherwise land on the first page, not the ticket's.
void GunDrawView::OnInit(const Args& args) { ReadJumpArgument(args); }

void GunDrawView::OnLoadComplete() {
    // Opened on its own, the window has no tab panel around it to leave by; inside the panel the button is hidden.
    BindClick("Win/btnClose", &GunDrawView::CloseSelf);
    BindClick("Win/btnInfo", &GunDrawView::OnbtnPreviewClick);
    BindClick("Win/Buttons/btnAddFree", &GunDrawView::OnbtnAdFreeClick);
    BindClick("Win/Buttons/btnOne", &GunDrawView::OnOneBtn);
    BindClick("Win/Buttons/btnTen", &GunDrawView::OnTenBtn);
    BindToggle("Win/skipAnimToggle", &GunDrawView::OnSkipAnimChange);
    for (const char* strip : {"Win/itemNormal", "Win/itemDrawing"}) Get(strip)->SetLocalScale(kStripScale);
    costItem->SetCanClick(true);
    BindRedDot("Win/Buttons/btnAddFree/RedDotItem", RedDotID::gunDrawView_free);
    AddEvent();
}

/// The listeners, like the red dot, end with the window: that is its removeEvent and ClearRedDot.
void GunDrawView::AddEvent() {
    Listen(kOnUserShoppingRsp, &GunDrawView::OnBuyed);
    Listen(kOnGetShopGoodsListRsp, &GunDrawView::OnGetShopGoodList);
}

void GunDrawView::OnShow() {
    SoundManager::Instance().PauseBGM();
    soundId = SoundManager::Instance().PlaySound(gunBgmId);
    UpdateListData();
    if (pageList.empty()) return;
    GuaranteeDescKey = pageList.front()->GuaranteeDescKey;
    UpdateView();
    UpdateShowNode();
    UpdateNormalGun();
    UpdateGun();
    ShowNormalAnim();
    Shop().SetFreeRedShowDic(pageId, true);
}

void GunDrawView::OnHide() {
    const bool endPending = timerOverID > 0;
    RemoveAll();
    Shop().RefreshGunDrawRed();
    if (isDrawing && rewardsList) ShowPendingRewards();
    if (endPending) isDrawing = false;
    jumpParam = 0;
    isSkipAnim = false;
}

void GunDrawView::RemoveAll() {
    RemoveAnimTime();
    drawTweMove.Kill();
    if (timerOverID > 0) StopTimer(std::exchange(timerOverID, 0));
    ResetGunPositions();
    if (soundId >= 0) SoundManager::Instance().StopSound(std::exchange(soundId, -1));
    SoundManager::Instance().ResumeBGM();
}

void GunDrawView::OnDestroy() {
    // A closed window is not hidden first: the rewards of a draw under way are shown here, or they would be lost.
    if (isDrawing && rewardsList) ShowPendingRewards();
    RemoveAnimTime();
    RemoveSpin();
    isDrawing = false;
    jumpParam = 0;
    isSkipAnim = false;
}

void GunDrawView::ShowPendingRewards() {
    StopTimers();
    ViewHelper::showCommonRewardView(*std::exchange(rewardsList, std::nullopt));
    isDrawing = false;
}

void GunDrawView::StopTimers() {
    for (int* timer : {&timerID, &getEffect_timerID, &getEffect_hidden_timerID}) {
        if (*timer > 0) StopTimer(std::exchange(*timer, 0));
    }
}

void GunDrawView::OnBuyed(int /*shopId*/) { UpdateView(); }

void GunDrawView::OnGetShopGoodList() { UpdateView(); }

// ---------------------------------------------------------------------------------------------------------------
// Page and goods

std::vector<const Configs::GachaItem*> GunDrawView::StoredPages() const { return Shop().GetGunDrawList(); }

void GunDrawView::ReadPage(const Configs::GachaItem& row) {
    showQuality.assign(row.ShowQuality.begin(), row.ShowQuality.end());
}

void GunDrawView::UpdateView() {
    if (!UpdateData()) return;
    LoadBg();
    UpdateBtns();
    UpdatebBtnShowCost();
    UpdatebAllNum();
    UpdateDesc();
    RefreshList();
    UpdateRedDot();
}

void GunDrawView::UpdateBtns() {
    UpdateAdBtn();
    Get<Toggle>("Win/skipAnimToggle")->SetIsOnWithoutNotify(isSkipAnim);
}

void GunDrawView::UpdatebBtnShowCost() {
    const auto* price = FirstPrice();
    const int cur = price ? price->itemid() : 0;
    const int unit = UnitPrice();
    const int tickets = LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId);
    // A goods without a ticket item (0) is always paid in its currency: there is no item 0 to hold.
    const bool oneByTicket = itemId >= 1 && tickets >= 1;
    const bool tenByTicket = itemId >= 1 && tickets >= kTenDraws;
    costItem1->SetItemAndText(oneByTicket ? itemId : cur, oneByTicket ? 1 : unit, "", false);
    costItem2->SetItemAndText(tenByTicket ? itemId : cur, tenByTicket ? kTenDraws : kTenDraws * unit, "", false);
}

void GunDrawView::UpdatebAllNum() {
    SetActive("Win/rectCost", itemId >= 1);
    if (itemId < 1) return;
    costItem->SetItemAndText(itemId, LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId), "", false);
}

void GunDrawView::RefreshList() {
    const auto rows = pageList;
    // The cell provider, OnGetTabItemByIndex.
    tabListScroll.Show(static_cast<int>(rows.size()), [this, rows](RecruitViewSelectItem& cell, int index) {
        cell.SetClickCallBack(Own<int>(&GunDrawView::OnTabClick));
        cell.SetItemData(*rows[index]);
        cell.SetSelectId(pageId);
    });
    if (!rows.empty()) tabListScroll.ScrollTo(0);
}

void GunDrawView::UpdateRedDot() {
    RedDotManager::setRedDotCount(RedDotID::gunDrawView_free, Shop().CheckShowPageFreeRed(pageId) ? 1 : 0);
}

void GunDrawView::RefreshRed() {
    Shop().SetFreeRedShowDic(pageId, true);
    Shop().RefreshGunDrawRed();
    for (const Ref<RecruitViewSelectItem>& cell : tabListScroll.Cells()) cell->UpdateRedDot(pageId);
}

void GunDrawView::OnTabClick(int page) {
    if (page == pageId) return;
    RefreshRed();
    if (isDrawing) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {kDrawingToast});
        return;
    }
    isChangeTab = true;
    pageId = page;
    UpdateView();
    RemoveAnimTime();
    ResetNormalGunPositions();
    UpdateNormalGun();
    UpdateGun();
    ShowNormalAnim();
    Shop().SetFreeRedShowDic(pageId, true);
}

void GunDrawView::OnSkipAnimChange(bool skip) {
    isSkipAnim = skip;
    Get<Toggle>("Win/skipAnimToggle")->SetIsOnWithoutNotify(skip);
}

void GunDrawView::OnbtnPreviewClick() { OpenRates(); }

// ---------------------------------------------------------------------------------------------------------------
// Draws

void GunDrawView::OnOneBtn() { StartDraw(1); }

void GunDrawView::OnTenBtn() { StartDraw(kTenDraws); }

void GunDrawView::StartDraw(int count) {
    if (!data) return;
    if (isDrawing) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {kDrawingToast});
        return;
    }
    // As the prices show it: without a ticket item the draw is paid in the currency.
    if (LobbyPlayerDataManager::Instance().CheckIsEnough(itemId, count) && itemId >= 1) {
        return BuyDraw(count, md::SHOP_BUY_TYPE_ITEM);
    }
    const auto* price = FirstPrice();
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price ? price->itemid() : 0, count * UnitPrice(),
        Own<>([this, count] { BuyDraw(count, md::SHOP_BUY_TYPE_ITEM); }));
}

void GunDrawView::BuyDraw(int count, md::SHOP_BUY_TYPE buyType) {
    if (!isSkipAnim) {
        isDrawing = true;
        UpdateShowNode();
    }
    SendGetUserShoppingReq(count, buyType, !isSkipAnim);
}

void GunDrawView::SendGetUserShoppingReq(int count, md::SHOP_BUY_TYPE buyType, bool animated) {
    // The reply may come after the window has closed: its rewards are then shown without the spin.
    const Ref<GunDrawView> self = this;
    Shop().GetUserShoppingReq(data->goodsid(), buyType, count, std::nullopt,
                              LobbyShopManager::ShoppingCallback([self, count, animated](const ShoppingReply& reply) {
                                  if (self && animated) return self->OnDrawReply(reply, count);
                                  if (reply) ViewHelper::showCommonRewardView(reply->rewarditemlist());
                              }));
}

void GunDrawView::OnDrawReply(const ShoppingReply& reply, int count) {
    if (!reply) {
        isDrawing = false;
        return UpdateShowNode();
    }
    if (const auto drawn = DrawnWeaponId(*reply, count)) getWeaponId = *drawn;
    ShowDrawingAnim();
    rewardsList = reply->rewarditemlist();
    timerID = StartTimer(kRewardDelay, [this] {
        timerID = 0;
        if (rewardsList) ViewHelper::showCommonRewardView(*std::exchange(rewardsList, std::nullopt));
    });
    timerOverID = StartTimer(kDrawOverDelay, [this] {
        timerOverID = 0;
        isDrawing = false;
        UpdateShowNode();
    });
}

void GunDrawView::OnbtnAdFreeClick() {
    if (!data) return;
    if (isDrawing) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {kDrawingToast});
        return;
    }
    const auto* price = FirstPrice();
    if (!price || price->adid() < 1) return;
    PlatformManager::ShowVideoAd(Own<VideoAdResult>(&GunDrawView::OnWatchedAd), getVideoParam());
}

void GunDrawView::OnWatchedAd(VideoAdResult result) {
    // Mends lost rewards: a second spin over one under way would overwrite the first draw's reward timer.
    if (result != VideoAdResult::Complete || !data || isDrawing) return;
    BuyDraw(1, md::SHOP_BUY_TYPE_AD);
}

void GunDrawView::UpdateShowNode() {
    SetActive("Win/itemDrawing", isDrawing);
    SetActive("Win/itemNormal", !isDrawing);
}

// ---------------------------------------------------------------------------------------------------------------
// Strips

// Objects are reused by their position in `objects`, which also serves as the spin strip's weaponObjectsDic.
void GunDrawView::BuildStrip(const std::vector<int>& weaponIds, const Ref<Node>& content, const Ref<Node>& original,
                             std::vector<Ref<Node>>& objects, std::vector<std::shared_ptr<WeaponShowItem>>& cards) {
    for (const auto& card : cards) card->Destroy();
    cards.clear();
    for (int i = 0; i < std::ssize(weaponIds); ++i) {
        if (i >= std::ssize(objects) || !objects[i]) {
            const Ref<Node> copy = Instantiate(original, content);
            // A copy made for an object that has ended takes its place, so that objects stay in card order.
            if (i < std::ssize(objects)) {
                objects[i] = copy;
            } else {
                objects.push_back(copy);
            }
        }
        objects[i]->SetActive(true);
        const auto card = std::make_shared<WeaponShowItem>(weaponIds[i]);
        card->Init(objects[i], ResComp());
        card->SetData(pageId, i);
        cards.push_back(card);
    }
    for (int i = static_cast<int>(objects.size()) - 1; i >= std::ssize(weaponIds); --i) {
        if (objects[i]) objects[i]->Destroy();
        objects.pop_back();
    }
}

void GunDrawView::PlaceStrip(const Ref<Node>& content, const std::vector<Ref<Node>>& objects) const {
    const DrawStrip strip = StripOf(static_cast<int>(objects.size()));
    // The content keeps no height of its own: nothing lays it out, and its cards are placed by position.
    content->SetLocalPosition({0, kContentOffsetSlots * kSpacing, 0});
    for (int k = 0; k < std::ssize(objects); ++k) objects[k]->SetLocalPosition({0, strip.SlotHeight(k), 0});
}

void GunDrawView::ClearStrip(std::vector<Ref<Node>>& objects, std::vector<std::shared_ptr<WeaponShowItem>>& cards) {
    for (const auto& object : objects) {
        if (object) object->Destroy();
    }
    objects.clear();
    for (const auto& card : cards) card->Destroy();
    cards.clear();
}

void GunDrawView::UpdateNormalGun() {
    showWeaponIdList = GetShowWeaponIdList(pageId, showQuality);
    if (showWeaponIdList.empty()) return;
    createNormalListItem();
    InitNormalGunPositions();
}

void GunDrawView::createNormalListItem() {
    BuildStrip(showWeaponIdList, Get("Win/itemNormal/gunNormalContent"), Get("Win/itemNormal/gunNormalItem"),
               normalWeaponObjects, normalWeaponShowItemList);
}

void GunDrawView::InitNormalGunPositions() {
    PlaceStrip(Get("Win/itemNormal/gunNormalContent"), normalWeaponObjects);
    for (int k = 0; k < std::ssize(normalWeaponShowItemList); ++k) {
        const auto& card = normalWeaponShowItemList[k];
        // Every card is set, not the centre one alone, so that a rebuilt strip shows one plate only.
        const bool centre = k == kCenterSlot;
        card->Get("itemNode")->SetLocalScale(centre ? scaleFactor : smalllScaleFactor);
        card->Get<CanvasGroup>("itemNode/nameBg")->alpha = centre ? 1 : 0;
    }
}

void GunDrawView::ShowNormalAnim() {
    // One idle timer at most: a second would step the strip twice as often.
    if (animTimeId > 0) StopTimer(animTimeId);
    animTimeId = StartTimer(0, &GunDrawView::ShowItemsAniFlow, true, timerCd);
}

// One step's move and scale tweens (its tweMove, tweScale1 and tweScale2) are kept together in `idleTweens`.
void GunDrawView::ShowItemsAniFlow() {
    const DrawStrip strip = StripOf(static_cast<int>(normalWeaponObjects.size()));
    idleTweens.clear();
    for (int k = 0; k < std::ssize(normalWeaponObjects); ++k) {
        const Ref<Node>& object = normalWeaponObjects[k];
        const float y = object->LocalPosition().y;
        if (y <= strip.LastHeight()) {
            object->SetLocalPosition({0, strip.FirstHeight(), 0});
            object->SetSiblingIndex(1);
            continue;
        }
        const float target = y - kSpacing;
        const auto& card = normalWeaponShowItemList[k];
        const auto plate = card->Get<CanvasGroup>("itemNode/nameBg");
        // Within a unit rather than equal: a step's move can end a hair off its slot.
        if (std::abs(target - strip.SlotHeight(kCenterSlot)) < 1) {
            idleTweens.push_back(
                Tween::Scale(card->Get("itemNode"), scaleFactor, kIdleTweenSeconds).SetEase(Ease::InOutSine));
            plate->alpha = 0;
            idleTweens.push_back(FadeTo(plate, 1, kIdleTweenSeconds).SetEase(Ease::InOutSine));
        } else if (std::abs(target - strip.SlotHeight(kCenterSlot + 1)) < 1) {
            idleTweens.push_back(
                Tween::Scale(card->Get("itemNode"), smalllScaleFactor, kIdleTweenSeconds).SetEase(Ease::InOutSine));
            idleTweens.push_back(FadeTo(plate, 0, kIdleTweenSeconds).SetEase(Ease::InOutSine));
        }
        idleTweens.push_back(Tween::LocalMoveAxis(object, 1, target, kIdleTweenSeconds).SetEase(Ease::InExpo));
    }
}

void GunDrawView::RemoveAnimTime() {
    if (animTimeId > 0) StopTimer(std::exchange(animTimeId, 0));
    for (const Tween& tween : idleTweens) tween.Kill();
    idleTweens.clear();
    RemoveNormal();
}

void GunDrawView::RemoveNormal() { ClearStrip(normalWeaponObjects, normalWeaponShowItemList); }

void GunDrawView::ResetNormalGunPositions() {
    const DrawStrip strip = StripOf(static_cast<int>(normalWeaponObjects.size()));
    for (int k = 0; k < std::ssize(normalWeaponObjects); ++k) {
        normalWeaponObjects[k]->SetLocalPosition({0, strip.SlotHeight(k), 0});
    }
}

void GunDrawView::UpdateGun() {
    weaponIdList = GetRandomWeaponIdList(pageId);
    if (weaponIdList.empty()) return;
    if (std::exchange(isChangeTab, false)) RemoveSpin();
    createListItem();
    InitGunPositions();
}

void GunDrawView::createListItem() {
    BuildStrip(weaponIdList, Get("Win/itemDrawing/gunContent"), Get("Win/itemDrawing/gunItem"), weaponObjects,
               WeaponShowItemList);
}

void GunDrawView::InitGunPositions() {
    PlaceStrip(Get("Win/itemDrawing/gunContent"), weaponObjects);
    ResetGunPositions();
    if (kCenterSlot < std::ssize(WeaponShowItemList)) {
        WeaponShowItemList[kCenterSlot]->Get("itemNode")->SetLocalScale(smalllScaleFactor);
    }
}

void GunDrawView::RemoveSpin() { ClearStrip(weaponObjects, WeaponShowItemList); }

void GunDrawView::ResetGunPositions() {
    const DrawStrip strip = StripOf(static_cast<int>(weaponObjects.size()));
    for (int i = 0; i < std::ssize(weaponObjects); ++i) {
        // An object that has ended meanwhile is left to the next build, which makes it anew.
        if (!weaponObjects[i]) continue;
        weaponObjects[i]->SetLocalPosition({0, strip.SlotHeight(i), 0});
        weaponObjects[i]->SetSiblingIndex(i + 1);
    }
}

void GunDrawView::ShowDrawingAnim() {
    ResetGunPositions();
    const int sound = SoundManager::Instance().PlaySound(gunDrawBgmId);
    StartTimer(kSoundStopDelay, [sound] { SoundManager::Instance().StopSound(sound); });
    const auto found = std::ranges::find(weaponIdList, getWeaponId);
    drawnSlot = found == weaponIdList.end() ? 0 : static_cast<int>(found - weaponIdList.begin());
    // The spin's start and end (startPosition, endPosition) are read once here; only lastPos lives across updates.
    const auto [startPosition, endPosition] = StripOf(static_cast<int>(weaponObjects.size())).SpinRange(drawnSlot);
    lastPos = startPosition;
    drawTweMove = Tween::To(startPosition, endPosition, kSpinSeconds,
                            [this](float v) {
                                ShowItemsDrawingAni(v - lastPos);
                                lastPos = v;
                            })
                      .SetEase(Ease::InOutQuad)
                      .SetTarget(this);
    getEffect_timerID = StartTimer(kEffectShowDelay, [this] { OnDrawEffect(true); });
    getEffect_hidden_timerID = StartTimer(kEffectHideDelay, [this] { OnDrawEffect(false); });
}

void GunDrawView::ShowItemsDrawingAni(float delta) {
    const DrawStrip strip = StripOf(static_cast<int>(weaponObjects.size()));
    for (const Ref<Node>& object : weaponObjects) {
        const float before = object->LocalPosition().y + delta;
        const float after = strip.Move(object->LocalPosition().y, delta);
        object->SetLocalPosition({0, after, 0});
        if (after != before) object->SetSiblingIndex(1);
    }
}

void GunDrawView::OnDrawEffect(bool show) {
    if (show) getEffect_timerID = 0;
    if (!show) getEffect_hidden_timerID = 0;
    if (drawnSlot >= std::ssize(WeaponShowItemList)) return;
    const auto& card = WeaponShowItemList[drawnSlot];
    if (show) return card->ShowEffect(pageId == kEffect1Page ? 1 : 2, true);
    card->ShowEffect(1, false);
    card->ShowEffect(2, false);
}

}  // namespace wk

/*
 * Runs the pop that shortens a timed job with diamonds, with a chosen number of one card, or with
 * a set of cards worked out for the player. The opener's view data gives the job and its end time;
 * the card list offers the cards for that kind of job, and the selected one sets the slider's
 * range. Each tick renews the time and the diamond price and closes the pop once the job has
 * ended. All three buttons build their request from the same base, whose callback reports the
 * outcome, and send it through the manager.
 */
#include "base/home_base/speed_up_pop.h"

#include <algorithm>
#include <cmath>

#include "base/home_base/build_pops.h"
#include "base/home_base/home_base_build_data.h"
#include "config/enums/accelerate_price.h"
#include "config/enums/item_type.h"
#include "config/tables/speed_up_card.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/util/time_utils.h"
#include "engine/ui/slider.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kDiamondJump = 9022;
constexpr int kConfirmText = 33000;
// A card row whose Type holds this value is offered for each kind of job.
constexpr int kEveryJob = -1;
constexpr const char* kSlider = "Win/slider/countSlider";

int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

}  // namespace

int HomeBaseSpeedUpPropListItemData::GetCurCount() const { return Owned(propID); }

std::string HomeBaseSpeedUpPropListItemData::GetTotalSpeedUpTimeStr(int count) const {
    // Widened before multiplying: 100000 cards of 86400 seconds make 8.64 billion seconds, more
    // than 32 bits hold.
    return TimeUtils::FormatSecondToHHMMSS(static_cast<int64_t>(count) * speedUpTime);
}

std::vector<HomeBaseSpeedUpPropListItemData> InitShowSpeedUpPropList(md::SPEED_TYPE type) {
    std::vector<HomeBaseSpeedUpPropListItemData> own, common;
    for (const auto& row : Configs::SpeedUpCard()) {
        // A row that lists both this mark and the job's own kind counts as common, so it appears
        // once.
        const bool everyJob = std::ranges::find(row.Type, kEveryJob) != row.Type.end();
        if (!everyJob && std::ranges::find(row.Type, static_cast<int>(type)) == row.Type.end()) continue;
        HomeBaseSpeedUpPropListItemData card{.propID = row.ID, .speedUpTime = row.Time, .isCommonType = everyJob};
        if (auto data = PropHelper::getPropDataByID(row.ID, 0, 0)) card.propData = *data;
        (everyJob ? common : own).push_back(std::move(card));
    }
    // Each group is sorted by itself, shortest time first, before they are joined. The job's own
    // cards thus stand ahead of the common ones even when a common card is shorter.
    for (auto* group : {&own, &common})
        std::ranges::stable_sort(*group, {}, &HomeBaseSpeedUpPropListItemData::speedUpTime);
    own.insert(own.end(), common.begin(), common.end());
    return own;
}

// With 1000 seconds left and cards of 300, 4 are needed. Owning ten gives {4, 3}: three cards use
// their full 900 seconds, and the fourth would run past the end. Owning two gives {2, 2}, as even
// all of them fall short. With no time left, needed - 1 is -1, which the outer max raises to 0.
SliderRange CardSlider(int64_t leftSeconds, int cardSeconds, int owned) {
    if (cardSeconds <= 0) return {};  // a card row without a time would divide by zero
    const int needed = static_cast<int>(std::ceil(static_cast<double>(leftSeconds) / cardSeconds));
    return {std::max(0, std::min(needed, owned)), std::max(0, needed > owned ? owned : needed - 1)};
}

void HomeBaseSpeedUpPop::OnInit(const Args& args) {
    if (const auto* view = args.Find<SpeedUpViewDataPtr>(0)) view_ = *view;
}

void HomeBaseSpeedUpPop::OnLoadComplete() {
    BindClick("btnMask", &HomeBaseSpeedUpPop::CloseSelf);
    BindClick("Win/slider/btnSub", [this] { StepCount(-1); });
    BindClick("Win/slider/btnAdd", [this] { StepCount(1); });
    Get<Slider>(kSlider)->onValueChanged.Add({this, &HomeBaseSpeedUpPop::OnSliderValueChange});
    BindClick("Win/btns/diamondBtn", &HomeBaseSpeedUpPop::OnHandleBtn1);
    BindClick("Win/btns/useBtn", &HomeBaseSpeedUpPop::OnHandleBtn2);
    BindClick("Win/btns/autoBtn", &HomeBaseSpeedUpPop::OnHandleBtn3);
    Listen(kOnShopPanelOpen, &HomeBaseSpeedUpPop::CloseSelf);
    if (!view_) return;  // opened without a job: it closes on show, and the steps below would read no view data
    StartTimer(0, &HomeBaseSpeedUpPop::SetTimeTickHandle, true, 1);
    cardList_ = std::make_unique<HomeBaseSpeedUpCardList>(view_->speedUpType);
    const auto& cards = cardList_->GetShowSpeedUpPropList();
    // A job kind that no card speeds up starts with none selected.
    if (!cards.empty()) OnItemClick(cards.front().propID, true);
    // Fills in the time and price at once rather than at the timer's first tick. It must follow
    // the card list's creation, because a tick on a whole minute reads that list.
    SetTimeTickHandle();
    RegistGuideNode();
}

void HomeBaseSpeedUpPop::RegistGuideNode() {
    using enum EGuideID;
    for (const EGuideID step : {SLG_1070030, SLG_1080060})
        GuideManager::Instance().RegistGuideNode(step, Get("Win/btns/diamondBtn"),
                                                 {this, &HomeBaseSpeedUpPop::OnHandleBtn1});
    GuideManager::Instance().TryStartGuide(false);
}

void HomeBaseSpeedUpPop::OnShow() {
    if (!view_) CloseSelf();
}

void HomeBaseSpeedUpPop::OnDestroy() {
    // The view data is shared with the callback of a request still on its way, so clearing it
    // here, not just dropping the pointer, is what keeps a late answer from calling the opener.
    if (view_) view_->Destroy();
    view_.reset();
}

const std::vector<HomeBaseSpeedUpPropListItemData>& HomeBaseSpeedUpCardList::GetShowSpeedUpPropList() {
    // Built once and then kept. The owned counts stay current all the same, because GetCurCount
    // reads them from the player's items.
    if (!showSpeedUpPropList) showSpeedUpPropList = InitShowSpeedUpPropList(speedUpType);
    return *showSpeedUpPropList;
}

bool HomeBaseSpeedUpCardList::HasAnyCard() {
    return std::ranges::any_of(GetShowSpeedUpPropList(), &HomeBaseSpeedUpPropListItemData::HasProp);
}

void HomeBaseSpeedUpCardList::SetShowSpeedUpPropListSelect(int cardId) {
    GetShowSpeedUpPropList();
    for (auto& card : *showSpeedUpPropList) {
        card.isSelect = card.propID == cardId;
        // Points into the vector itself, so the list must not be rebuilt, resized or sorted while
        // a card is selected.
        if (card.isSelect) curSelectItem = &card;
    }
}

void HomeBaseSpeedUpPop::OnItemClick(int cardId, bool forced) {
    // A forced call goes through even for the card already chosen, redrawing the cells and
    // resetting the slider to its starting count.
    if (cardId == curSelectPropID && !forced) return;
    cardList_->SetShowSpeedUpPropListSelect(cardId);
    // The chosen id follows the chosen card, so an id the list does not hold leaves both on the card chosen before.
    if (const auto* card = cardList_->GetSelectItemData()) curSelectPropID = card->propID;
    cards_.Show(cardList_->GetShowSpeedUpPropList(),
                [this](HomeBaseSpeedUpPropItem& cell, const HomeBaseSpeedUpPropListItemData& card) {
                    cell.SetItemData(card, {this, &HomeBaseSpeedUpPop::OnItemClick});
                });
    UpdateBtns();
    UpdateSliderView();
}

// Without a selected card (no card speeds this job up) the slider and the total stay at 0 and the use button off.
void HomeBaseSpeedUpPop::UpdateSliderView() {
    const auto* card = cardList_->GetSelectItemData();
    const SliderRange range =
        card ? CardSlider(view_->GetLeftTime(), card->speedUpTime, card->GetCurCount()) : SliderRange{};
    const auto slider = Get<Slider>(kSlider);
    slider->SetRange(slider->MinValue(), static_cast<float>(range.max));
    slider->SetValueWithoutNotify(static_cast<float>(range.value));
    // Read back from the slider, so the count matches what it really holds after applying its own
    // limits. The value was set without notice, so the text has to be refreshed here by hand.
    count_ = static_cast<int>(slider->Value());
    ShowCount();
}

void HomeBaseSpeedUpPop::OnSliderValueChange(float value) {
    count_ = static_cast<int>(value);
    ShowCount();
}

// Moves only the slider; count_ and the text follow through OnSliderValueChange. At 4 of 4 a step
// up is clamped back to 4.
void HomeBaseSpeedUpPop::StepCount(int step) {
    const auto slider = Get<Slider>(kSlider);
    const int low = static_cast<int>(slider->MinValue());
    const int high = static_cast<int>(slider->MaxValue());
    // The template's minimum may lie above the cards' maximum; the count then stays at the minimum.
    slider->SetValue(static_cast<float>(std::clamp(count_ + step, low, std::max(low, high))));
}

void HomeBaseSpeedUpPop::ShowCount() {
    const auto* card = cardList_->GetSelectItemData();
    SetText("Win/slider/textNum", std::to_string(count_));
    SetText("Win/totalTip",
            "总加速时间：" + (card ? card->GetTotalSpeedUpTimeStr(count_) : TimeUtils::FormatSecondToHHMMSS(0)));
}

void HomeBaseSpeedUpPop::UpdateBtns() {
    const auto* card = cardList_->GetSelectItemData();
    // Using a card needs the selected one in hand, while the automatic choice needs just one held
    // card anywhere in the list.
    SetInteractable("Win/btns/useBtn", card && card->HasProp());
    SetInteractable("Win/btns/autoBtn", cardList_->HasAnyCard());
}

void HomeBaseSpeedUpPop::SetTimeTickHandle() {
    const int64_t left = view_->GetLeftTime();
    if (left < 1) return CloseSelf();
    SetText("Win/leftTime", view_->GetLeftTimeStr());
    SetText("Win/btns/diamondBtn/Num",
            PropHelper::GetConsumePropTipStr(ToInt(EItemType::Diamond), AccelerateDiamondCount(left)));
    // Fewer cards are needed as time runs down: for 300-second cards, 960 seconds need 4 and 900
    // need 3. The range is therefore renewed on whole minutes, which also replaces a count the
    // player has set by the starting one.
    if (left % 60 == 0) UpdateSliderView();
}

QuickBuildParam HomeBaseSpeedUpPop::GetQuickBuildParam() {
    QuickBuildParam param(*view_);
    // The pop may be gone by the answer: its view data then no longer reaches the opener, but the player still
    // hears that the job was sped up.
    param.callback = [view = view_, pop = Ref<HomeBaseSpeedUpPop>(this)](bool done) {
        // The opener hears failure as well as success. After a failure the pop stays open, so the
        // player can try another way.
        view->InvokeHandleEndCallback(done);
        if (!done) return;
        ViewHelper::showTipView("加速成功", 1);
        if (pop) pop->CloseSelf();
    };
    return param;
}

void HomeBaseSpeedUpPop::OnHandleBtn1() {
    const int64_t cost = view_->GetAccelerateConsume();
    // The offer's sure action jumps to row 9022 (`ViewHelper::jumpTo`) when the jump table holds it.
    if (LobbyPlayerDataManager::Instance().GetItemSpendable(ToInt(EItemType::Diamond)) < cost)
        return OfferDiamonds(AccelerateDiamondCount(view_->GetLeftTime()), kDiamondJump);
    // UseSpeedBooster stays false on this path, which sets the diamond request apart from the two
    // card requests.
    QuickBuildParam param = GetQuickBuildParam();
    param.Price = HomeBaseBuildDataBase::GetAccelerateConsume(view_->GetLeftTime());
    MainHomeBasePanelManager::Instance().QuickBuild(param);
}

void HomeBaseSpeedUpPop::OnHandleBtn2() {
    // The slider can stand at 0, for instance when no card is owned or a single one would already
    // run past the end.
    if (count_ < 1) return ViewHelper::showTipView("使用的加速时间不能为0", 1);
    QuickBuildParam param = GetQuickBuildParam();
    param.UseSpeedBooster = true;
    param.SetUseProp(curSelectPropID, count_);
    // Price repeats the card and count named in the booster map, so the two must be changed
    // together.
    param.Price = {PropData(curSelectPropID, count_)};
    std::vector<PropData> cards = param.Price;
    if (auto data = PropHelper::getPropDataByID(curSelectPropID, count_)) cards = {*data};
    // Nothing is sent until the player confirms. The request is captured by value, so a tick that
    // resets the slider behind the window does not alter the count being confirmed.
    ViewHelper::ShowCommonConsumeListPopView(kConfirmText, std::move(cards),
                                             [param] { MainHomeBasePanelManager::Instance().QuickBuild(param); });
}

// Names no cards itself: SpeedBooster stays unset, and the manager is asked what the speed-up
// would cost in cards. The answer becomes the price and the list to confirm.
void HomeBaseSpeedUpPop::OnHandleBtn3() {
    QuickBuildParam param = GetQuickBuildParam();
    param.UseSpeedBooster = true;
    MainHomeBasePanelManager::Instance().GetSpeedCardCost(
        param, [param](std::optional<std::vector<PropData>> cards) mutable {
            // Without an answer there is nothing to confirm, so the attempt ends here and the
            // callback is not called.
            if (!cards) return;
            param.Price = *cards;
            std::vector<PropData> shown;
            // The window shows the full item data where the lookup finds it, else the bare id and
            // count; the price keeps the entries as they were answered.
            for (const PropData& card : *cards)
                shown.push_back(PropHelper::getPropDataByID(card.propID, card.count).value_or(card));
            ViewHelper::ShowCommonConsumeListPopView(
                kConfirmText, std::move(shown), [param] { MainHomeBasePanelManager::Instance().QuickBuild(param); });
        });
}

}  // namespace wk

#include "battle/view/raid/battle_trophies_box_reward_view.h"

#include "battle/battle_round.h"
#include "core/format.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr int kRewardSound = 20018;
constexpr int kEmptySound = 20019;
constexpr int kRoomClosedText = 11042;
constexpr int kMostRewardChests = 3;
constexpr float kOpenSeconds = 1;

void Leave() {
    UIManager::CloseWindow(WindowModel::BattleTrophiesBoxRewardView);
    BattleRound::QuitToLobby();
}

/// Awaited by the room rather than answered through a callback: the room's own steps follow the answer in turn.
template <md::CMD kId>
Task<ReplyOf<kId>> AskAboutThisRaid() {
    RequestOf<kId> request;
    request.set_roundid(BattleRound::battleRoundId);
    return SocketManager::SendPbMsgTask<kId>(request);
}

}  // namespace

void BattleTrophiesBoxRewardView::BoxItem::Open(const md::Reward* reward) {
    const bool canShowItem = reward && reward->itemid() > 0;
    nowOpend = true;
    // The lid turns here: the open_reward and open_kill states only move the chest and its item.
    SetActive("imgClose", false);
    SetActive("imgOpen", true);
    SetRewardData(canShowItem ? reward : nullptr);
    ShowOpenAnim(canShowItem);
}

void BattleTrophiesBoxRewardView::BoxItem::SetRewardData(const md::Reward* reward) {
    SetActive("PropItem", reward != nullptr);
    if (reward) GetWidget<PropItem>("PropItem")->SetData(static_cast<int>(reward->itemid()), reward->quantity());
}

void BattleTrophiesBoxRewardView::BoxItem::ShowOpenAnim(bool canShowItem) {
    Get<Animator>()->Play(canShowItem ? "open_reward" : "open_kill");
    SoundManager::Instance().PlaySound(canShowItem ? kRewardSound : kEmptySound);
}

void BattleTrophiesBoxRewardView::OnInit(const Args& args) {
    if (const auto* reply = args.Find<md::UpdateRankBattleResultRsp>(0)) summaryData = *reply;
}

void BattleTrophiesBoxRewardView::OnLoadComplete() {
    // The chests start closed and the continue button hidden, as the template stands, and the room is made for one
    // raid. Each chest's Init: its click, the chest's OnClick, goes to the view, which ignores an open chest. The
    // room's nine chests stand in a grid, "Win/Chests", rather than a scroll view's content: they always fit.
    for (const Ref<Node>& node : Get("Win/Chests")->Children()) {
        const Ref<BoxItem> chest = boxItems.emplace_back(GetWidget<BoxItem>(node));
        BindClick(node, [this, chest] { OnBoxItemClick(chest); });
    }
    BindClick("rectOpenFinal/btnTryAgain", &BattleTrophiesBoxRewardView::OnBtnTryAgainClick);
    BindClick("rectOpenFinal/btnCancle", [this] { OnBtnCancleClick(); });
    BindClick("btnContinue", &BattleTrophiesBoxRewardView::OnBtnContinueClick);
    // The mask takes taps and does nothing with them (OnBtnMaskClick). OnItemCountChange is heard until the window
    // ends, which stands for AddEventListener and RemoveListener.
    Listen(kOnItemCountChange, &BattleTrophiesBoxRewardView::OnItemCountChange);
}

void BattleTrophiesBoxRewardView::OnItemCountChange(int itemId, int) {
    // The owned count beside the price follows a quick buy.
    if (itemId == price.itemid()) RefreshPrice();
}

void BattleTrophiesBoxRewardView::OnShow() {
    rewardRecord.Clear();
    inOpen = false;
    gotRewardBoxCount = 0;
    // The overlay and the chests' items need no canvases of their own: they draw over the chests by their place in
    // the template.
    SetActive("Win/title/rectRest", summaryData.has_value());
    if (!summaryData) return;
    const int most = summaryData->daymaxopenchestnum();
    SetText("Win/title/rectRest/textRest",
            Format("每日可进入宝藏室剩余次数({0}/{1})", most - summaryData->daycurrentopenchestnum(), most));
}

Task<> BattleTrophiesBoxRewardView::OnBoxItemClick(Ref<BoxItem> chest) {
    if (chest->IsOpend() || std::exchange(inOpen, true)) co_return;
    const auto reply = co_await AskAboutThisRaid<md::CMD_RANK_BATTLE_OPEN_CHEST>();
    // The room may have been left while the chest was asked for; its chests and record are gone with it.
    if (IsDestroy()) co_return;
    if (!reply) {
        inOpen = false;
        ViewHelper::ShowMessage(LanguageManager::Instance().GetText(kRoomClosedText), &Leave);
        co_return;
    }

    rewardRecord.MergeFrom(reply->rewards());
    gotRewardBoxCount += reply->rewards().empty() ? 0 : 1;
    chest->Open(reply->rewards().empty() ? nullptr : &reply->rewards(0));
    const auto goOn = [this, reply] {
        inOpen = false;
        if (reply->nextopenprice().num() > 0) {
            price = reply->nextopenprice();
            SetActive("rectOpenFinal", true);
            RefreshPrice();
        } else if (gotRewardBoxCount >= kMostRewardChests || reply->remainchestnum() < 1) {
            ShowHaulAndLeave();
        }
    };
    StartTimer(kOpenSeconds, goOn, false, 0, true);
}

void BattleTrophiesBoxRewardView::RefreshPrice() {
    GetWidget<CostItem>("rectOpenFinal/btnTryAgain/CostItemHor")->RefreshCost(price.itemid(), price.num());
}

void BattleTrophiesBoxRewardView::OnBtnTryAgainClick() {
    // The server takes the price with the next chest.
    const bool canPay = LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop({price.itemid(), price.num()});
    if (canPay) SetActive("rectOpenFinal", false);
}

Task<> BattleTrophiesBoxRewardView::OnBtnCancleClick() {
    SetActive("rectOpenFinal", false);
    SetActive("btnContinue", true);
    SetActive("btnContinue/text", false);
    isInReq = true;
    // A server that does not answer must not lock the player in.
    StartTimer(kOpenSeconds, [this] { isInReq = false; }, false, 0, true);
    const auto reply = co_await AskAboutThisRaid<md::CMD_RANK_BATTLE_PREVIEW_REMAIN_CHEST>();
    isInReq = false;
    // A late answer after the player has already left through the continue button opens no second reward view.
    if (IsDestroy() || inOpen) co_return;
    if (reply && !reply->rewards().empty()) {
        Reveal(reply->rewards());
    } else {
        OnBtnContinueClick();
    }
}

void BattleTrophiesBoxRewardView::Reveal(const RewardList& rewards) {
    std::vector<Ref<BoxItem>> closed = boxItems;
    std::erase_if(closed, [](const Ref<BoxItem>& chest) { return chest->IsOpend(); });
    while (std::ssize(closed) > rewards.size()) {
        const auto empty = closed.begin() + Random::Cosmetic().Range(0, static_cast<int>(closed.size()));
        (*empty)->Open(nullptr);
        closed.erase(empty);
    }
    for (int i = 0; i < std::ssize(closed); ++i) closed[i]->Open(&rewards[i]);

    // Also with no chest left to reveal: otherwise the continue button would never show its label.
    inOpen = true;
    const auto goOn = [this] {
        inOpen = false;
        SetActive("btnContinue/text", true);
    };
    StartTimer(kOpenSeconds, goOn, false, 0, true);
}

void BattleTrophiesBoxRewardView::OnBtnContinueClick() {
    if (!isInReq && !inOpen) ShowHaulAndLeave();
}

// With nothing collected the room leaves at once, also after its last chest: an empty reward view would only show
// that there is nothing to take.
void BattleTrophiesBoxRewardView::ShowHaulAndLeave() {
    inOpen = true;
    ViewHelper::showCommonRewardView(rewardRecord, &Leave);
}

}  // namespace wk

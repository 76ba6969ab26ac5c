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

template <md::CMD kId>
Task<ReplyOf<kId>> AskAboutThisRaid() {
    RequestOf<kId> request;
    request.set_roundid(BattleRound::battleRoundId);
    return SocketManager::SendPbMsgTask<kId>(request);
}

}  // namespace

void BattleTrophiesBoxRewardView::BoxItem::Open(const md::Reward* reward) {
    const bool hasItem = reward && reward->itemid() > 0;
    nowOpend_ = true;
    SetActive("imgClose", false);
    SetActive("imgOpen", true);
    SetGrey("imgOpen", !hasItem);
    SetActive("PropItem", hasItem);
    if (hasItem) GetWidget<PropItem>("PropItem")->SetData(static_cast<int>(reward->itemid()), reward->quantity());
    Get<Animator>()->Play(hasItem ? "open_reward" : "open_kill");
    SoundManager::Instance().PlaySound(hasItem ? kRewardSound : kEmptySound);
}

void BattleTrophiesBoxRewardView::OnInit(const Args& args) {
    if (const auto* reply = args.Find<md::UpdateRankBattleResultRsp>(0)) summaryData_ = *reply;
}

void BattleTrophiesBoxRewardView::OnLoadComplete() {
    for (const Ref<Node>& node : Get("Win/Chests")->Children()) {
        const Ref<BoxItem> chest = boxItems_.emplace_back(GetWidget<BoxItem>(node));
        BindClick(node, [this, chest] { OnBoxItemClick(chest); });
    }
    BindClick("rectOpenFinal/btnTryAgain", &BattleTrophiesBoxRewardView::OnBtnTryAgainClick);
    BindClick("rectOpenFinal/btnCancle", [this] { OnBtnCancleClick(); });
    BindClick("btnContinue", &BattleTrophiesBoxRewardView::OnBtnContinueClick);
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == price_.itemid()) RefreshPrice();
    });
}

void BattleTrophiesBoxRewardView::OnShow() {
    SetActive("Win/title/rectRest", summaryData_.has_value());
    if (!summaryData_) return;
    const int most = summaryData_->daymaxopenchestnum();
    SetText("Win/title/rectRest/textRest",
            Format("每日可进入宝藏室剩余次数({0}/{1})", most - summaryData_->daycurrentopenchestnum(), most));
}

Task<> BattleTrophiesBoxRewardView::OnBoxItemClick(Ref<BoxItem> chest) {
    if (chest->IsOpend() || std::exchange(inOpen_, true)) co_return;
    const auto reply = co_await AskAboutThisRaid<md::CMD_RANK_BATTLE_OPEN_CHEST>();
    if (IsDestroy()) co_return;
    if (!reply) {
        inOpen_ = false;
        ViewHelper::ShowMessage(LanguageManager::Instance().GetText(kRoomClosedText), &Leave);
        co_return;
    }

    rewardRecord_.MergeFrom(reply->rewards());
    gotRewardBoxCount_ += reply->rewards().empty() ? 0 : 1;
    chest->Open(reply->rewards().empty() ? nullptr : &reply->rewards(0));
    const auto goOn = [this, reply] {
        inOpen_ = false;
        if (reply->nextopenprice().num() > 0) {
            price_ = reply->nextopenprice();
            SetActive("rectOpenFinal", true);
            RefreshPrice();
        } else if (gotRewardBoxCount_ >= kMostRewardChests || reply->remainchestnum() < 1) {
            ShowHaulAndLeave();
        }
    };
    StartTimer(kOpenSeconds, goOn, false, 0, true);
}

void BattleTrophiesBoxRewardView::RefreshPrice() {
    GetWidget<CostItem>("rectOpenFinal/btnTryAgain/CostItemHor")->RefreshCost(price_.itemid(), price_.num());
}

void BattleTrophiesBoxRewardView::OnBtnTryAgainClick() {
    // The server takes the price with the next chest.
    const bool canPay = LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop({price_.itemid(), price_.num()});
    if (canPay) SetActive("rectOpenFinal", false);
}

Task<> BattleTrophiesBoxRewardView::OnBtnCancleClick() {
    SetActive("rectOpenFinal", false);
    SetActive("btnContinue", true);
    isInReq_ = true;
    // A server that does not answer must not lock the player in.
    StartTimer(kOpenSeconds, [this] { isInReq_ = false; }, false, 0, true);
    const auto reply = co_await AskAboutThisRaid<md::CMD_RANK_BATTLE_PREVIEW_REMAIN_CHEST>();
    isInReq_ = false;
    if (IsDestroy() || inOpen_) co_return;
    if (reply && !reply->rewards().empty()) {
        Reveal(reply->rewards());
    } else {
        OnBtnContinueClick();
    }
}

void BattleTrophiesBoxRewardView::Reveal(const RewardList& rewards) {
    std::vector<Ref<BoxItem>> closed = boxItems_;
    std::erase_if(closed, [](const Ref<BoxItem>& chest) { return chest->IsOpend(); });
    while (std::ssize(closed) > rewards.size()) {
        const auto empty = closed.begin() + Random::Cosmetic().Range(0, static_cast<int>(closed.size()));
        (*empty)->Open(nullptr);
        closed.erase(empty);
    }
    for (int i = 0; i < std::ssize(closed); ++i) closed[i]->Open(&rewards[i]);

    inOpen_ = true;
    const auto goOn = [this] {
        inOpen_ = false;
        SetActive("btnContinue/text", true);
    };
    StartTimer(kOpenSeconds, goOn, false, 0, true);
}

void BattleTrophiesBoxRewardView::OnBtnContinueClick() {
    if (!isInReq_ && !inOpen_) ShowHaulAndLeave();
}

void BattleTrophiesBoxRewardView::ShowHaulAndLeave() {
    inOpen_ = true;
    ViewHelper::showCommonRewardView(rewardRecord_, &Leave);
}

}  // namespace wk

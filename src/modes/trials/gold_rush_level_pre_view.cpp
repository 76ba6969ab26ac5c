#include "modes/trials/gold_rush_level_pre_view.h"

#include "core/format.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/text/text_codecs.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 53019;
constexpr int kInfoText = 53020;
constexpr char kPropContent[] = "content/win/rewardContent/rewardList/Viewport/propContent";
constexpr char kChallengeBtn[] = "content/win/btn/ChallengeBtn";
constexpr char kSweepBtn[] = "content/win/btn/SweepBtn";
constexpr char kAdBtn[] = "content/win/btn/AdBtn";
constexpr char kLockTip[] = "content/win/tipsContent/lockTipsText";

/// The title picture of each trial.
const char* TitleOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeCoin: return "Mode/jinbi_guanqia_bg.png";
        case md::InstanceTypeHero: return "Mode/yingxiong_img.png";
        case md::InstanceTypeWeapon: return "Mode/wuqi_img.png";
        default: return "";
    }
}

}  // namespace

TrailPlayMgrIF* TrialManagerOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeCoin: return &LobbyGoldRushManager::Instance();
        case md::InstanceTypeHero: return &LobbyHeroTrialManager::Instance();
        case md::InstanceTypeWeapon: return &LobbyWeaponTrialManager::Instance();
        default: return nullptr;
    }
}

// The collection trial's level type reads as that trial, which has no preview here: the window then closes itself
// rather than show the gold rush for it, and until it has gone its buttons and events find no trial and do nothing.
void GoldRushLevelPreView::OnInit(const Args& args) {
    if (const auto type = TrialTypeOf(args)) gameType = *type;
    mMgr = TrialManagerOf(gameType);
    if (mMgr) curSelectLevel = mMgr->GetNowCanChallengeLevel();
}

void GoldRushLevelPreView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("Bot/btnClose", &GoldRushLevelPreView::CloseSelf);
    BindClick("content/win/bg1/btnInfo", [] {
        const auto& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
    });
    BindClick("content/win/levelContent/leftArrBtn", [this] { Step(-1); });
    BindClick("content/win/levelContent/rightArrBtn", [this] { Step(1); });
    BindClick(kChallengeBtn, &GoldRushLevelPreView::OnChallenge);
    BindClick(kSweepBtn, &GoldRushLevelPreView::OnSweep);
    BindClick(kAdBtn, &GoldRushLevelPreView::OnAdvert);
    Listen(kOnGoldRushDataUpdate, [this](md::InstanceType type) {
        if (!mMgr || type != mMgr->LinkGameType()) return;
        curSelectLevel = mMgr->GetNowCanChallengeLevel();
        RefreshPanel();
    });
    Listen(kOnSweepGoldRush, [this](md::InstanceType type) {
        if (mMgr && type == mMgr->LinkGameType()) RefreshPanel();
    });
    Listen(kOnShopPanelOpen, &GoldRushLevelPreView::CloseSelf);
}

void GoldRushLevelPreView::OnShow() {
    if (mMgr) {
        // Until the data comes, the buttons offer nothing that it does not allow: the template shows them all.
        RefreshButtons(mMgr->IsFirstPassLevel(curSelectLevel));
        return mMgr->GetDataReq();
    }
    StartTimer(0.5f, [this] {
        Log::LogError("mMgr is null");
        CloseSelf();
    });
}

void GoldRushLevelPreView::OnDestroy() { itemViewList.clear(); }

void GoldRushLevelPreView::RefreshPanel() {
    if (IsDestroy() || !mMgr) return;
    SetSprite("content/win/levelContent/imageBg", UITexture(TitleOf(gameType)));
    SetText("content/win/levelContent/levelText", Format("第{0}关", curSelectLevel));
    SetActive("content/win/levelContent/imageBg/passBg", mMgr->CheckIsPass(curSelectLevel));
    const bool isFirst = mMgr->IsFirstPassLevel(curSelectLevel);
    RefreshRewards(isFirst);
    SetText("content/win/remainTimesContent/remainTimesText",
            Format("剩余挑战次数：{0}/{1}", mMgr->GetNowCanChallengeTimes(), mMgr->GetChallengeTicketLimit()));
    RefreshButtons(isFirst);
    const int last = mMgr->MaxLevel();
    SetActive("content/win/levelContent/leftArrBtn",
              curSelectLevel >= 2 && !(curSelectLevel == last && mMgr->CheckIsPass(last)));
    SetActive("content/win/levelContent/rightArrBtn", curSelectLevel < last);
    const std::string tip = mMgr->GetRecommendFightValStr(curSelectLevel, /*easyShow=*/false);
    SetActive(kLockTip, isFirst && !tip.empty());
    SetText(kLockTip, tip);
}

void GoldRushLevelPreView::RefreshRewards(bool isFirst) {
    // The rewards shown (propDataList) are drawn at once, so none are kept. They are values, so every entry is filled.
    const auto rewards =
        mMgr->GetRewardPriviewList(curSelectLevel, isFirst ? md::PreviewRewardTypeFirst : md::PreviewRewardTypeSweep);
    for (const Ref<PropItem>& cell : itemViewList) cell->SetActive(false);
    if (!rewards) return;
    for (size_t i = 0; i < rewards->size(); ++i) {
        if (itemViewList.size() < i + 1) {
            itemViewList.push_back(GetWidget<PropItem>(Instantiate(Format("{0}/PropItem", kPropContent))));
        }
        const Ref<PropItem>& cell = itemViewList[i];
        cell->SetItemData((*rewards)[i]);
        cell->SetTagShow(isFirst, "首通");
        cell->SetActive(true);
    }
}

void GoldRushLevelPreView::RefreshButtons(bool isFirst) {
    const bool byAdvert = mMgr->CheckCanSeeAdToChallenge(curSelectLevel);
    SetActive(kAdBtn, byAdvert);
    SetActive(kChallengeBtn, isFirst && !byAdvert);
    SetText("content/win/btn/SweepBtn/SweepBtnText", isFirst ? "扫荡上一关" : "扫荡");
    // Shown only for a level that the data says was passed: before the trial's data comes, a level counts as not the
    // next one to challenge, and its sweep would be refused.
    SetActive(kSweepBtn, !byAdvert && (!isFirst || curSelectLevel > 1) && mMgr->CheckIsPass(SweptLevel(isFirst)));
}

int GoldRushLevelPreView::SweptLevel(bool isFirst) const { return isFirst ? curSelectLevel - 1 : curSelectLevel; }

// A window opened for a trial it does not serve has no manager until it closes itself: its buttons do nothing.
void GoldRushLevelPreView::Step(int step) {
    if (!mMgr) return;
    const int next = curSelectLevel + step;
    const int ahead = next - mMgr->GetNowCanChallengeLevel();
    if (ahead > 0) return ViewHelper::showTipView("仅可挑战最高关卡");
    if (ahead < -1) return ViewHelper::showTipView("仅可扫荡最高关卡");
    curSelectLevel = next;
    RefreshPanel();
}

void GoldRushLevelPreView::OnChallenge() {
    if (!mMgr) return;
    const auto cost = mMgr->GetBattleCost(curSelectLevel);
    const std::string shortage = cost ? LobbyPlayerDataManager::Instance().CheckEnoughTip(*cost) : std::string();
    if (!shortage.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
        return;
    }
    LobbyBattleLevelManager::StartTranscriptionsBattle(mMgr->LinkGameType(), curSelectLevel);
}

void GoldRushLevelPreView::OnSweep() {
    if (!mMgr) return;
    const auto cost = mMgr->GetBattleCost(curSelectLevel);
    const std::string shortage = cost ? LobbyPlayerDataManager::Instance().CheckEnoughTip(*cost) : std::string();
    if (!shortage.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
        return ViewHelper::showTipView("挑战次数不足！");
    }
    const int level = SweptLevel(mMgr->IsFirstPassLevel(curSelectLevel));
    if (mMgr->CheckIsPass(level)) mMgr->SweepReq(level);
}

void GoldRushLevelPreView::OnAdvert() {
    PlatformManager::ShowVideoAd({this, &GoldRushLevelPreView::OnVideoEnd},
                                 {"通用奖励界面", Configs::ADVERTISE_ID_GOLDDUNGEON, MyUtils::GetGUID()});
}

void GoldRushLevelPreView::OnVideoEnd(VideoAdResult result) {
    if (result == VideoAdResult::Complete && mMgr) mMgr->WatchAdReq();
}

}  // namespace wk

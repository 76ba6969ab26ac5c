#include "lobby/battle_tab/level_start_button.h"

#include "battle/auto_battle_mgr.h"
#include "battle/battle_scene_data.h"
#include "config/enums/month_card.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "core/analytics/ta_manager.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/launch/month_card_skip.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

constexpr float kCooldownSeconds = 1;
constexpr int kPowerButtonWidth = 130;
constexpr int kSweepLimitRow = 2;
constexpr int kEnergyShort = 50005;
/// The label of `powerCountdown_`, which the shared countdown writes.
constexpr const char* kPowerCountdownText = "btnStart/btnChangePower/textChangePower";

/// The energy of one start, when the table (of `Configs::EpisodeConfigItem` or `Configs::EliteEpisodeConfigItem`)
/// has that level.
template <class Table>
std::optional<int> EnergyOf(const Table& levels, int level) {
    const auto* row = levels.Find(level);
    return row ? std::optional(row->Consumption[1]) : std::nullopt;
}

}  // namespace

// No Init: the list makes the cell on its template node, the children are reached by path, and the tap is bound with
// each fill, as its choice comes with it. Nor OnDestroy: the cell holds no root, object or resources to let go of.
void ChangePowerItem::SetItemData(const ChangePowerItemData& data, Action onChosen) {
    const bool isGrey = data.GetIsGrey();
    SetActive("blackBox", isGrey);
    SetActive("selectBox", data.GetIsSelect());
    SetText("hor/textNeedPower", Format("x{0}", data.GetLevelPower()));
    BindClick("btnClick", [isGrey, needed = data.GetMaxPower(), onChosen] {
        isGrey ? ViewHelper::showTipView(Format("需要体力达到{0}后解锁", needed)) : onChosen();
    });
}

void LevelStartButton::OnInit() {
    BindClick("btnStart", [this] { OnBtnStart(); });
    BindClick(powerButton_, &LevelStartButton::OnBtnChangePowerClick);
    BindClick(powerBox_, &LevelStartButton::OnBtnChangePowerBlockClick);
    // Heard whenever the button shows, not only when automatic play was on at its show: the event comes only while it
    // is on, and it is switched inside a battle, where this button never shows.
    ListenWhileShown(kAutoBattleNeedStartToBattle, [this] {
        // A hidden button stands for a level that may not be started yet.
        if (Get("btnStart")->ActiveSelf()) OnBtnStart();
    });
    for (const EGuideID step : {EGuideID::ClickStartGameBtn_45040, EGuideID::ClickStartGameBtn_46010}) {
        GuideManager::Instance().RegistGuideNode(step, Get("btnStart"), Own(&LevelStartButton::OnBtnStartClick));
    }
}

bool LevelStartButton::CanStart() const {
    if (!IsElite()) return SelectedLevel() <= ports::PlayerPassLevel() + 1;
    const LobbyTeam team = ports::Team();
    return SelectedLevel() <= ports::PlayerPassLevel() && (!team.HasTeam() || team.leaderUid == ports::Uid());
}

// The competition's button takes the selection itself when the tab refreshes (ShortPointBtnView::SetCurSelect).
void LevelStartButton::RefreshStartBtns() {
    const bool multiplied = !IsElite() && ports::CompetitionOfLevel(SelectedLevel()).canChangePower;
    powerButton_.SetActive(multiplied);
    RefreshQuickBattleTitle();
    SetActive("btnStart", CanStart());
    if (CanStart()) RefreshCost(multiplied);
}

void LevelStartButton::RefreshCost(bool multiplied) {
    const auto energy = IsElite() ? EnergyOf(Configs::EliteEpisodeConfig(), SelectedLevel())
                                  : EnergyOf(Configs::EpisodeConfig(), SelectedLevel());
    if (!energy) return;
    SetBtnStartRect(multiplied ? kPowerButtonWidth : 0);

    auto& power = LobbyChangePowerManager::Instance();
    if (!IsElite()) power.SetLevelPower(*energy);
    if (multiplied) {
        const LevelCompetition competition = ports::CompetitionOfLevel(SelectedLevel());
        if (Launcher::isOpenEnergy) power.SetNowPowerRatio(competition.energyRate);
        SetText("btnStart/btnChangePower/textPowerRatio", Format("倍率x{0}", power.GetNowPowerRatio()));
        powerCountdown_.SetActive(competition.bonusSeconds > 0);
        if (competition.bonusSeconds > 0 && changePowerID == 0) {
            // The port gives the seconds left, so the end is read again at each tick from the clock they count on.
            const auto endTime = [this] {
                return ServerManager::ServerTime() + ports::CompetitionOfLevel(SelectedLevel()).bonusSeconds;
            };
            changePowerID = ShowCountdown(
                *this, kPowerCountdownText, endTime, "{0}", TimeUtils::FormatSecondToHHMMSS,
                {.run = [this] { UpdateChangePower(); }, .text = TimeUtils::FormatSecondToHHMMSS(0), .atZero = true});
        }
    }
    SetText("btnStart/normalBox/hor/textStartNeed", Format("x{0}", multiplied ? power.GetAllPower() : *energy));
}

void LevelStartButton::SetBtnStartRect(int nowX) {
    const Ref<RectTransform> label = Get<RectTransform>("btnStart/normalBox");
    label->SetOffsetMax({static_cast<float>(-nowX), label->OffsetMax().y});
}

void LevelStartButton::RefreshQuickBattleTitle() {
    const md::BattleLevelData* record = Launcher::FindLevelData(SelectedLevel());
    if (IsElite() || !record || record->bestbattleresult() != md::BATTLE_RESULT_THREE_STAR) return;
    std::string title = "巡逻";
    if (!ports::HasMonthCard(Configs::MONTH_CARD_SWEEP)) {
        // The server's count is clamped first: a count far out of range must not overflow the subtraction.
        const int limit = std::max(0, Configs::GlobalBaseConfig().At(kSweepLimitRow).IntPara);
        const int left = limit - std::clamp(Launcher::battleLevelData->hadsweeptimes(), 0, limit);
        title += Format("\n<color=#E0E0E0><size=32>({0}/{1})</size></color>", left, limit);
    }
    SetText("btnQuickBattle/textQuickBattleTitle", title);
}

Task<> LevelStartButton::OnBtnStart() {
    if (isCooldown) co_return;
    StartCooldown(kCooldownSeconds);
    if (IsElite()) co_return OnBtnStartClick();

    const int level = SelectedLevel();
    const auto skip = co_await Launcher::CanEndBattleLevelByUseMonthCardReq(level, md::BATTLE_LEVEL_TYPE_SIMPLE);
    // The answer is void once the lobby has been left, or the player has turned to another level.
    if (IsDestroy() || level != SelectedLevel() || IsElite()) co_return;
    StartOrSkipByMonthCard(skip, level, md::BATTLE_LEVEL_TYPE_SIMPLE, Own(&LevelStartButton::OnBtnStartClick),
                           [this] { return ShowCompetitionTip(); });
}

void LevelStartButton::StartCooldown(float seconds) {
    isCooldown = true;
    StartTimer(seconds, [this] { isCooldown = false; });
}

void LevelStartButton::OnBtnStartClick() {
    TAManager::track(TAEvent::click_enter_game);
    if (IsElite()) return StartElite();
    if (!ShowCompetitionTip()) Launcher::StartBattleLevel(SelectedLevel());
}

void LevelStartButton::StartElite() {
    BattleSceneData::isTrainning = false;
    const int level = SelectedLevel();
    if (!ports::Team().HasTeam()) return Launcher::StartBattleLevel(level, {}, md::BATTLE_LEVEL_TYPE_HARD);
    ports::OperateTeam(TeamOperation::Battle, ports::Uid(), level, Own<int>([level](int status) {
                           if (status == kEnergyShort) ViewHelper::ShowEnergyNoEnoughHandle();
                           if (status != 0) return;
                           const LobbyTeam team = ports::Team();
                           Launcher::StartBattleLevel(level, {}, md::BATTLE_LEVEL_TYPE_HARD, team.memberUids,
                                                      team.leaderUid);
                       }));
}

bool LevelStartButton::ShowCompetitionTip() {
    if (!ports::CompetitionOfLevel(SelectedLevel()).wantsTip) return false;
    const Action offerPowerRate = Own([this] {
        ClickChangePowerItem(1);
        ports::NoteCompetitionTipShown();
        RefreshChangePowerScroll();
    });
    UIManager::OpenWindow(WindowModel::ShortPointTipsView, {offerPowerRate});
    return true;
}

void LevelStartButton::OnBtnChangePowerClick() {
    if (Launcher::isOpenEnergy) RefreshChangePowerScroll();
}

void LevelStartButton::OnBtnChangePowerBlockClick() { powerBox_.SetActive(false); }

// The list makes, reuses and binds its cells by index itself, so it needs no provider (OnGetItemByIndex).
void LevelStartButton::RefreshChangePowerScroll() {
    powerBox_.SetActive(true);
    const bool listedBefore = std::exchange(isInitChangePowerBox, true);
    changePowerpowerScroll.Show(LobbyChangePowerManager::Instance().GetItemListData(),
                                [this](ChangePowerItem& cell, const ChangePowerItemData& rate) {
                                    cell.SetItemData(rate,
                                                     [this, ratio = rate.GetRatio()] { ClickChangePowerItem(ratio); });
                                });
    if (listedBefore) changePowerpowerScroll.ScrollTo(changePowerpowerScroll.Count() - 1);
}

void LevelStartButton::ClickChangePowerItem(int ratio) {
    LobbyChangePowerManager::Instance().SendToSelectPowerRate(ratio);
    ports::RequestCompetition();
    powerBox_.SetActive(false);
}

void LevelStartButton::UpdateChangePower() {
    changePowerID = 0;
    powerBox_.SetActive(false);
    Refresh();
}

}  // namespace wk

#include "battle/view/hud/battle_title_panel.h"

#include "battle/battle_events.h"
#include "battle/battle_scene_data.h"
#include "battle/view/current_battle.h"
#include "battle/view/hud/battle_gm_group.h"
#include "battle/view/privilege_card.h"
#include "config/enums/system_function.h"
#include "config/tables/ruins_dungeon_config.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/text/comm_condition_helper.h"
#include "core/util/time_utils.h"
#include "engine/text/plain_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/common/db_reward.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

using CurrentBattle::IsMode;
using enum BattleMode;

constexpr int kMonthCardLockedText = 1051;

bool IsLevelPassed() { return LobbyBattleLevelManager::IsPassBattleLevel(BattleSceneData::curLevelNum); }

/// The floor's attribute texts, as the ruins trial's GetRuinsPassLevelConditionDesList gives them.
std::vector<std::string> RuinsAttrTexts() {
    const auto* row = Configs::RuinsDungeonConfig().Find(BattleSceneData::curLevelNum);
    return row ? CommConditionHelper::GetConditionDesList(row->EpisodeBuff) : std::vector<std::string>{};
}

}  // namespace

void BattleTitlePanel::DamageRow::Follow(const Ref<Hero>& hero) {
    hero_ = hero;
    const BattleCharacterData& record = *hero->battleCharacterData;
    SetActive(true);
    // The row's head, name, total and rate: imgHeroHeadIcon, textHeroName, textHeroDmgeVal and textHeroDps on the
    // hero's row, imgPlayerHeadIcon, textPlayerName, textPlayerDmgeVal and textPlayerDps on the team-mate's.
    SetText("TextPlayerName", PlainText(record.name));
    const md::RoleInfo* role = record.roleInfo.get();
    // A record that came without a role would leave the player's own head blank, and the lobby holds that role.
    if (!role && hero->GetPlayerUid() == ports::Uid()) role = LobbyPlayerDataManager::Instance().RoleInfo();
    const Ref<HeadItem> head = GetWidget<HeadItem>("HeadItem");
    // A tap on a head would open a player card over the running battle.
    head->canClick = false;
    if (role) head->SetDataByRoleInfo(*role);
}

void BattleTitlePanel::DamageRow::HandleSetDmge() {
    // Outside a team battle the team-mate's row follows no one.
    if (!hero_) return;
    const auto total = Truncate<int64_t>(hero_->battleCharacterData->totalDmge);
    const float seconds = BattleRound::curRoundTime() == 0 ? 1 : BattleRound::curRoundTime();
    const auto dps = Truncate<int64_t>(static_cast<float>(total) / seconds);
    if (total_.Update(total)) SetText("TextDmgeVal", total);
    if (dps_.Update(dps)) SetText("TextDps", Format("{0}/s", dps));
}

// There is no OnDestroy of the bar's own: its listeners, and the debug group's stream timer, end with it.
void BattleTitlePanel::OnLoadComplete() {
    RectTransform& root = *Get<RectTransform>();
    root.SetAnchoredPosition(root.AnchoredPosition() + Vec2(0, PlatformManager::GetSafeAreaTop()));

    const bool hasLevels = !IsMode(GuildBoss, SLGPVP, SLGPVPPlayBack, WorldBoss, HeroTrial, WeaponTrial, GuildPVP);
    SetActive("ImgLevel", hasLevels);
    SetActive("ImgBattleLv", hasLevels && !IsMode(Challenge));
    SetActive("BattleLvProgressGroup", !IsMode(SLGPVPPlayBack, GuildPVP));
    SetActive(_rttGroupTrans, IsMode(Elite, TeamElite));
    SetActive(rectLevelSpecialAttrGroup, IsMode(Ruins));
    SetText(_textUserID, PlayerMgr::MainUid());
    RefreshLevel();
    RefreshReadouts();

    for (const Binding* button : {&_btnReward, &_btnInfo}) {
        BindClick(*button, [this] { parentUIBase->OpenPanel(PanelModel::BattleMenuPanel); });
    }
    heroTrans->Follow(&CurrentBattle::MainHero());
    if (IsMode(TeamElite)) playerTrans->Follow(&CurrentBattle::OtherHero());
    SetActive(dmgeStatisticsTrans, true);
    BindClick(btnStat, &BattleTitlePanel::HandleDmgeStat);
    BindClick(btnAttrs, [this] { ToggleFoldOut(FoldOut::RuinsAttrs); });

    SetUpSpeed();
    if (IsMode(Challenge, WorldBoss)) SetUpConditions();
    SetUpToggles();
    GetWidget<BattleGMGroup>("BattleGMGroup")->OpenWith(Get("BtnBattleGM"));
    _canRefreshSpeedByCard = true;
}

void BattleTitlePanel::OnShow() {
    // Elsewhere the group is hidden, and a floor of the same number would open its list over the damage box.
    if (IsMode(Ruins)) RefreshRuinsAttrs();
}

void BattleTitlePanel::OnUpdate() {
    if (!BattleRound::isOver) RefreshReadouts();
}

void BattleTitlePanel::RefreshLevel() {
    SetText(_textLv, Format(IsMode(Challenge) ? "第{0}层" : "第{0}关", BattleSceneData::curLevelNum));
}

void BattleTitlePanel::RefreshReadouts() {
    const Hero& hero = CurrentBattle::MainHero();
    const LevelData& level = CurrentBattle::Level();
    const int seconds = FloorToInt(BattleRound::curRoundTime());
    if (_time.Update(seconds)) SetText(_txtTime, TimeUtils::FormatSecondToMMSS(seconds));
    if (_battleLv.Update(hero.BattleLv)) {
        SetText(_textBattleLV, Format("{0}/{1}", hero.BattleLv, hero.MaxBattleLv()));
    }
    HandleBattleLvProgress(level);
    if (IsMode(Elite, TeamElite)) HandleRtt();
    // The damage box's own per-frame step (DmgeStatisticsData::OnUpdate): its rows follow while it is open.
    if (foldOut_ == FoldOut::Damage) {
        heroTrans->HandleSetDmge();
        playerTrans->HandleSetDmge();
    }
}

void BattleTitlePanel::HandleBattleLvProgress(const LevelData& level) {
    if (!kills_.Update({level.curLvKilledNum, level.lvUpNeedKilledNum})) return;
    // No kills needed counts as full, and the kills of one frame never draw the bar past its well.
    const float share = level.lvUpNeedKilledNum > 0
                            ? static_cast<float>(level.curLvKilledNum) / static_cast<float>(level.lvUpNeedKilledNum)
                            : 1;
    // The bar is measured from its well, whatever width the bar's layout gives it: full, it fills the well but for the
    // rim that its offset from the well's left edge leaves on either side. Its height is the template's.
    RectTransform& bar = *Get<RectTransform>(_imgProgressBattleLv);
    const float room = bar.GetNode()->Parent()->Get<RectTransform>()->GetRect().Width() - 2 * bar.AnchoredPosition().x;
    bar.SetWidth(room * std::min(share, 1.0f));
}

void BattleTitlePanel::HandleRtt() {
    if (_rttTime.Update(SocketManager::rttTime)) SetText(_textRtt, Format("{0}ms", SocketManager::rttTime / 2));
}

void BattleTitlePanel::SetUpSpeed() {
    _btnSpeed->SetSpeed(IsMode(Normal) && !IsLevelPassed() ? SpeedButton::Speed::Normal : SpeedButton::Speed::Quick);
    // Taps are taken at once rather than once the icon has loaded: a tap meanwhile only changes the speed that the
    // icon, when it comes, shows.
    BindClick(_btnSpeed, &BattleTitlePanel::OnSpeedClick);
    Listen(kOnPrivilegeCardRsp, [this] {
        if (_canRefreshSpeedByCard) _btnSpeed->RefreshSpeed();
    });
    Listen(kBattleQuitToLobby, &BattleTitlePanel::OnQuitToLobby);
}

void BattleTitlePanel::OnSpeedClick() {
    if (IsMode(Normal) && !IsLevelPassed() && !PrivilegeCard::IsHeld()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"通关后开启加速功能"});
    } else if (IsMode(SLGPVPPlayBack)) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"回放不能调整倍速"});
    } else if (IsMode(TeamElite)) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"精英关卡联机内无法调整倍速"});
    } else {
        _btnSpeed->DoChangeSpeed();
    }
}

void BattleTitlePanel::SetUpConditions() {
    _monsEnhanceGroupTrans.SetActive(true);
    _monsEnhanceGroupTrans->Refresh();
    Listen(kOnChallengeUpLevel, [this] {
        RefreshLevel();
        _monsEnhanceGroupTrans->Refresh();
    });
    // These panels show the conditions themselves; running their hideCallBack is theirs.
    for (const auto* opens : {&kOnNeedSelectBuffSkill, &kOnNeedShowChallengeLevelInfoPanel}) {
        Listen(*opens, [this](const Action&) { _monsEnhanceGroupTrans.SetActive(false); });
    }
    for (const auto* closes :
         {&kOnHideBattleChallengeSkillOptionsPanel, &kOnHideBattleChallengeLevelInfoPanel, &kOnNeedShowMonsEnhance}) {
        Listen(*closes, [this] { _monsEnhanceGroupTrans.SetActive(true); });
    }
}

void BattleTitlePanel::SetUpToggles() {
    Get<Toggle>(_toggleLowRender)->SetIsOn(BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideDmgText));
    BindToggle(_toggleLowRender, [](bool isOn) {
        BattleRound::lowRnderSettingHides[ELowRenderSettings::HideDmgText] = isOn;
        BattleRound::lowRnderSettingHides[ELowRenderSettings::HideEffect] = isOn;
    });

    SetActive(autoSelectSkill, BattleMain::IsCurBattleModelCanAutoSelectSkill() && PrivilegeCard::IsOnSale());
    Get<Toggle>(autoSelectSkill)->SetIsOn(PrivilegeCard::IsAutoSelectOn());
    BindToggle(autoSelectSkill, &BattleTitlePanel::OnAutoSelectToggle);
}

void BattleTitlePanel::OnAutoSelectToggle(bool isOn) {
    if (!isOn || PrivilegeCard::IsHeld()) return PrivilegeCard::SetAutoSelect(isOn);
    Get<Toggle>(autoSelectSkill)->SetIsOnWithoutNotify(false);
    if (ports::IsFunctionOpen(Configs::SYSTEM_FUNCTION_MONTHLYPASS)) {
        PrivilegeCard::ShowSingleBuyMonthCardView();
    } else {
        ViewHelper::showTipViewByLanguageKey(kMonthCardLockedText);
    }
}

// The rows' names were written when they began to follow their heroes, and a name does not change in a battle.
void BattleTitlePanel::HandleDmgeStat() {
    ToggleFoldOut(FoldOut::Damage);
    if (foldOut_ != FoldOut::Damage) return;
    heroTrans->HandleSetDmge();
    playerTrans->HandleSetDmge();
}

void BattleTitlePanel::ToggleFoldOut(FoldOut foldOut) {
    foldOut_ = foldOut_ == foldOut ? FoldOut::None : foldOut;
    SetActive(statGroupTrans, foldOut_ == FoldOut::Damage);
    SetActive(imageRuinsAttrOpen, foldOut_ == FoldOut::RuinsAttrs);
    ruinsAttrList.SetActive(foldOut_ == FoldOut::RuinsAttrs);
}

void BattleTitlePanel::RefreshRuinsAttrs() {
    ruinsAttrList.Show(RuinsAttrTexts(), [](ListItem& line, const std::string& text) { line.SetText("", text); });
    SetActive(btnAttrs, ruinsAttrList.Count() > 0);
    // The list starts open; after that it stays as the player left it, whenever the bar is shown again.
    if (ruinsAttrList.Count() > 0 && !std::exchange(ruinsAttrsOpened_, true)) ToggleFoldOut(FoldOut::RuinsAttrs);
}

}  // namespace wk

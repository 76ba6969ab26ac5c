#include "battle/view/result/battle_summary_panel.h"

#include "battle/actors/map_obj.h"
#include "battle/actors/mercenary.h"
#include "battle/auto_battle_mgr.h"
#include "battle/round/arena_round.h"
#include "battle/round/bag_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "battle/view/current_battle.h"
#include "battle/view/raid/raid_summary.h"
#include "battle/view/result/battle_report.h"
#include "battle/view/widgets/star_row.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/challenge_mode.h"
#include "core/analytics/ta_event.h"
#include "core/analytics/ta_manager.h"
#include "core/format.h"
#include "core/month_card_events.h"
#include "core/ports.h"
#include "core/sound/sound_manager.h"
#include "core/storage_key.h"
#include "core/text/text_utils.h"
#include "engine/io/crypto.h"
#include "engine/ui/rect_transform.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "modes/competition/short_point_competition_manager.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/ports.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

using CurrentBattle::IsMode;
using enum BattleMode;

constexpr int kDefeatSound = 20005;
constexpr int kVictorySound = 20006;
constexpr int kAfterVideoEffect = 2;
constexpr float kArenaButtonsY = -540;
const Vec2 kRewardsPos{0, -550};
const Vec2 kRewardsSize{800, 350};
const Vec2 kArenaRewardsPos{0, -290};
const Vec2 kArenaRewardsSize{800, 300};

/// One player's line of an arena result.
class BattleSummaryArenaItem : public ViewItem {
public:
    /// Each row finds its own player's score in the reply; a player missing there keeps the template's hidden arrows
    /// and empty score, so the row needs no Init of its own.
    void SetData(const md::RoleInfo& role, const md::ArenaUpdateBattleResultRsp& reply) {
        headItem->canClick = false;
        headItem->SetDataByRoleInfo(role);
        // A name is shown as written: markup in another player's name would restyle the row.
        SetText("textName", PlainText(role.rolename()));
        if (const auto* result = MapFind(reply.resultdatamap(), role.uid())) SetScore(result->value().changescore());
    }

private:
    void SetScore(int scoreChange) const {
        SetText("hor/textScoreChange",
                Format("<color=white>积分:</color>{0}{1}", scoreChange < 0 ? "-" : "+", std::abs(scoreChange)));
        SetColor("hor/textScoreChange", scoreChange > 0 ? Color::kGreen : Color::kRed);
        SetActive("hor/imgAdd", scoreChange > 0);
        SetActive("hor/imgDel", scoreChange <= 0);
    }

    Child<HeadItem> headItem{this, "HeadItem"};
};

/// The rewards of whichever of these replies the arguments hold.
template <class... Replies>
RewardList RewardsOf(const Args& args) {
    RewardList rewards;
    ((args.Find<Replies>(2) ? rewards = args.Get<Replies>(2).rewardlist() : rewards), ...);
    return rewards;
}

bool IsTopDamageDealer() {
    const auto heroAllSkillTotalDmge = Truncate<int64_t>(CurrentBattle::Record().totalDmge);
    const auto playerAllSkillTotalDmge = Truncate<int64_t>(CurrentBattle::OtherHero().battleCharacterData->totalDmge);
    return heroAllSkillTotalDmge >= playerAllSkillTotalDmge;
}

/// Each unlocked skill, followed by its upgrades.
std::vector<int> GetCurSkillIDList() {
    std::vector<int> ids;
    for (const auto& skill : CurrentBattle::Skills().skillList) {
        if (!skill->isUnlock) continue;
        ids.push_back(ToInt(skill->skillID));
        for (const auto& upgrade : skill->skillBuffList) ids.push_back(upgrade->buffSkillID);
    }
    return ids;
}

void AddGuildBossProperties(TAProperties& properties, const md::UpdateBattleBossResultRsp& reply) {
    properties["clan_name"] = reply.clanname();
    properties["personal_battle_harm"] = reply.damage();
    properties["clan_battle_harm"] = reply.clandamage();
    std::vector<TAProperties> rewards;
    for (const md::Reward& reward : reply.rewardlist()) {
        rewards.push_back({{"item_id", reward.itemid()}, {"item_num", reward.quantity()}});
    }
    if (!rewards.empty()) properties["battle_rewards"] = rewards;
}

}  // namespace

void BattleSummaryPanel::OnInit(const Args& args) {
    args_ = args;
    _curBattleMode = args.Get<BattleMode>(0);
    _isWin = args.Get<bool>(1);
    _winCode = JudgeOutcome();
}

BattleSummaryPanel::Outcome BattleSummaryPanel::JudgeOutcome() const {
    if (const auto* reply = ReplyAs<md::UpdateChallengeBattleResultRsp>()) {
        const LevelData& level = CurrentBattle::Level();
        const bool gaveUp =
            CurrentBattle::Map().wallData.wallHp > 0 && level.levelNum < Configs::ChallengeMode().Count();
        if (gaveUp || level.challengeLevelNum < 1) return Outcome::Fail;
        return reply->isnewrecord() ? Outcome::NewRecord : Outcome::Win;
    }
    if (const auto* reply = ReplyAs<md::ArenaUpdateBattleResultRsp>()) {
        return reply->winneruid() == ports::Uid() ? Outcome::Win : Outcome::Fail;
    }
    if (IsMode(GuildBoss, WorldBoss)) return Outcome::Win;
    if (!_isWin) return Outcome::Fail;
    return IsMode(TeamElite) && IsTopDamageDealer() ? Outcome::Mvp : Outcome::Win;
}

// There is no OnDestroy of the panel's own: its listeners, its arena rows and a bonus request still out end with it.
void BattleSummaryPanel::OnLoadComplete() {
    BindClick("ContentGroup/BtnSure", &BattleSummaryPanel::OnSure);
    // `AutoBattle_NeedReturnToLobby`: automatic play leaves as the confirm button does.
    if (AutoBattleMgr::isOpen) Listen(kAutoBattleNeedReturnToLobby, &BattleSummaryPanel::OnSure);
    ShowOutcome();
    damage_->Refresh();

    if (IsMode(TeamElite)) ShowTeamMvp();
    SetActive("ContentGroup/TextGetAward", !IsMode(GuildBoss, WorldBoss, Arena, SLGPVP, GuildPVP));
    if (IsMode(GuildBoss, WorldBoss)) {
        SetActive("ContentGroup/GuildBossGroup", true);
        SetText("ContentGroup/GuildBossGroup/TextBossTakesDmg", CurrentBattle::Round<BossRound>().bossTakesDamage);
    }
    if (IsMode(Arena)) {
        ShowArena();
    } else if (IsMode(SLGPVP)) {
        ShowRaid();
    } else if (IsMode(GuildPVP)) {
        SetActive("ContentGroup/GuildPvpContent", true);
        SetText("ContentGroup/GuildPvpContent/scoreText",
                Format("获得积分：{0}", FloorToInt(CurrentBattle::Round<GuildPvpRound>().TotalScore())));
    } else {
        ShowRewards();
    }
    SetUpVideo();
    BattleReport::SendKills();
}

void BattleSummaryPanel::ShowOutcome() {
    const bool failed = _winCode == Outcome::Fail;
    SetActive("ContentGroup/FailGroup", failed);
    SetActive("ContentGroup/WinGroup", _winCode == Outcome::Win);
    SetActive("ContentGroup/NewRecordGroup", _winCode == Outcome::NewRecord);
    SetActive(mvpTrans, _winCode == Outcome::Mvp);
    SoundManager::Instance().PlaySound(failed ? kDefeatSound : kVictorySound);
    ports::SetLocalStorage(StorageKey::LAST_BATTLE_IS_FAIL, failed ? "1" : "0", true);

    starResult = failed ? 0 : BattleReport::StarsOfWin();
    GetWidget<StarRow>("ContentGroup/StarGroup")->Light(starResult);
    SetActive("ContentGroup/StarGroup", !IsMode(Arena, Bag, CollectionTrial));
}

void BattleSummaryPanel::ShowTeamMvp() {
    const bool isMvp = IsTopDamageDealer();
    SetText(textDmgeHigher,
            isMvp ? std::string("您是伤害最高的玩家！")
                  : PlainText(CurrentBattle::OtherHero().battleCharacterData->name) + "是伤害最高的玩家！");
    // The toggles' heroImgMvp and playerImgMvp.
    damage_->SetActive("SwitchPlayerGroup/ToggleHero/ImageMvp", isMvp);
    damage_->SetActive("SwitchPlayerGroup/TogglePlayer/ImageMvp", !isMvp);
}

void BattleSummaryPanel::ShowRewards() {
    const RewardList rewards =
        RewardsOf<md::UpdateBattleLevelResultRsp, md::UpdateChallengeBattleResultRsp, md::UpdateBattleBossResultRsp,
                  md::UpdateBattleWorldBossResultRsp, md::UpdateInstanceResultRsp>(args_);
    // An instance's heading and list show only what it gave; the levels' and bosses' lists open even when empty.
    const bool isInstance = ReplyAs<md::UpdateInstanceResultRsp>() != nullptr;
    if (isInstance && !IsMode(Ruins)) SetActive("ContentGroup/TextGetAward", !rewards.empty());
    if (isInstance && rewards.empty()) return;
    const bool merge = IsMode(Normal, Elite, TeamElite);
    OpenPanel(PanelModel::CommonRewardPanel, {rewards, kRewardsPos, kRewardsSize, 0, merge});
}

void BattleSummaryPanel::ShowArena() {
    const auto& reply = args_.Get<md::ArenaUpdateBattleResultRsp>(2);
    // The backdrop ("ImgBg") stays: here it is the panel's root, and without it the arena would show through the rows.
    damage_.SetActive(false);
    SetActive("ContentGroup/ArenaGroup", true);
    // The confirm button is lowered with the row that centres it, the video button of which is hidden here.
    Get<RectTransform>(Get(btnAds_)->Parent())->SetAnchoredPosition({0, kArenaButtonsY});
    // The two rows of the _battleSummaryArenaItemDic, which end with the panel.
    GetWidget<BattleSummaryArenaItem>("ContentGroup/ArenaGroup/rectLocal")
        ->SetData(ArenaRoundMgr::localRoleBaseInfo.roleinfo(), reply);
    GetWidget<BattleSummaryArenaItem>("ContentGroup/ArenaGroup/rectRemote")
        ->SetData(ArenaRoundMgr::enemyRoleBaseInfo.roleinfo(), reply);

    const bool hasLoot = HasLoot(reply.rewardlist());
    SetActive("ContentGroup/ArenaGroup/TextGetAward", hasLoot);
    SetActive("ContentGroup/ArenaGroup/TextNoRewards", !hasLoot);
    if (!hasLoot) return;
    OpenPanel(PanelModel::CommonRewardPanel, {reply.rewardlist(), kArenaRewardsPos, kArenaRewardsSize, 0, false});
}

void BattleSummaryPanel::ShowRaid() {
    _slgWarGroup->Play(this, args_.Get<md::UpdateRankBattleResultRsp>(2), _isWin, Get("ContentGroup/BtnSure"));
}

void BattleSummaryPanel::SetUpVideo() {
    const auto* level = ReplyAs<md::UpdateBattleLevelResultRsp>();
    if (level) {
        freeRewardHadTakeNum = level->freerewardhadtakenum();
        freeRewardMaxTakeNum = level->freerewardmaxtakenum();
    }
    const bool isOffered = level ? !IsMode(Normal) || level->ishadfreerewardcount()
                                 : IsMode(Ruins) && !RewardsOf<md::UpdateInstanceResultRsp>(args_).empty();
    // The confirm button shares a centred row with this one, so hiding it centres the confirm button, and the row
    // sizes the label to its text.
    btnAds_.SetActive(isOffered);
    // Made anew at each load, as clearVideoParam and then getVideoParam would.
    curVideoParam_ = {VideoShowViewNameType::BattleSummaryPanel, Configs::ADVERTISE_ID_BATTLEFREEREWARD,
                      Crypto::NewGuid()};
    DataDotManager::trackVideo(DataDotManager::kAdButtonShown, curVideoParam_);
    BindClick("ContentGroup/BtnNoAdCard", [] { ports::ShowMonthCardOffer(ToInt(EItemType::NoADMonthCard)); });
    Listen(kOnPrivilegeCardRsp, &BattleSummaryPanel::RefreshVideoOffer);
    if (isOffered) {
        SetActive("ContentGroup/BtnAds/Image", PlatformManager::IsOpenVideoAD());
        BindClick(btnAds_, &BattleSummaryPanel::ShowVideoAd);
        RefreshADbtnText();
    }
    RefreshToBuyNoAdCard();
}

void BattleSummaryPanel::RefreshVideoOffer() {
    RefreshADbtnText();
    RefreshToBuyNoAdCard();
}

void BattleSummaryPanel::RefreshADbtnText() {
    std::string label = ports::HasMonthCard(ToInt(EItemType::LifelongCard)) ? "三倍" : "双倍";
    if (!IsMode(Ruins)) {
        label = Format("{0}({1}/{2})", label, freeRewardHadTakeNum, freeRewardMaxTakeNum);
        if (freeRewardHadTakeNum >= freeRewardMaxTakeNum) SetInteractable(btnAds_, false);
    }
    SetText("ContentGroup/BtnAds/TextAds", label);
}

void BattleSummaryPanel::RefreshToBuyNoAdCard() {
    // The card is offered as the way past the video, so only beside the video button.
    SetActive("ContentGroup/BtnNoAdCard",
              Get(btnAds_)->ActiveSelf() && ports::IsFunctionOpen(Configs::SYSTEM_FUNCTION_MONTHLYPASS) &&
                  ports::IsMonthCardOnSale(ToInt(EItemType::NoADMonthCard)) && !PlatformManager::HasSkipADCard());
}

void BattleSummaryPanel::ShowVideoAd() {
    // An advert may end after the battle has been left, and the bonus is for that battle's level.
    PlatformManager::ShowVideoAd({this,
                                  [this, battle = CurrentBattle::Asked()](VideoAdResult result) {
                                      if (result == VideoAdResult::Complete && battle.IsRunning()) ClaimVideoBonus();
                                  }},
                                 curVideoParam_);
}

/// The bonus reply is awaited here rather than heard by a handler of its command, so it ends with the panel; a refused
/// one has its toast from the socket, as every refused request does, and changes nothing.
Task<> BattleSummaryPanel::ClaimVideoBonus() {
    SetInteractable(btnAds_, false);
    md::GetBattleResultFreeAdReward request;
    request.set_level(CurrentBattle::Level().levelNum);
    request.set_battleleveltype(LobbyBattleLevelManager::BattleModelToBattleLevelType(_curBattleMode));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BATTLE_RESULT_FREE_REWARD>(request);
    // An empty body granted nothing: the counts stand and the rewards are not doubled.
    if (reply && reply->ByteSizeLong() > 0 && !IsDestroy()) OnGetBattleResultFreeReward(*reply);
}

void BattleSummaryPanel::OnGetBattleResultFreeReward(const md::GetBattleResultFreeAdRewardRsp& reply) {
    isDoubleReward = true;
    OpenPanel(PanelModel::CommonRewardPanel, {reply.rewardlist(), kRewardsPos, kRewardsSize, kAfterVideoEffect});
    freeRewardHadTakeNum = reply.freerewardhadtakenum();
    freeRewardMaxTakeNum = reply.freerewardmaxtakenum();
    RefreshADbtnText();
}

void BattleSummaryPanel::OnSure() {
    // A second tap, or automatic play's return beside a tap, would report and leave the battle twice.
    if (std::exchange(isLeaving_, true)) return;
    // A failing report must not keep the player on this screen.
    // The end of the level is reported as the player leaves the summary, not as it loads: only then is it known
    // whether the double reward was taken.
    Guarded([this] {
        if (IsMode(Challenge)) {
            TATrackSummary2();
        } else if (!IsMode(BattleMode::None)) {
            TATrackSummary();
        }
    });
    ShortPointCompetitionManager& competitions = ShortPointCompetitionManager::Instance();
    if (!competitions.GetSummaryPopPage()) {
        BattleRound::QuitToLobby();
        return;
    }
    // The competition's standings are shown before the lobby; their window leaves the battle.
    CloseSelf();
    competitions.StartSummaryPopPage();
}

int BattleSummaryPanel::LevelState() const {
    enum LevelState { kWon = 1, kLost, kQuit };
    return BattleRound::isMidQuit ? kQuit : (_isWin ? kWon : kLost);
}

void BattleSummaryPanel::TATrackSummary() const {
    const BattleCharacterData& record = CurrentBattle::Record();
    std::vector<int> soldiers;
    for (const auto& hired : PlayerMgr::mercenaryList) soldiers.push_back(hired->battleCharacterData->mercenaryId);
    // In the order of the skill list, as the list's other properties are.
    OrderedMap<int, int64_t> skillDamage;
    for (const auto& skill : CurrentBattle::Skills().skillList) {
        skillDamage[ToInt(skill->skillID)] = Truncate<int64_t>(skill->skillData->totalDmge);
    }

    const LevelData* level = LevelMgr::curLevelData.get();
    TAProperties properties = {{"level_id", level ? level->levelNum : 0},
                               {"star_rating", starResult},
                               {"skill_list", GetCurSkillIDList()},
                               {"level_state", LevelState()},
                               {"is_double", isDoubleReward},
                               {"battle_duration", BattleRound::curRoundTime()},
                               {"wall_value", CurrentBattle::Map().wallData.wallHp},
                               {"which_wave", CurrentBattle::MainHero().BattleLv}};
    if (const auto* reply = ReplyAs<md::UpdateBattleBossResultRsp>()) AddGuildBossProperties(properties, *reply);
    properties.insert({{"level_type", TAManager::LevelTypeOf(ToInt(_curBattleMode))},
                       {"guard_id", record.guardId},
                       {"hero_id", record.characterId},
                       {"weapon_id", record.weaponId},
                       {"soldier_list", soldiers},
                       {"total_damage", record.totalDmge},
                       {"skill_damage", skillDamage}});
    if (const auto* bag = BattleRound::bagRound(); bag && !bag->lastSetSkills.empty()) {
        std::vector<int> items;
        for (const auto& [skillId, level] : bag->lastSetSkills) items.push_back(skillId * 100 + level);
        properties["bag_skills_list"] = items;
    }
    TAManager::track(TAEvent::level_end, std::move(properties));
}

void BattleSummaryPanel::TATrackSummary2() const {
    TAManager::track(TAEvent::abyss_mode_end,
                     {{"abyss_id", 1},
                      {"current_id", CurrentBattle::Level().levelNum},
                      {"skill_list", GetCurSkillIDList()},
                      {"level_state", LevelState()},
                      {"battle_duration", BattleRound::curRoundTime()},
                      {"wall_value", CurrentBattle::Map().wallData.wallHp},
                      {"enemy_config_id", CurrentBattle::Level().challengeCurLevelSpawnMonsID}});
}

}  // namespace wk

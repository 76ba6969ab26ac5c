#include "modes/competition/short_point_competition_manager.h"

#include <algorithm>
#include <cstdint>

#include "battle/battle_events.h"
#include "config/tables/damage_type_short_season.h"
#include "config/tables/short_season.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr const char* kCommonPrizeIcon = "Assets/GameAssets/UI/Texture/ShortPointCommon/contest_rukou_icon.png";
/// The same prefix for every account and competition, so a constant rather than a field of the manager.
constexpr const char* volumeCompetitionCacheKey = "First_Competition_";

bool InBattle() { return LogicSceneManager::Instance().CurIsBattleScene(); }

}  // namespace

ShortPointCompetitionData::ShortPointCompetitionData(const md::CompetitionClientData& record) {
    UpdateData(record);
    UpdateCfg();
    UpdateDamangeCfg();
}

void ShortPointCompetitionData::UpdateData(const md::CompetitionClientData& record) {
    m_Id = record.id();
    m_GroupId = record.groupid();
    m_Score = record.score();
    m_IsCompleted = record.iscompleted();
    m_CompetitionLevelGroupId = record.competitionlevelgroupid();
    m_StartTime = record.starttime();
    m_OverTime = record.endtime();
    m_isopen = record.isopen();
    m_isSummary = record.issummary();
    m_energyRate = record.energyrate();
    m_energyRateEndTime = record.energyrateendtime();
    m_isOpenEnergy = record.isopenenergy();
    m_LevelRate = record.levelrate();
    m_ChildShortSeasonId = record.childshortseasonid();
    m_Type = record.type();
    m_RankIdx = record.rankidx();
}

void ShortPointCompetitionData::UpdateCfg() {
    m_cfg = Configs::ShortSeason().Find(m_GroupId);
    if (!m_cfg) return;
    m_descPage = m_cfg->DescPage;
    m_cfgEnergyRate = m_cfg->EnergyRate;
    m_MultiPower = m_cfg->MultiPower;
    m_insturctionPrefab = m_cfg->DescPrefab;
    m_seasonID = m_cfg->ID;
    m_seasonAllImg = m_cfg->SeasonImg;
    m_seasonNameImg = m_cfg->SeasonNameImg;
    m_seasonRankBg = m_cfg->RankBg;
    m_MaxPlayer = m_cfg->MaxPlayer;
}

void ShortPointCompetitionData::UpdateDamangeCfg() {
    if (m_ChildShortSeasonId <= 0) return;
    m_DamageCfg = Configs::DamageTypeShortSeason().Find(m_ChildShortSeasonId);
    if (!m_DamageCfg) return;
    m_SeasonImg = m_DamageCfg->SeasonImg;
    m_DamageTypeIcon = m_DamageCfg->DamageTypeIcon;
    m_DamageTypeTextKey = m_DamageCfg->DamageTypeTextKey;
}

int64_t ShortPointCompetitionData::GetOpenTime() const { return m_OverTime - ports::ServerTime(); }

std::string ShortPointCompetitionData::PrizeIcon() const {
    return IsAttributeType() ? m_DamageTypeIcon : std::string(kCommonPrizeIcon);
}

void ShortPointCompetitionManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_BATTLE_COMPETITION_RANK_DETAIL>(
        [](const md::NoticeBattleCompetitionRankDetail& notice) {
            Instance().OnNoticeBattleCompetitionRankDetail(notice);
        });
    SocketManager::RegisteHandler<md::CMD_NOTICE_COMPETITION_SUMMARY>(
        [](const md::NoticeCompetitionSummary& notice) { Instance().OnNoticeCompetitionSummary(notice); });
    EventDispatcher::Add(kStartPopPipeLine, [] { Instance().StartPopPine(); });
    EventDispatcher::Add(kBattleQuitToLobby, [] { Instance().QuitLobby(); });
    EventDispatcher::Add(kOnBackToLogIn, [] { Instance().Forget(); });
}

void ShortPointCompetitionManager::Forget() {
    m_dataList.clear();
    playIndex = -1;
    nowPlayCompeteId = 0;
    nowSelectCompeteId = 0;
    IsInPop = false;
    timerError = false;
    InClickBoss = false;
    noticeList.clear();
    heardNoticeIds_.clear();
    summaryPopList.clear();
    summarySelect.Clear();
    rewardDic.clear();
}

void ShortPointCompetitionManager::SendToGetCompetitionData() {
    SocketManager::SendPbMsg<md::CMD_GET_COMPETITION_DATA>({}, [](const Reply<md::GetCompetitionDataRsp>& reply) {
        if (reply) Instance().OnData(*reply);
    });
}

// Building a record cannot throw (a missing table row leaves its fields empty), so there is no error path here.
void ShortPointCompetitionManager::OnData(const md::GetCompetitionDataRsp& reply) {
    m_dataList.clear();
    bool unstartedMultiplier = false;
    for (const md::CompetitionClientData& record : reply.list()) {
        const ShortPointCompetitionData& competition = m_dataList.emplace_back(record);
        unstartedMultiplier |= competition.IsOpenEnergy() && competition.EnergyRateEndTime() == 0;
    }
    if (std::exchange(InClickBoss, false)) timerError = unstartedMultiplier;
    EventDispatcher::Fire(kRefreshShortPointSuccess);
}

Task<bool> ShortPointCompetitionManager::SendToTakeCompetitionReward(std::string competitionID) {
    md::TakeCompetitionReward request;
    request.set_id(std::move(competitionID));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_COMPETITION_REWARD>(request);
    // A claim that failed leaves the result to claim: told again, it is shown again.
    if (!reply) {
        heardNoticeIds_.erase(request.id());
        co_return false;
    }
    Log::LogInfo("发送奖励");
    co_return true;
}

void ShortPointCompetitionManager::SendToGetCompetitionRankReward() {
    const ShortPointCompetitionData* selected = GetNowSelectShortPointData();
    if (!selected) return;
    md::GetCompetitionRankReward request;
    request.set_id(selected->CompetitionLevelGroupId());
    request.set_seasonid(selected->SeasonID());
    request.set_childseasonid(selected->ChildShortSeasonId());
    SocketManager::SendPbMsg<md::CMD_GET_COMPETITION_RANK_REWARD>(
        request, [](const Reply<md::GetCompetitionRankRewardRsp>& reply) {
            if (reply) Instance().OnRankReward(*reply);
        });
}

void ShortPointCompetitionManager::OnRankReward(const md::GetCompetitionRankRewardRsp& reply) {
    rewardDic.clear();
    // Places at or past the board's length read its last one, so none past it is filled: a tier that the server
    // made too long cannot grow the table without end.
    const ShortPointCompetitionData* selected = GetNowSelectShortPointData();
    const int places = selected ? selected->MaxPlayer() : 0;
    int position = 0;
    for (const md::RankRewardConfig& range : reply.list()) {
        const int64_t span = range.end() != 0 ? int64_t{range.end()} - range.start() + 1 : 1;
        for (int64_t i = 0; i < span && position < places; ++i) {
            rewardDic[position++] = RankRewards(range.rewardlist().begin(), range.rewardlist().end());
        }
    }
}

std::vector<const ShortPointCompetitionData*> ShortPointCompetitionManager::GetNowShortPointList() const {
    std::vector<const ShortPointCompetitionData*> list;
    for (const ShortPointCompetitionData& competition : m_dataList) list.push_back(&competition);
    std::ranges::stable_sort(list, {}, &ShortPointCompetitionData::OverTime);
    return list;
}

const ShortPointCompetitionData* ShortPointCompetitionManager::GetNowSelectShortPointData() {
    if (!m_dataList.empty() && nowSelectCompeteId < 1) {
        nowSelectCompeteId = nowPlayCompeteId >= 1 ? nowPlayCompeteId : m_dataList.front().GroupId();
    }
    const auto found = std::ranges::find(m_dataList, nowSelectCompeteId, &ShortPointCompetitionData::GroupId);
    return found != m_dataList.end() ? &*found : nullptr;
}

const ShortPointCompetitionData* ShortPointCompetitionManager::GetNowPlayShortPointData() const {
    if (nowPlayCompeteId < 1) return nullptr;
    const auto found = std::ranges::find(m_dataList, nowPlayCompeteId, &ShortPointCompetitionData::GroupId);
    return found != m_dataList.end() ? &*found : nullptr;
}

void ShortPointCompetitionManager::SetPlayShortPointData() {
    if (m_dataList.empty()) return;
    playIndex = playIndex >= std::ssize(m_dataList) - 1 ? 0 : playIndex + 1;
    nowPlayCompeteId = m_dataList[playIndex].GroupId();
}

int64_t ShortPointCompetitionManager::GetSelectOpenTime() {
    const ShortPointCompetitionData* selected = GetNowSelectShortPointData();
    return selected ? selected->GetOpenTime() : 0;
}

int64_t ShortPointCompetitionManager::GetPlayOpenTime() const {
    const ShortPointCompetitionData* play = GetNowPlayShortPointData();
    return play ? play->GetOpenTime() : 0;
}

// Without a competition on the banner no multiplier period runs: no time is left of one.
int64_t ShortPointCompetitionManager::GetChangePowerTime() const {
    const ShortPointCompetitionData* play = GetNowPlayShortPointData();
    return play ? play->EnergyRateEndTime() - ports::ServerTime() : 0;
}

bool ShortPointCompetitionManager::BranchCanUseChangePower() const {
    const ShortPointCompetitionData* play = GetNowPlayShortPointData();
    return play && play->IsOpenEnergy() && ports::ServerTime() < play->EnergyRateEndTime();
}

bool ShortPointCompetitionManager::IsChangePowerOpenTime() const {
    const ShortPointCompetitionData* play = GetNowPlayShortPointData();
    return play && play->EnergyRateEndTime() >= ports::ServerTime();
}

bool ShortPointCompetitionManager::AgreeToPopTips() const {
    if (timerError) return false;
    return std::ranges::any_of(m_dataList, [](const ShortPointCompetitionData& competition) {
        return competition.IsOpenEnergy() && ports::ServerTime() >= competition.EnergyRateEndTime() &&
               ports::ItemCount(kStaminaItem) >= competition.CfgMultiPower();
    });
}

float ShortPointCompetitionManager::GetNowScore(int) {
    const ShortPointCompetitionData* selected = GetNowSelectShortPointData();
    return selected ? selected->LevelRate() : 1.0f;
}

const RankRewards& ShortPointCompetitionManager::SearchRewardByNowIndexz(int rewardIndex) {
    tempReward.clear();
    if (rewardIndex < 0 || rewardDic.empty()) {
        Log::LogInfo("没有奖励数据");
        return tempReward;
    }
    // Places past the board's length share its last reward.
    if (const ShortPointCompetitionData* selected = GetNowSelectShortPointData();
        selected && rewardIndex + 1 >= selected->MaxPlayer()) {
        rewardIndex = selected->MaxPlayer() - 1;
    }
    if (const auto found = rewardDic.find(rewardIndex); found != rewardDic.end()) tempReward = found->second;
    return tempReward;
}

void ShortPointCompetitionManager::FirstToDoToPopInstruction(const ShortPointCompetitionData& nowData) const {
    const std::string key = volumeCompetitionCacheKey + std::to_string(nowData.GroupId());
    if (!ports::GetLocalStorage(key, "", true).empty()) return;
    UIManager::OpenWindow(WindowModel::ShortPointInstructionView, {&nowData});
    ports::SetLocalStorage(key, "1", true);
}

void ShortPointCompetitionManager::StartPopNoticePage() {
    // Each finish window asks for the next one as it closes; after the last there is none.
    if (noticeList.empty()) return;
    const md::NoticeCompetitionSummary notice = noticeList.front();
    noticeList.erase(noticeList.begin());
    // The notice goes whole: its id, its rewards and its standing are what the window reads of it.
    UIManager::OpenWindow(WindowModel::ShortPointFinishView, {notice});
}

bool ShortPointCompetitionManager::GetSummaryPopPage() const {
    Log::LogInfo("是否有弹出的弹窗" + std::to_string(summaryPopList.size()));
    return !summaryPopList.empty();
}

void ShortPointCompetitionManager::StartSummaryPopPage() {
    // The window keeps its own copy: leaving the battle empties this list while it is still up.
    if (!summaryPopList.empty()) UIManager::OpenWindow(WindowModel::ShortPointSummaryView, {summaryPopList});
}

void ShortPointCompetitionManager::OnNoticeBattleCompetitionRankDetail(
    const md::NoticeBattleCompetitionRankDetail& notice) {
    if (!InBattle()) return;
    Log::LogInfo("收到战斗结束弹窗信息");
    summaryPopList.clear();
    for (const md::CompetitionRankDetail& detail : notice.competitiondetaillist()) {
        if (detail.seasonid() != 0 && detail.rankidx() >= 1) summaryPopList.push_back(detail);
    }
}

void ShortPointCompetitionManager::OnNoticeCompetitionSummary(const md::NoticeCompetitionSummary& notice) {
    // An ended competition always names itself for the claim; an empty notice has nothing to show or claim.
    if (notice.ByteSizeLong() == 0) return;
    // Heard after a login that did not go through, a result may be another account's, and the next login may be the
    // other's: the server tells every result still to claim at each login anyway.
    if (!ServerManager::isLoginSuccess) return;
    // Each login and each new day the server tells every result still to claim: one heard already is not shown twice.
    if (!heardNoticeIds_.insert(notice.id()).second) return;
    noticeList.push_back(notice);
    if (IsInPop && !InBattle() && !UIManager::IsOpen(WindowModel::ShortPointFinishView)) StartPopNoticePage();
}

}  // namespace wk

/*
 * Turns the maze's server replies and config rows into the data its tabs show. An info reply
 * passes through MazePlayDicePanelData, which fills and sorts the grid cells and lap rewards that
 * the later getters read by position. A list that arrives empty leaves the stored one as it was,
 * and an unset optional means nothing has been stored yet. Rolls take a separate path:
 * RequestDiceRoll sends the request and hands the result out through an event. Rank rewards come
 * from config alone and are built on first use.
 */
#include "activities/boardgame/maze_activity_data.h"

#include <algorithm>

#include "config/tables/explore_base_config.h"
#include "config/tables/explore_reward.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

using MazeActivityEnum::MazeActivityPanelType;

// The tab names are kept as text ids and read at each call, so a language loaded after the first call still shows.
std::string MazeActivityEnum::GetPanelName(MazeActivityPanelType type) {
    static const std::map<MazeActivityPanelType, int> panelNameDic{{MazeActivityPanelType::PlayDice, 2001},
                                                                   {MazeActivityPanelType::DiceTask, 2002},
                                                                   {MazeActivityPanelType::Rank, 2003},
                                                                   {MazeActivityPanelType::Gift, 2004}};
    // A type that is not in the map gives an empty name.
    const auto found = panelNameDic.find(type);
    return found == panelNameDic.end() ? "" : LanguageManager::Instance().GetText(found->second);
}

// --- Cells -----------------------------------------------------------------------------------------------------

void MazePlayDiceRewardDataCell::UpdateWithInfo(const md::MonopolyGridCfg& cfg) {
    index = cfg.idx();
    // An id of 0 or below means a cell without a reward. It has to clear the field, because
    // FillGridDatas reuses cells that may still hold an earlier reward.
    m_rewardData = cfg.rewardid() > 0 ? PropHelper::getPropDataByID(cfg.rewardid(), cfg.quantity()) : std::nullopt;
    m_Quality = cfg.quality();
    // Only the first slot type sent is used; a cell sent without one counts as a normal reward.
    m_MazeSlotType = cfg.slottype().empty() ? MazeActivityEnum::MazeSlotType::NormalReward
                                            : static_cast<MazeActivityEnum::MazeSlotType>(cfg.slottype(0));
}

std::string MazePlayDiceRewardDataCell::GetMonopolyCellBgUrl() const {
    // The 0 before the placeholder is fixed text: quality 3 gives dafuweng_gezi03_di.png.
    return Format("Assets/GameAssets/UI/Texture/Monopoly/dafuweng_gezi0{0}_di.png", m_Quality);
}

void MazePlayDiceProgressRewardDataCell::UpdateWithInfo(const md::CommonDrawExtraReward& info) {
    m_rewardStatus = info.status();
    m_rewardData = PropHelper::getPropDataByReward(info.rewarddata());
    // This is the number of laps the reward needs, not a list position. It serves as label, as
    // sort key and, for the last reward, as the full length of the progress bar.
    m_index = info.count();
}

std::string MazePlayDiceProgressRewardDataCell::GetIndexDesc() const { return Format("累计{0}圈", m_index); }

// --- Rolls -----------------------------------------------------------------------------------------------------

void MazeRollDiceResultSingleData::UpdateInfoWithSrvMsg(const md::RollDiceResult& result) {
    m_steps = result.points();
    m_afterPos = result.afterposition();
    Rewards = result.drawitems();
    if (result.has_luckyresponsedata()) turnTableResultData = result.luckyresponsedata();
}

void MazeRollDiceResultData::InitWithSrvMsg(const md::RollMonopolyDiceRsp& reply) {
    // A reply without results keeps the rolls already held.
    if (reply.results().empty()) return;
    rollResultList.clear();
    for (const md::RollDiceResult& result : reply.results()) rollResultList.emplace_back().UpdateInfoWithSrvMsg(result);
}

google::protobuf::RepeatedPtrField<md::Reward> MazeRollDiceResultData::GetAllHadDrawedReward() const {
    google::protobuf::RepeatedPtrField<md::Reward> rewards;
    // Rewards are appended in roll order and not added up: two rolls that each give 10 of one item
    // leave two entries of 10.
    for (const auto& single : rollResultList) rewards.MergeFrom(single.Rewards);
    return rewards;
}

// --- Tabs ------------------------------------------------------------------------------------------------------

std::string MazeBasePanelData::GetRedPointId() const {
    switch (panelType) {
        case MazeActivityPanelType::PlayDice: return RedDotID::MazeDice_ExtraReward;
        case MazeActivityPanelType::DiceTask: return RedDotID::MazeDice_Task;
        default: return MazeActivityEnum::Empty_RedPoint;
    }
}

void MazePlayDicePanelData::UpdateInfoWithSrvMsg(const md::GetMonopolyInfoRsp* reply, int mapId) {
    // Stored first because UpdateConfig looks up its row by this id.
    m_MapID = mapId;
    if (!reply) return;
    m_diceNum = reply->dicenum();
    m_laps = reply->laps();
    m_pos = reply->curposition();
    UpdateGridDatas(reply->monopolygrids());
    UpdateExtraRewardDatas(reply->extrarewardstatusmap());
    UpdateConfig();
}

void FillGridDatas(std::optional<std::vector<MazePlayDiceRewardDataCell>>& cells,
                   const google::protobuf::RepeatedPtrField<md::MonopolyGridCfg>& grids) {
    if (grids.empty()) return;
    if (!cells) cells.emplace();
    // Existing cells are kept and overwritten, and surplus ones are dropped: 30 cells followed by
    // a reply of 20 leave 20.
    cells->resize(grids.size());
    for (int i = 0; i < grids.size(); ++i) (*cells)[i].UpdateWithInfo(grids[i]);
    // GetBigRewardData picks a cell by its position, so the order must be settled here, whatever
    // order the server sent.
    std::ranges::stable_sort(*cells, {}, &MazePlayDiceRewardDataCell::GetSortIdx);
}

// The request is taken by value so that it lives in the coroutine while the reply is awaited. A
// failed request returns false and fires no event.
Task<bool> RequestDiceRoll(md::RollMonopolyDice request) {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_ROLL_MONOPOLY_DICE>(request);
    if (!reply) co_return false;
    // Each roll gets its own shared result, so a listener can keep it after this coroutine ends.
    auto result = std::make_shared<MazeRollDiceResultData>();
    result->InitWithSrvMsg(*reply);
    EventDispatcher::Fire(kRollDiceReqSucc, result);
    co_return true;
}

void MazePlayDicePanelData::UpdateGridDatas(const google::protobuf::RepeatedPtrField<md::MonopolyGridCfg>& grids) {
    FillGridDatas(m_gridDatas, grids);
}

void MazePlayDicePanelData::UpdateExtraRewardDatas(
    const google::protobuf::RepeatedPtrField<md::Int32CommonDrawExtraRewardEntry>& rewards) {
    if (rewards.empty()) return;
    if (!m_extraRewardDatas) m_extraRewardDatas.emplace();
    m_extraRewardDatas->clear();
    // With keys 5, 10, 5 the first entry is skipped because a later one has the same key, leaving
    // 10 and the second 5 for the sort below.
    for (auto entry = rewards.begin(); entry != rewards.end(); ++entry) {
        // The map arrives as its wire entries: a key sent twice counts once, with its later value.
        const bool sentAgain = std::any_of(std::next(entry), rewards.end(),
                                           [&entry](const auto& later) { return later.key() == entry->key(); });
        if (!sentAgain && entry->has_value()) m_extraRewardDatas->emplace_back().UpdateWithInfo(entry->value());
    }
    // Ascending order matters: GetProgressFillAmount takes the last element as the highest
    // threshold.
    std::ranges::stable_sort(*m_extraRewardDatas, {}, &MazePlayDiceProgressRewardDataCell::Index);
}

void MazePlayDicePanelData::UpdateConfig() { m_config = Configs::ExploreBaseConfig().Find(m_MapID); }

int MazePlayDicePanelData::GetCanReceiveExrewardCount() const {
    if (!m_extraRewardDatas) return 0;
    return static_cast<int>(
        std::ranges::count_if(*m_extraRewardDatas, &MazePlayDiceProgressRewardDataCell::IsCanReceiveReward));
}

// The fill is measured against the highest threshold: with rewards at 5, 10 and 20 laps, 8 laps
// give 8 / 20 = 0.4, and 20 or more give 1. Without rewards it is 0.
float MazePlayDicePanelData::GetProgressFillAmount() const {
    if (!m_extraRewardDatas || m_extraRewardDatas->empty()) return 0;
    const int most = m_extraRewardDatas->back().Index();
    // A threshold of 0 or below would divide by zero or give a fill outside 0 to 1.
    if (most <= 0 || m_laps >= most) return 1;
    // Both sides are cast because integer division would give 0 for every value below the
    // threshold.
    return static_cast<float>(m_laps) / static_cast<float>(most);
}

int MazePlayDicePanelData::GetBigRewardIndex() const { return m_config ? m_config->CoreLocation : -1; }

// The configured location counts from 0 in the sorted cells, so 12 means the thirteenth. The
// pointer goes into the vector, and the next grid update may move or overwrite that cell, so
// callers should not keep it.
const MazePlayDiceRewardDataCell* MazePlayDicePanelData::GetBigRewardData() const {
    const int index = GetBigRewardIndex();
    if (!m_config || !m_gridDatas || index < 0 || index >= std::ssize(*m_gridDatas)) return nullptr;
    return &(*m_gridDatas)[index];
}

void MazeRankPanelData::InitRewardDatas() {
    for (const auto& row : Configs::ExploreReward()) {
        if (row.ActId != m_actID || row.RankingList.empty()) continue;
        // The list is created at the first matching row, so an activity without ranking rows stays
        // unset instead of becoming an empty list.
        if (!m_rankRewardDatas) m_rankRewardDatas.emplace();
        m_rankRewardDatas->emplace_back().UpdateInfoWithCfgData(row);
    }
}

const std::optional<std::vector<MazeRankRewardData>>& MazeRankPanelData::GetAllRankRewardDatas() {
    // Built once and then kept, so m_actID must be set before the first call. While no row
    // matches, each call scans the table again.
    if (!m_rankRewardDatas) InitRewardDatas();
    return m_rankRewardDatas;
}

}  // namespace wk

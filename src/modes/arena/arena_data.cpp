/*
 * Turns the server's arena replies into state that the arena screens read, and derives their
 * texts, pictures and percentages from it at each call. Rank, match and record objects are filled
 * by their update methods, with battle records fetched page by page through ArenaManager. Reward
 * bands and rank tabs are built from the config tables on first use and then kept. Shop goods,
 * pass progress and the leaderboard stay with their own managers and are looked up when asked for.
 */
#include "modes/arena/arena_data.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/shop/shop_manager.h"
#include "config/tables/arena_ranking_config.h"
#include "config/tables/arena_reward_config.h"
#include "config/tables/hero_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"
#include "engine/base/scope_exit.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/arena/arena_manager.h"
#include "modes/leaderboard/leader_board_manager.h"

namespace wk {
namespace {

constexpr int kRollLength = 20;

const std::string& OwnUid() { return LobbyPlayerDataManager::Instance().Uid(); }

// An id without a hero row gives an empty path, not an error.
std::string PaintingOf(int heroId) {
    const auto* hero = Configs::HeroConfig().Find(heroId);
    return hero ? hero->HeroIntactIcon : std::string();
}

const SinglePassData* ArenaPass() { return BattlePassManager::Instance().PassData().GetSinglePassData(kArenaPassType); }

}  // namespace

void ArenaRankData::UpdateInfoWithSrvMsg(const md::GetArenaDataRsp& reply) {
    m_SeaSonId = reply.id();
    m_RankId = reply.ranklv();
    m_RankIndex = reply.rankidx();
    m_EndTime = reply.endtime();
    m_ChallenItemCnt = reply.challengenum();
    m_FreeCount = reply.freechallengenum();
    m_EndRankId = reply.preranklv();
}

LeaderBoardPanelBaseData& ArenaRankData::leaderBoardPanelBaseData() {
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ARENA);
}

// Returns copies of the drawn rows, so the roll does not point into the board. Empty means there
// is nobody to draw.
std::vector<LeaderBoardItemData> ArenaRankData::GetRandom20RankListData() const {
    const LeaderBoardRows& all = GetAllRankListData();
    const bool anyRival = std::ranges::any_of(all, [](const auto& row) { return row.GetUID() != OwnUid(); });
    // A board of the player alone would never finish the roll: it needs one other player to draw.
    if (all.size() < 2 || !anyRival) return {};
    // A look only: the roll draws from the cosmetic stream.
    std::vector<LeaderBoardItemData> roll;
    // Draws are independent, so a rival may appear several times: with one rival on the board, all
    // twenty rows are that rival. A draw of the player's own row is thrown away and tried again.
    while (std::ssize(roll) < kRollLength) {
        const LeaderBoardItemData& drawn = all[Random::Cosmetic().Range(0, static_cast<int>(all.size()))];
        if (drawn.GetUID() != OwnUid()) roll.push_back(drawn);
    }
    return roll;
}

std::string ArenaRankData::GetRankPreStr() const {
    const auto* end = Configs::ArenaRankingConfig().Find(m_EndRankId);
    // No text without a table row for the end rank, or when the day's end changes nothing. A
    // smaller id is the lower rank: at rank 5, an end rank of 4 gives the drop text and 6 the
    // climb text.
    if (!end || m_EndRankId == m_RankId) return {};
    return (m_EndRankId < m_RankId ? "保持当前排名至今日结束，会掉段至" : "保持当前排名至今日结束，会升段至") +
           end->Name;
}

void ArenaMatchData::UpdateInfoWithSrvMsg(const md::ArenaMatchEnemyRsp& reply) {
    MySelfInfo.InitWithRoleBaseInfo(reply.mybattlelinkdata());
    EnemyInfo.InitWithRoleBaseInfo(reply.enemyroleinfo());
    AiParam = reply.aiparam();
    // A reply without hero data leaves the id, and so the painting, as it was.
    if (reply.has_myherodata()) MySelfRoleId = reply.myherodata().id();
    if (reply.has_enemyherodata()) EnemyRoleId = reply.enemyherodata().id();
}

std::string ArenaMatchData::GetMyPanitingUrl() const { return PaintingOf(MySelfRoleId); }

std::string ArenaMatchData::GetEnemyPanitingUrl() const { return PaintingOf(EnemyRoleId); }

void ArenaRecordSingleData::UpdateWithSrvMsg(const md::ArenaBattleRecord& record) {
    RoundID = record.roundid();
    // The enemy data also marks a record as filled: the name and fight value getters test it
    // before reading.
    if (!m_EnemyBaseData) m_EnemyBaseData.emplace();
    m_EnemyBaseData->InitWithRoleBaseInfo(record.enemyrolebaseinfo());
    m_IsWin = record.winneruid() == OwnUid();
    BattleStartTime = record.battlestarttime();
    IsChanllenge = record.ischallenge();
    ChangeScore = record.changescore();
    AfterScore = record.afterscore();
}

std::string ArenaRecordSingleData::GetChallengeName() const {
    return m_EnemyBaseData ? m_EnemyBaseData->RoleName() : std::string();
}

// Gives -1 without enemy data, which keeps it apart from a real value of 0.
int64_t ArenaRecordSingleData::GetChallengeFightVal() const {
    return m_EnemyBaseData ? m_EnemyBaseData->TotalFightValue() : -1;
}

std::string ArenaRecordSingleData::GetTimeStr() const {
    return TimeUtils::GetPastTimeStr(ports::ServerTime() - BattleStartTime);
}

std::string ArenaRecordSingleData::GetScoreStr() const {
    if (AfterScore < 1) return {};
    // A loss brings its own minus sign, so just the gain's format adds a plus: 1200 after +15
    // reads 1200(+15) in green, 1185 after -15 reads 1185(-15) in red.
    return Format(ChangeScore >= 1 ? "{0}(<color=green>+{1}</color>)" : "{0}(<color=red>{1}</color>)", AfterScore,
                  ChangeScore);
}

// False means that another load is still under way and nothing was done. True means that this load
// ran to its end, even if some or all of its requests failed. The object must outlive the
// coroutine, which uses it after each wait.
Task<bool> ArenaRecordData::InitRecordListAsync() {
    if (std::exchange(m_IsReq, true)) co_return false;
    // However the load ends, a reply's fault included, the next opening may load again.
    const ScopeExit done([this] { m_IsReq = false; });
    m_pageIndex = 1;
    m_RecordList.clear();
    for (int i = 0; i < PageCount; ++i) {
        md::Paginate page;
        page.set_page(m_pageIndex);
        page.set_pagesize(PageSize);
        const auto reply = co_await ArenaManager::ReqArenaAttackEnemyRecord(page);
        // The page number has not moved, so the next turn asks for the same page again. A failure
        // thus uses up one of the PageCount turns.
        if (!reply) continue;
        // Must come before the page number advances, since the slots are worked out from it.
        UpdateListWithSrvMsg(reply->battlerecord());
        ++m_pageIndex;
        // A page that is not full is the last one.
        if (reply->battlerecord_size() < PageSize) break;
    }
    co_return true;
}

void ArenaRecordData::UpdateListWithSrvMsg(const google::protobuf::RepeatedPtrField<md::ArenaBattleRecord>& records) {
    // Each page has its own stretch of the pool: with a PageSize of 10, page 3 starts at slot 20.
    // A later load reuses the same slots.
    size_t slot = static_cast<size_t>(PageSize) * static_cast<size_t>(m_pageIndex - 1);
    for (const md::ArenaBattleRecord& record : records) {
        if (slot >= m_SingleDataPool.size()) m_SingleDataPool.resize(slot + 1);
        ArenaRecordSingleData& single = m_SingleDataPool[slot++];
        // Clears what an earlier load left in the slot, enemy data included.
        single = {};
        single.UpdateWithSrvMsg(record);
        // The list holds addresses of pool elements, so the pool must be a container that does not
        // move them when it grows.
        m_RecordList.push_back(&single);
    }
}

ArenaRewardItemData::ArenaRewardItemData(const Configs::Array<int>& order,
                                         const Configs::Array<Configs::Array<int>>& daily,
                                         const Configs::Array<Configs::Array<int>>& season)
    : m_DailyRewardList(PropHelper::GetPropDatasWithCfgs(daily)),
      m_SeasonRewardList(PropHelper::GetPropDatasWithCfgs(season)) {
    // Two numbers are a first and last place, one is a single place. The single form leaves the
    // end place unset, which Holds recognises by a negative value.
    if (order.size() == 2) {
        m_StartRankIndex = order[0];
        m_EndRankIndex = order[1];
    } else if (order.size() == 1) {
        m_StartRankIndex = order[0];
    }
}

bool ArenaRewardItemData::Holds(int place) const {
    // Both ends count: a band of 4 to 10 holds 4 and 10 but not 11.
    return m_EndRankIndex < 0 ? place == m_StartRankIndex : place >= m_StartRankIndex && place <= m_EndRankIndex;
}

// A reward type is one of the two kinds, so whatever is not the season's list is the daily one.
const std::vector<PropData>& ArenaRewardItemData::GetRewardListByRewardType(ArenaRewardType type) const {
    return type == ArenaRewardType::Season ? m_SeasonRewardList : m_DailyRewardList;
}

std::string ArenaRewardItemData::GetTipStr() const {
    if (m_EndRankIndex < 1) return std::to_string(m_StartRankIndex);
    return Format("第{0}名~{1}名", m_StartRankIndex, m_EndRankIndex);
}

std::string ArenaRewardItemData::GetTopBgUrl() const {
    if (!IsTop3()) return {};
    return Format("Assets/GameAssets/UI/Texture/LeaderBoard/phb_paiming0{0}_img.png", m_StartRankIndex);
}

ArenaRewardData::Bands ArenaRewardData::ArenaBands() { return BandsOf(Configs::ArenaRewardConfig()); }

// The shared empty list lets an unknown rank return a reference that stays valid after the call.
const std::vector<ArenaRewardItemData>& ArenaRewardData::GetRewardListByRankID(int rankId) {
    static const std::vector<ArenaRewardItemData> kNone;
    if (!m_RewardListDic) InitRewardListDic();
    const auto found = m_RewardListDic->find(rankId);
    return found != m_RewardListDic->end() ? found->second : kNone;
}

// The first band that holds the place wins; null if none does. The pointer leads into the kept
// lists, so it must not outlive them.
const ArenaRewardItemData* ArenaRewardData::GetRewardDataByRankIndex(int rankId, int place) {
    const auto& rows = GetRewardListByRankID(rankId);
    const auto found = std::ranges::find_if(rows, [place](const auto& row) { return row.Holds(place); });
    return found != rows.end() ? &*found : nullptr;
}

std::string ArenaRankTabData::GetRankName() const { return m_cfg ? m_cfg->Name : std::string(); }

std::string ArenaRankTabData::GetRankIconUrl() const { return m_cfg ? m_cfg->Icon : std::string(); }

bool ArenaRankTabData::IsMyRank() const { return RankId == ArenaManager::Instance().RankId; }

// The vector is a copy, but its goods are shared with the shop manager.
std::vector<std::shared_ptr<ShopGoodsBaseData>> ArenaShopData::GetShopGoodsList() const {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(kArenaShopType);
    return goods ? std::vector<std::shared_ptr<ShopGoodsBaseData>>(goods->begin(), goods->end())
                 : std::vector<std::shared_ptr<ShopGoodsBaseData>>();
}

const std::vector<PassLevelData>* ArenaBattlePassData::GetAllPassLevelData() const {
    return BattlePassManager::Instance().PassData().GetAllPassLevelDataByPassType(kArenaPassType);
}

const std::vector<SinglePassGearData>* ArenaBattlePassData::GetAllPassGearDataByPassType() const {
    return BattlePassManager::Instance().PassData().GetAllPassGearDataByPassType(kArenaPassType);
}

int ArenaBattlePassData::GetCurProgress() const {
    const SinglePassData* pass = ArenaPass();
    // The type's current level (GetCurLevelDataByType): the first one not yet reached.
    const PassLevelData* level = pass ? pass->GetCurLevelData() : nullptr;
    if (!level) return 0;
    const int progress = pass->GetCurProgress();
    // Turns the running total into progress within the level: at level 3, if level 2 gives 100, a
    // total of 130 becomes 30. Level 1 has no predecessor and asks for itself, and a total below
    // that mark is returned whole.
    const int before = pass->GetDiffProgress(level->Level() < 2 ? 1 : level->Level() - 1);
    return progress < before ? progress : progress - before;
}

int ArenaBattlePassData::GetNeedProgress() const {
    const SinglePassData* pass = ArenaPass();
    return pass ? pass->GetCurNeedConsumeCnt() : 0;
}

float ArenaBattlePassData::GetPassProgressPercent() const {
    const int need = GetNeedProgress();
    // Avoids dividing by zero. A missing pass also needs 0, and so reads as full.
    if (need == 0) return 1;
    return std::clamp(static_cast<float>(GetCurProgress()) / static_cast<float>(need), 0.f, 1.f);
}

const std::vector<ArenaRankTabData>& ArenaData::GetArenaRankTabData() {
    if (m_RankTabDataList.empty()) InitArenaRankTabData();
    return m_RankTabDataList;
}

void ArenaData::InitArenaRankTabData() {
    // Tabs follow the table's order and point at its rows, so the table must stay in place while
    // they are kept.
    for (const auto& row : Configs::ArenaRankingConfig()) m_RankTabDataList.push_back({row.ID, &row});
}

}  // namespace wk

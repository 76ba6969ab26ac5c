#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/task/task.h"
#include "modes/arena/arena_data.h"
#include "net/session/reply.h"

namespace wk {

/// The arena's season standing, duels, records, rewards, pass and shop, and its red dots.
class ArenaManager : public Singleton<ArenaManager> {
public:
    void Init();
    ArenaData& ArenaInfo() { return m_ArenaInfo; }

    Task<bool> ReqGetArenaDataAsync();
    /// The server picks the opponent; false when the reply lacks either side, as the versus screen would then show an
    /// empty card for the player's own.
    Task<bool> ReqArenaMatchEnemy();
    static Task<Reply<md::ArenaAttackEnemyRecordRsp>> ReqArenaAttackEnemyRecord(md::Paginate page);
    /// Signs the player up for the running season.
    static Task<bool> ReqEnterArena();

    /// Links and lights the arena's dots, on the first call only.
    void ReqArenaRefInfo();
    Task<> UpdateRedInfo();
    Task<> UpdateArenaEntranceRedInfo();
    void UpdateArenaBattlePassRedInfo() const;

    static std::string GetRankName(int rankId);
    static std::string GetRankIconUrl(int rankId);
    /// The title bar shows the arena's currencies.
    static void ChangeCostCurrency();

    int64_t EndTime = 0;
    int RankIndex = 0;
    int RankId = 0;
    bool IsOpenSrv = false;

private:
    /// The next account starts afresh, and its dots are linked and lit again.
    void Forget();

    ArenaData m_ArenaInfo;
    bool m_IsFirstEnter = true;
};

}  // namespace wk

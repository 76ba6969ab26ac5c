#pragma once

#include <string>
#include <vector>

#include "base/plunder/plunder_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_events.h"
#include "net/session/in_flight.h"
#include "proto/city/db_city_manage.pb.h"

namespace wk {

class PlunderSkillSettingSingleData;

// Plunder's events; kPlunderSelectSkillBuffIdListSucc is the guide's.
inline const Event<> kGetLootInfoSuccess{"GetLootInfoSuccess"};
inline const Event<> kReqMatchEnemySuccess{"ReqMatchEnemySuccess"};
inline const Event<> kGetRankBattleRecordSuccess{"GetRankBattleRecordSuccess"};
inline const Event<> kPlunderSelectMainSkillSucc{"PlunderSelectMainSkillSucc"};
inline const Event<> kPlunserSwitchSkillPlanMsg{"PlunserSwitchSkillPlanMsg"};

/// The lobby's one service for plunder: loot standing, matches, revenge, defence records and card loadouts.
class PlunderManager : public Singleton<PlunderManager> {
public:
    /// Records per page of a defence-record fetch, and the last page a fetch asks for.
    static constexpr int pageSize = 20;
    static constexpr int kMaxRecordPage = 5;

    void Init();
    /// The property `PlunderData`, named apart from its class.
    PlunderData& Data() { return m_PlunderData; }

    void GetLootInfo();
    /// False, sending nothing, while another match is on its way.
    Task<bool> ReqMatchEnemy(bool isReset);
    /// The enemy stored is the one on offer: no match is on its way, and none has failed since the last that came.
    bool MatchSettled() const { return !matches_.IsHeld() && !matchInDoubt_; }
    Task<bool> ReqGetRevengeEnemyInfo(std::string uid);
    /// Calls back with the success and the number of records in the page.
    void GetRankBattleRecord(int pageIndex, Delegate<bool, int> callback);
    /// Marks the records viewed; sends only while one is unviewed.
    void ViewRankBattleRecordReq(const std::vector<std::string>* roundIds = nullptr);

    // Card loadouts.
    Task<bool> ReqGetBattleSkillCardSetting();
    Task<bool> ReqSelectMainBaseSkill(int planIndex, int index, int baseSkillID);
    /// Sends nothing and answers false for an empty list.
    Task<bool> ReqSelectBattleSkillCard(std::vector<const PlunderSkillSettingSingleData*> list);
    Task<bool> ReqChangeSkillCardPage(int planIndex);
    static md::SkillCardSetting GetSkillCardSetting(const PlunderSkillSettingSingleData& setting);
    void AutoDelteAllBaseSkillConfig(int planIndex);

    /// The loadout once per login.
    void ReqPlunderInfoInLogin();
    /// Fetches the defence records from that page on; a new fetch supersedes a running one.
    void GetAllRankBattleRecord(int pageIndex);
    bool CheckHasRecordNoView();
    void updateRedDotDatas();
    void OnViewRankBattleRecordRsp();
    void OnNoticeRankBattleRecord(const md::NoticeRankBattleRecord& notice);

private:
    void RequestRecordPage(int fetch, int pageIndex, Delegate<bool, int> callback);
    void FetchRecordPage(int fetch, int pageIndex);
    /// A return to login: the next account starts with nothing of this one.
    void Forget();

    bool m_IsInit = false;
    PlunderData m_PlunderData;
    bool IsFirstReq = true;
    /// The pages of the running fetch; `fetchId_` tells its replies from a superseded one's.
    std::vector<md::RankBattleRecord> tempList;
    int fetchId_ = 0;
    InFlight<> matches_;
    /// A match was refused or its reply did not decode: the server may be offering another enemy than the one stored.
    bool matchInDoubt_ = false;
};

}  // namespace wk

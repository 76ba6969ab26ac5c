#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/lottery/lucky_turntable_data.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"

namespace wk {

class LuckyTurntableExchangeData;

/// The open list has been applied.
inline const Event<> kGetOpenLuckyListRspMsg{"GetOpenLuckyListRspMsg"};

/// The lobby entrance of a function whose turntables are shown together as tabs.
struct manyViewData {
    manyViewData(std::string redID, bool isLoop, bool isRed)
        : _redID(std::move(redID)), _isLoop(isLoop), _isRed(isRed) {}

    std::string _redID;
    /// Shown while any turntable of the function is open, with no end time.
    bool _isLoop = false;
    bool _isRed = true;
};

/// The turntables that the server offers now, by function and by turntable id, and the lookups of their rows.
class LuckyTurntableManager : public Singleton<LuckyTurntableManager> {
public:
    void Init();
    void initData();
    void ForceToGetOpenListData();
    /// Applies the open list to every function, or only to `needRefreshFuncID`; the callback runs in either case.
    void GetOpenLuckyList(Action callback = {}, bool allRefresh = true, EFuncType needRefreshFuncID = EFuncType::None);
    void ApplyOpenList(const md::GetOpenLuckyListRsp& reply, bool allRefresh, EFuncType needRefreshFuncID);
    void FiltrateNeedRefreshList(const md::GetOpenLuckyListRsp& reply, bool allRefresh, EFuncType needRefreshFuncID);
    void updateViewDataWithInfo(const md::OpenLuckyData& info);
    void ClearIDViewDataDic();
    void RemoveViewDataDic(EFuncType function);

    const OrderedMap<EFuncType, manyViewData>& GetNeedManyViewDic() const { return needManyViewDic; }
    bool IsManyViewFunction(EFuncType function) const { return needManyViewDic.contains(function); }
    LuckyTurntableDataPtr getViewDataByFuncType(EFuncType function) const;
    LuckyTurntableDataPtr getViewDataByTurntableID(int turntableId) const;
    LuckyTurntableDataPtr GetTurntableDataByTurntableId(int turntableId) const;
    LuckyTurntableDataPtr GetOpenManyViewDataByTurntableID(int turntableId) const;
    bool IsTurntableDataInOpenList(int turntableId) const { return turntableIDViewDataDic.contains(turntableId); }
    std::vector<LuckyTurntableDataPtr> GetOpenManyListByFunctionID(EFuncType function) const;
    int GetOpenListFirstIDByFunctionID(EFuncType function) const;
    int64_t GetOpenListRecentlyTime(EFuncType function) const;
    void setLuckyTurnableSelected(int turntableId);
    void SetManyListEntrance(EFuncType function) const;
    void SetManyListEntranceLoop(EFuncType function) const;
    void SetRed(EFuncType function) const;
    /// The entrance's dot goes out once its window has been seen, and stays out for the rest of the run.
    void ClearEntranceRed(EFuncType function);
    bool CheckHasDataByItemId(int itemId) const;

    /// The exchange shop's goods, made on first use and kept for the process.
    LuckyTurntableExchangeData& GetExchangeData();

    static std::vector<const TurntableRow*> getRewardCfgByTurntableID(int turntableId);
    static const TurntableRow* getDefaultRewardCfgByTurntableID(int turntableId);
    static std::map<int, const TurntableRow*> getRewardCfgDicByTurntableID(int turntableId);
    static std::vector<const TurntableRow*> getReplaceRewardByTurntableID(int turntableId, int NowMulti);

private:
    void Forget();
    static bool OffersGrandPrize(const LuckyTurntableData& data, int itemId);

    OrderedMap<EFuncType, manyViewData> needManyViewDic;
    OrderedMap<int, LuckyTurntableDataPtr> turntableIDViewDataDic;
    OrderedMap<EFuncType, LuckyTurntableDataPtr> functionTypeViewDataDic;
    std::map<int, LuckyTurntableDataPtr> turnTableDataDic;
    std::shared_ptr<LuckyTurntableExchangeData> m_ExchangeData;
};

}  // namespace wk

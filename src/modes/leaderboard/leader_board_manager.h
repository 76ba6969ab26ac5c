#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "modes/leaderboard/leader_board_data.h"
#include "net/session/in_flight.h"

namespace wk {

/// All pages of a board request are in; the argument is the type that the request chain was started with.
inline const Event<md::LB_TYPE> kGetLeaderBoardDataSuccess{"GetLeaderBoardDataSuccess"};

/// Every ranked list of the game: asks for pages of a board, keeps them in the board's data, and keeps the server's
/// list of open boards and the player's home region.
class LeaderBoardManager : public Singleton<LeaderBoardManager> {
public:
    static constexpr int pageSize = 20;
    static constexpr int kMaxPages = 5;

    void Init();
    void initData();

    /// Made on first request, and kept for the process.
    LeaderBoardPanelBaseData& getPanelData(md::LB_TYPE type);
    /// `T` is the class that the type gets.
    template <class T>
    T& getPanelData(md::LB_TYPE type) {
        return dynamic_cast<T&>(getPanelData(type));
    }
    /// The boards of the main window, by `Sort`.
    const std::vector<LeaderBoardPanelBaseData*>& getPanelList() const { return panelList; }
    const std::vector<md::LB_TYPE>& getOpenListData() const { return openList; }
    void setPanelIsSelected(md::LB_TYPE type);

    void GetLeaderBoardOpenList();
    void updateIconEffective() const;
    bool isEffective() const;
    bool hasPanelIsUnlock() const;
    bool isUnlockByType(md::LB_TYPE type) const;
    std::string getPanellockTip(md::LB_TYPE type) const;
    void clearAllPanelData();

    /// Pages from `pageIndex` on, until one is short or page 5 is in.
    void GetLeaderBoardData(md::LB_TYPE type, int rankID, int pageIndex, md::LB_REGION_TYPE region, std::string param,
                            md::LB_TIME_RANGE range);
    /// Pages from `pageIndex` on, until one is short or `maxPlayer` rows are in. Each chain counts its own rows, so
    /// chains under way at once do not move each other's cap.
    void GetLeaderBoardDataByOne(md::LB_TYPE type, int rankID, int pageIndex, md::LB_REGION_TYPE region,
                                 std::string param, int maxPlayer, md::LB_TIME_RANGE range);
    /// One page, stored in the board of the reply's own type: the rows it brought, or none when it failed or its board
    /// has since been asked for with another string parameter or region.
    Task<std::optional<int>> GetLeaderBoardDataReq(int pageIndex, md::LB_TYPE type, int rankID,
                                                   md::LB_REGION_TYPE region, std::string param,
                                                   md::LB_TIME_RANGE range);

    static std::vector<SelectRegionItemData> GetProvinceList();
    static std::vector<SelectRegionItemData> GetCityList(int provinceId);
    /// The four cities directly under the state, shown without a province.
    static bool IsSpecialCity(int regionId);
    void SendToSelectRoleRegion(int regionId);
    /// A choice of region is on its way: until it is answered, the lock it starts is not known here.
    bool IsSelectingRegion() const { return selectingRegion_.IsHeld(); }

private:
    /// Another account's boards and choices must not show.
    void Forget();
    Task<> RequestPages(md::LB_TYPE type, int rankID, int pageIndex, md::LB_REGION_TYPE region, std::string param,
                        md::LB_TIME_RANGE range, int maxPlayer);

    std::map<md::LB_TYPE, std::unique_ptr<LeaderBoardPanelBaseData>> panelDataDic;
    std::vector<LeaderBoardPanelBaseData*> panelList;
    std::vector<md::LB_TYPE> openList;
    /// What a board's request was asked for beyond its rank id, which the reply does not name.
    struct Scope {
        std::string param;
        md::LB_REGION_TYPE region = md::LB_REGION_TYPE_UNKNOWN;
        bool operator==(const Scope&) const = default;
    };
    /// The scope of each board's latest request. A page of an earlier request for another scope (another level, the
    /// whole country once the city is chosen) is matched against this and dropped.
    std::map<md::LB_TYPE, Scope> askedScopes;
    InFlight<> selectingRegion_;
};

}  // namespace wk

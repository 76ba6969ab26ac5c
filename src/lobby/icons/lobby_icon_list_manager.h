#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/ordered_map.h"
#include "lobby/player/func_type.h"

namespace wk::Configs {
struct FunctionItem;
}  // namespace wk::Configs

namespace wk {

inline const Event<EFuncType> kRefreshLobbyIconItem{"refreshLobbyIconItem"};
/// The countdown of an icon on screen has run out. The icon stays until its feature switches it off.
inline const Event<EFuncType> kLobbyIconTimeEnd{"lobbyIconTimeEnd"};

/// The `FunctionPosition` column.
enum class IconPlace { Left = 1, Right = 2, Folded = 3 };

/// One feature's icon in the lobby: its row of the `Function` table, its switch and its end time.
class LobbyIconDataCell {
public:
    explicit LobbyIconDataCell(const Configs::FunctionItem& row);

    int getFunctionID() const { return id_; }
    /// `None`, with an error, for an id that the game does not know.
    EFuncType getFuncType() const;
    const Configs::FunctionItem& Row() const;
    std::string getIconPath() const;
    const std::string& getName() const;
    int GetIconShowStyle() const;
    int getIconLocalType() const;
    int getPosIndex() const;
    /// Folded into the container window.
    bool IsContainsIcon() const { return getIconLocalType() == ToInt(IconPlace::Folded); }
    /// The effects' asset paths; none when the row names none.
    std::vector<std::string> GetIconEffects() const;
    bool getIsEffective() const { return isEffective; }
    /// Switches the icon on or off quietly; the manager's `setIsEffective` also tells the icons.
    void setIsEffective(bool status) { isEffective = status; }

    /// Negative once the end has passed, and without an end time. Kept in 64 bits: an end far ahead would wrap in 32.
    int64_t getLeftTime() const;
    bool isShowLeftTime() const { return getLeftTime() > 0; }
    std::string getLeftTimeStr() const;
    /// It is switched on, the channel allows it, and what it opens exists.
    bool isShow() const;
    /// Hidden wherever the channel takes no payments.
    bool isRelationPay() const;
    /// The channel's own condition for the function.
    bool extraIsMeet() const;

    /// The icon's red dot, as its feature registered it with `IconRedDots`; empty when it has none. A folded icon's
    /// counts towards the fold's.
    std::string getRedID() const;
    /// The dot that comes back every day; empty when the icon has none.
    std::string getOvernightRedID() const;
    bool isOvernightRedDot() const { return !getOvernightRedID().empty(); }

    bool isEffective = false;
    /// On the server's clock; 0 for no countdown. Set in place: the cell's own `setEndTime` was a plain store.
    int64_t endTime = 0;

private:
    int id_;
};

/// The lobby's icons. A feature sets its icon's end time and then its switch; an id without an icon is ignored.
class LobbyIconListManager : public Singleton<LobbyIconListManager> {
public:
    void Init();
    /// Back to the table's defaults. The cells are made anew, so keep function ids and not pointers.
    void ClearData();

    void setEndTime(EFuncType type, int64_t endTime);
    void setIsEffective(EFuncType type, bool status);

    LobbyIconDataCell* getIconData(int funID);
    /// The function ids of a side column in their order, whether shown or not; none for the folded place.
    std::vector<int> getIconList(IconPlace iconLocalType) const;
    /// The same for the folded icons.
    std::vector<int> GetContainerIconList() const { return IconsAt(IconPlace::Folded); }
    /// These have buttons of their own.
    static bool IsCheckInNotShowList(EFuncType type) {
        return type == EFuncType::Ranking || type == EFuncType::BlackMarket;
    }

private:
    /// A cell for each open row of an icon, with its red dots linked from the start.
    void initData();
    std::vector<int> IconsAt(IconPlace place) const;
    OrderedMap<int, LobbyIconDataCell> iconListDataDic;
};

}  // namespace wk

/*
 * Keeps the player's game-hall level data as a tree: the manager owns one QQBigShotData, that owns
 * a panel for a level, and a panel owns its privilege items. The tree is built from the config
 * tables first and then filled by server replies, so it can be drawn before a reply comes. A reply
 * sets the current level, then the panels work out their state from it, then the current level's
 * gifts take their tasks, and last the dots and the event go out. The raw pointers handed out
 * belong to this tree and end when Init or Forget replaces it.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/welfare/qq_hall_privilege_manager.h"
#include "config/enums/game_hall_level.h"
#include "core/event.h"
#include "core/item/prop_helper.h"
#include "core/singleton.h"
#include "proto/lobby/ctl_channelsystem.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk::Configs {
struct BigShotItem;
struct BigShotPrivilegedItem;
struct TaskListItem;
}  // namespace wk::Configs

namespace wk {

// How a panel's level stands to the player's own. With the player at Shot2, Shot1 is LoseEffect,
// Shot2 is Effect, and Shot3 and Shot4 are Lock. A player without a level ranks -1, below all
// four, so the four are Lock. None lasts until the first reply is applied.
enum class QQBigCurPanelTypeStatus { None = 0, Lock = 1, Effect = 2, LoseEffect = 3 };
// The numbers are those of the PrivilegedType column, which is cast straight to this enum, so
// reordering the names would change what a table row means.
enum class QQBigShotItemType { None = 0, Type1, Type2, Type3, Type4, Type5, Type6, Type7, Type8 };

/// A reply of the player's game-hall data has been applied.
inline const Event<> kGetQQBigShotInfoSuccess{"GetQQBigShotInfoSuccess"};

/// One privilege of a level.
class QQBigShotItemData {
public:
    // Keeps the address of the row and not a copy, so the table must outlive the item.
    explicit QQBigShotItemData(const Configs::BigShotPrivilegedItem& row);

    // Takes over the claim state alone for the buttons and the dot; the id used for a claim and
    // the rewards shown still come from the table rows.
    void updateWithInfo(const md::TaskData& task);
    /// Empty without a task row.
    const std::vector<PropData>& GetRewardList();
    bool HasCanGetReward() const { return taskStatus == QQHallPrivilegeTaskStatus::CanGetReward; }
    bool HasRedDot() const { return HasCanGetReward(); }
    bool IsAlreadyGet() const { return taskStatus == QQHallPrivilegeTaskStatus::AlreadyGet; }
    // Decides the item's whole handling: a gift gets claim buttons and a reward tip, another kind
    // gets a way to its page and a text tip.
    bool PreIsPropReward() const;

    int GetTaskID() const { return taskID; }
    QQBigShotItemType GetPrivilegedType() const;
    const std::string& GetPrivilegedIcon() const;
    const std::string& GetPrivilegedTitle() const;
    const std::string& GetPrivilegedSubtitle() const;
    const std::string& GetPrivilegedDesc() const;
    void SetBelongPanelStatus(QQBigCurPanelTypeStatus status) { belongPanelStatus = status; }
    QQBigCurPanelTypeStatus GetBelongPanelStatus() const { return belongPanelStatus; }
    QQHallPrivilegeTaskStatus GetTaskStatus() const { return taskStatus; }

private:
    int taskID = 0;
    const Configs::TaskListItem* cfg = nullptr;
    const Configs::BigShotPrivilegedItem* itemCfg;
    std::optional<md::TaskData> info;
    // Filled by the first GetRewardList call, which is why that getter is not const.
    std::vector<PropData> rewardList;
    QQHallPrivilegeTaskStatus taskStatus = QQHallPrivilegeTaskStatus::OnProgress;
    QQBigCurPanelTypeStatus belongPanelStatus = QQBigCurPanelTypeStatus::None;
};

/// One level: its privileges in the row's order.
class QQBigShotPanelData {
public:
    /// The levels from lowest to highest.
    static constexpr std::array LevelTypeSort{QQBigShotLevelType::Shot1, QQBigShotLevelType::Shot2,
                                              QQBigShotLevelType::Shot3, QQBigShotLevelType::Shot4};

    explicit QQBigShotPanelData(const Configs::BigShotItem& row);
    void InitListData();

    // Asks the manager for the current level instead of taking it as an argument, so curLevel must
    // be set before this is called. Without data the level counts as Lock.
    QQBigCurPanelTypeStatus GetPanelStatus() const;
    // The items keep a copy of the status, so this must run again whenever the current level
    // changes.
    void UpdateListStatus();
    void UpdateTaskDatasWithInfo(const md::GetQqGameUserDataRsp& info);
    std::string GetRedPointId() const;
    bool HasRedDot() const;
    void UpdateRedDot() const;

    const std::string& GetName() const;
    const std::string& GetShotIcon() const;
    int GetSortIndex() const;
    const std::vector<QQBigShotItemData*>& GetListData() const { return listData; }
    QQBigShotLevelType GetPanelType() const { return panelType; }
    void SetIsSelected(bool selected) { isSelected = selected; }
    bool GetIsSelected() const { return isSelected; }

private:
    QQBigShotLevelType panelType;
    // Owns the items and finds a repeated id. A map orders by id, so listData keeps the row's
    // order beside it.
    std::map<int, std::unique_ptr<QQBigShotItemData>> panelDataDic;
    std::vector<QQBigShotItemData*> listData;
    bool isSelected = false;
    const Configs::BigShotItem* cfg;
};

/// The player's game-hall level, score and level card, and the four levels built from the tables.
class QQBigShotData {
public:
    QQBigShotData();

    // Null changes nothing. The levels are stored before the panels are updated, because the
    // panels read the new level back through the manager.
    void updateWithInfo(const md::GetQqGameUserDataRsp* info);
    // Null for None and for a level the table has no row for.
    QQBigShotPanelData* GetPanelData(QQBigShotLevelType level) const;
    const std::vector<QQBigShotPanelData*>& GetPanelList() const { return panelList; }
    void SetPanelIsSelected(QQBigShotLevelType level);

    QQBigShotLevelType GetCurLevel() const { return curLevel; }
    int GetShotScore() const { return shotScore; }
    bool GetIsUsingCard() const { return isUsingCard; }
    std::string GetCurShotName() const;
    std::string GetCurShotScoreIcon() const;
    int64_t GetCardLeftTime() const;
    int64_t GetCardExpireTs() const { return CardExpireTs; }
    bool CardIsEffect() const { return GetCardLeftTime() > 0; }
    // Needs both: the flag comes from the last reply and can still be set after the card's time
    // has run out.
    bool ShouldShowUsingCardLeftTime() const { return isUsingCard && CardIsEffect(); }
    bool IsEffective() const;
    void UpdateRedDot() const;

private:
    std::map<QQBigShotLevelType, std::unique_ptr<QQBigShotPanelData>> panelDataDic;
    std::vector<QQBigShotPanelData*> panelList;
    QQBigShotLevelType curLevel = QQBigShotLevelType::None;
    int shotScore = 0;
    bool isUsingCard = false;
    QQBigShotLevelType realLevel = QQBigShotLevelType::None;
    int64_t CardExpireTs = 0;
};

/// The game hall's level privileges: the player's level data, the claims of its gifts, the dots and the lobby icon.
class QQBigShotManager : public Singleton<QQBigShotManager> {
public:
    QQBigShotManager();
    void Init();
    static bool IsOpen();
    void UpdateIconEffective() const;
    // Sends nothing off the game hall, before Init or while the function is locked. Listeners hear
    // the event after data and dots are up to date.
    void GetQqGameUserData();
    // A claim does not change the item here; the new state comes with the level data asked for
    // afterwards.
    void GetTaskRewardList(int64_t taskID);
    void UpdateRedDotDatas() const;
    /// Null off the game hall.
    QQBigShotData* GetData() { return data ? data.get() : nullptr; }

private:
    /// The next account starts with no level and no dots.
    void Forget();

    std::unique_ptr<QQBigShotData> data;
};

}  // namespace wk

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/plunder/season_data.h"
#include "core/port.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

class RankRewardItemData;

namespace ports {
/// The player's own score on an activity's board (type 6, by its rank id), for while the server's is still 0.
inline Port<std::optional<int64_t>(int rankId)> ActivityOwnScore;
}  // namespace ports

/// Where the parts of a ranked row sit in its template.
struct RankedRowPaths {
    std::string headItem, nameText, combatVal, levelInfo, levelText, timeText, designationImg, serverImg, serverText;
};

/// What every ranked row shows: avatar, coloured name, title, value column and server label.
class RankedRow {
protected:
    explicit RankedRow(RankedRowPaths paths) : paths_(std::move(paths)) {}
    ~RankedRow() = default;

    /// Everything but the place. `floorUnit` is the unit of tower boards (3 and 15).
    void FillRow(UIElement& cell, const LeaderBoardItemData& row, int rankId, const char* floorUnit = "层");
    /// The player: avatar, coloured name and title.
    void FillIdentity(UIElement& cell, const LeaderBoardItemData& row) const;
    void FillServerLabel(UIElement& cell, const LeaderBoardItemData* row, int show) const;
    /// Whether an activity board's own score is read from the activity while the server's is 0: the boards of the
    /// turtle match and of the fireworks.
    static bool CheckNeedDifferent(int rankId);

private:
    void FillValue(UIElement& cell, const LeaderBoardItemData& row, int rankId, const char* floorUnit) const;
    void FillTimeLine(UIElement& cell, const LeaderBoardItemData& row) const;

    RankedRowPaths paths_;
};

/// A row of any board's list, and the player's own row under it. Places past 100 read "100+".
class LeaderBoardItem : public ListItem, protected RankedRow {
public:
    LeaderBoardItem();
    /// A plain list entry: the ruins board (15) counts stages rather than floors.
    void SetItemData(const LeaderBoardItemData& row, int index);
    void SetItemData(const LeaderBoardItemData* row, int index, int rankId);
    void SetServerGroupId(int show) { FillServerLabel(*this, itemData ? &*itemData : nullptr, show); }

protected:
    /// The text of a place; lists with another cap override it.
    virtual std::string PlaceText(int place) const;

private:
    std::optional<LeaderBoardItemData> itemData;
};

/// One of the three podium places above a list; a placeholder shows that nobody holds it yet.
class TopRankItem : public UIResBase, private RankedRow {
public:
    TopRankItem();
    void updateData(const LeaderBoardItemData& row);
    void updateView();
    void SetServerGroupId(int show) {
        FillServerLabel(*this, itemData && !itemData->isNoInfo() ? &*itemData : nullptr, show);
    }

private:
    void OnInit() override { updateView(); }

    std::optional<LeaderBoardItemData> itemData;
};

/// One tier of a tiered board's tier list: a fight-value tier or a season tier.
class LeaderBoardSelectRankLevelItem : public ListItem {
public:
    void SetItemData(const RankRewardItemData& tier, int index);
    void SetItemDataForSeasonRank(const SeasonRankInfoItemData& tier, int index);
    void SetClickCallBack(std::function<void(int)> handler) { mClickHandler = std::move(handler); }
    void OnButtonClicked();

private:
    void OnInit() override;
    void Fill(const std::string& name, bool selected, bool own);

    /// A fight-value tier or, in the season board, a season tier.
    const RankRewardItemData* itemData = nullptr;
    std::optional<SeasonRankInfoItemData> itemData2;
    std::function<void(int)> mClickHandler;
};

/// A province or a city of the region picker.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SelectRegionItem : public ListItem {
public:
    void SetItemData(const SelectRegionItemData& region, int index);
    void ClickAction(std::function<void(const std::string&, int)> action) { clickAction = std::move(action); }
    bool HasClickAction() const { return static_cast<bool>(clickAction); }
    void SetSelected(bool selected) { SetActive("selectedImg", selected); }
    void OnClick();

private:
    void OnInit() override;

    std::optional<SelectRegionItemData> itemData;
    std::function<void(const std::string&, int)> clickAction;
};

}  // namespace wk

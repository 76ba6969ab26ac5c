#pragma once

#include "proto/commerce/ctl_battlepass.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One track's reward on one level: locked, claimable, reached but not bought, or claimed.
class PassCheckViewItemBtn : public UIResBase {
public:
    void SetData(int type, int gearId, int level);
    void OnClick();

private:
    // Its Init. There is no OnDestroy: the reward widget is a node of the cell and goes with it.
    void OnInit() override;
    void ShowState(bool locked, bool claimable, bool unbought, bool claimed);

    Child<PropItem> item{this, "rectPropRoot/PropItem"};
    int passType = 0;
    int passId = 0;
    int lv = 0;
};

/// A level of a pass-check ladder: a cell for each of the three tracks, a segment of the progress line and the label.
/// Its Init is the base's, which binds the three cells as children, and so is its OnDestroy: the cells go with the row.
class PassCheckViewItem : public ListItem {
public:
    void SetData(int type, int level);

private:
    Child<PassCheckViewItemBtn> btnFree{this, "Root/btnFree"};
    Child<PassCheckViewItemBtn> btnLv1{this, "Root/btnLv1"};
    Child<PassCheckViewItemBtn> btnLv2{this, "Root/btnLv2"};
    int lv = 0;
};

/// The ladder of one pass-check type, its paid tracks' unlock buttons and claim-all. The panels differ in their pass
/// and their header.
class PassCheckPanelBase : public UIPanel {
protected:
    explicit PassCheckPanelBase(int type) : passType(type) {}

public:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    /// The rows are nodes of the list and go with the panel; it stops its timer.
    void OnDestroy() override;
    void OnGetBattlePassDataRsp();
    void OnBattlePassDataRefresh();
    void RefreshUI();
    void RefreshList(bool scroll);
    void OnClickGetAllReward() const;

protected:
    /// Whether showing and hiding the panel leaves a warning of its listeners in the log.
    virtual bool LogsListeners() const { return false; }
    /// The header from the free track's record.
    virtual void RefreshHeader(const md::ClientBattlePassData& free) = 0;
    /// Whether the panel shows how long its period has left.
    virtual bool ShowsRestTime(const md::ClientBattlePassData& free) const = 0;
    /// Asks again when the period ends, and shows the whole days left.
    void RefreshRestTime(const md::ClientBattlePassData& free);
    /// The free track's and the two paid tracks' pass ids, from the pass type's row.
    void InitPassIds();
    /// The pass id of a track: 0 free, 1 and 2 paid.
    int GearOf(int track) const;

    const int passType;
    int basePassId = 0;
    int pay1PassId = 0;
    int pay2PassId = 0;
    int timerId = 0;

private:
    /// Keeps a row for each level shown (its itemsDic), filled by RefreshList (its ListViewUpdateFunc).
    CellList<PassCheckViewItem> mListView{this, "Win/ScrollView"};
    Child<CostItem> costLv1{this, "Win/rectLvBtns/btnLv1/CostItemLv1"};
    Child<CostItem> costLv2{this, "Win/rectLvBtns/btnLv2/CostItemLv2"};
};

/// The energy pass, with its bar towards the next level and the month's resets.
class PassCheckPanel : public PassCheckPanelBase {
public:
    PassCheckPanel() : PassCheckPanelBase(md::BATTLE_PASS_TYPE_ENERGY) {}

private:
    void OnLoadComplete() override;
    void RefreshHeader(const md::ClientBattlePassData& free) override;
    bool ShowsRestTime(const md::ClientBattlePassData&) const override { return true; }
    bool LogsListeners() const override { return true; }
    void OnClickReset() const;
};

/// The login, battle-level and player-level passes: a title, a tip and what has been reached.
class CountedPassCheckPanel : public PassCheckPanelBase {
protected:
    /// The login pass shows no remaining time: its days never run out.
    CountedPassCheckPanel(int type, const char* processFormat, bool showsRestTime)
        : PassCheckPanelBase(type), format_(processFormat), showsRestTime_(showsRestTime) {}

private:
    void RefreshHeader(const md::ClientBattlePassData& free) override;
    bool ShowsRestTime(const md::ClientBattlePassData& free) const override;

    const char* format_;
    const bool showsRestTime_;
};

class LoginPassCheckPanel : public CountedPassCheckPanel {
public:
    LoginPassCheckPanel();

private:
    bool LogsListeners() const override { return true; }
};

class PassLevelPassCheckPanel : public CountedPassCheckPanel {
public:
    PassLevelPassCheckPanel();
};

class PlayerLevelPassCheckPanel : public CountedPassCheckPanel {
public:
    PlayerLevelPassCheckPanel();
};

}  // namespace wk

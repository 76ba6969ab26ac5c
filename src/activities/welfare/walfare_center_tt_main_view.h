#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class WalfareCenterTTItemData;

/// One reward of a channel task, with the received mark once the task's reward is taken. Its Init is the base's.
class WalfareCenterTTItem : public ListItem {
public:
    void SetTaskID(int64_t id) { taskID = id; }
    void SetItemData(const std::vector<int32_t>& entry, int index);
    bool HasGetReward() const;

private:
    int64_t taskID = 0;
};

/// A panel of the welfare centre: the rewards of a pair of channel tasks and one button for both. Its OnInit is the
/// Init of `WalfareCenterTTPanel1` and `WalfareCenterTTPanel2`.
class WalfareCenterTTPanelBase : public UIResBase {
public:
    /// The texts of the panel's title and its three or four lines, by language id.
    struct Layout {
        int64_t taskID1;
        int64_t taskID2;
        int title;
        std::array<int, 4> lines;
        /// The picture's node and address.
        std::string_view picture;
        std::string_view pictureSprite;
        /// The two reward lists.
        std::string_view firstList;
        std::string_view secondList;
    };

    explicit WalfareCenterTTPanelBase(const Layout& layout);

    void InitView();
    void UpdateList();
    void UpdateBtns();
    void OnGetBtn();
    virtual void OnGotoBtn() {}
    void addEvent();
    void InitList();
    void OnGetTabItemByIndex(WalfareCenterTTItem& cell, const std::vector<int32_t>& entry) const;
    void OnGetTabItemByIndex2(WalfareCenterTTItem& cell, const std::vector<int32_t>& entry) const;
    void OnGetInfoSuccess();

protected:
    void OnInit() override;

private:
    const Layout& layout_;
    /// The first pair's records; one base serves both panels, so the first panel's `taskID` is `taskID1` here and
    /// the second panel's `panelData1` is `panelData`.
    WalfareCenterTTItemData* panelData = nullptr;
    WalfareCenterTTItemData* panelData2 = nullptr;
    CellList<WalfareCenterTTItem> listScroll;
    CellList<WalfareCenterTTItem> listScroll2;
};

/// The add-to-desktop pair, whose go button asks the host for a desktop shortcut.
class WalfareCenterTTPanel1 : public WalfareCenterTTPanelBase {
public:
    WalfareCenterTTPanel1();
    void OnGotoBtn() override;
};

/// The enter-from-the-sidebar pair. Its lines tell the way; its go button does nothing, and an entry counts when the
/// game is started from the host's sidebar.
class WalfareCenterTTPanel2 : public WalfareCenterTTPanelBase {
public:
    WalfareCenterTTPanel2();
};

/// The welfare centre of the host with a sidebar: two tabs, a panel each.
class WalfareCenterTTMainView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void InitView();
    void OnTabClick(int tab);
    void UpdateTabs(int tab);

private:
    /// On their roots, walfareCenterTTPanel1 and walfareCenterTTPanel2.
    Ref<WalfareCenterTTPanel1> panel1;
    Ref<WalfareCenterTTPanel2> panel2;
};

}  // namespace wk

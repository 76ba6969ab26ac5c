#pragma once

#include "activities/welfare/walfare_center_tt_main_view.h"

namespace wk {

/// The gift of one channel task: its rewards and one button to go to the host, claim, or show it spent. It is a
/// widget of its window (the window's `panel1`): its own node is its transform and gameObject, and the window's
/// resource component its resComp.
class WalfareGiftPanelBase : public UIResBase {
public:
    explicit WalfareGiftPanelBase(int64_t taskId);

    void UpdateBtns();
    void OnGetBtn();
    virtual void OnGotoBtn() = 0;
    void addEvent();
    void InitList();
    void OnGetTabItemByIndex(WalfareCenterTTItem& cell, const std::vector<int32_t>& entry) const;
    void OnGetInfoSuccess();

protected:
    void OnInit() override;

private:
    int64_t taskID1;
    WalfareCenterTTItemData* panelData1 = nullptr;
    /// The task's rewards (`listScroll`; on the share panel `listScroll1`).
    CellList<WalfareCenterTTItem> listScroll{this, "content/item4/itemContent/ListScroll2", "WalfareCenterTTItem"};
};

/// The desktop gift: the host makes the shortcut, and the panel asks the host until it is there.
class WalfareKSDesktopGiftPanel : public WalfareGiftPanelBase {
public:
    WalfareKSDesktopGiftPanel();
    void OnGotoBtn() override;
    void checkDesktop();
    void clearOverloadTimerOnUnAttach();

protected:
    void OnDestroy() override { clearOverloadTimerOnUnAttach(); }

private:
    static Task<> CheckOnce(Ref<WalfareKSDesktopGiftPanel> panel);

    int loopTimerId = -1;
    /// A check waits for the host; the next frame's firing is skipped until it answers.
    bool checking = false;
};

/// The share gift: the host shares, and the server's next list tells the rest.
class WalfareShareGiftPanel : public WalfareGiftPanelBase {
public:
    WalfareShareGiftPanel();
    void OnGotoBtn() override;
};

/// The window of one gift panel.
template <class Panel>
class WalfareGiftView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void InitView();

protected:
    int defaultPage = 1;
};

class WalfareKSDesktop : public WalfareGiftView<WalfareKSDesktopGiftPanel> {
    void OnHide() override;
};

class WalfareShare : public WalfareGiftView<WalfareShareGiftPanel> {};

}  // namespace wk

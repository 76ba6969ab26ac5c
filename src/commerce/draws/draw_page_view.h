#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

namespace Configs {
struct GachaItem;
}

/// What the gun and the recruit draw windows share: their pages from the shop's store, the shown page's last goods,
/// its time box that reloads once per expired end, the ticket and the unit price, the advert button with its count
/// and video, and the pity line.
class DrawPageView : public UIWindowBase {
public:
    void SetJumpParam(int page) { jumpParam = page; }
    int PageId() const { return pageId; }
    /// The draws left until the guaranteed prize, as the page's text; empty for a goods without a cycle.
    static std::string RemainText(int textKey, const md::ShopGoods& goods);

protected:
    /// The pages of the window's kind that the store holds goods of.
    virtual std::vector<const Configs::GachaItem*> StoredPages() const = 0;
    /// What a window reads of its page's row besides the texts.
    virtual void ReadPage(const Configs::GachaItem& /*row*/) {}

public:
    /// A jump from a table row names the page as text.
    void ReadJumpArgument(const Args& args);
    void UpdateListData();
    /// The page list, the page's row and its last goods; false while the store has no goods of the page.
    bool UpdateData();
    void RestartRestTimer();
    void RefreshRestTime();
    void LoadBg();
    const md::ShopPrice* FirstPrice() const;
    int UnitPrice() const;
    int PriceItem() const;
    int Tickets() const;
    /// White with today's views left while the goods has an advert price, else grey with "明日刷新".
    void UpdateAdBtn();
    Task<> RefreshAdFreeCount(int adId);
    void UpdateDesc();
    void OpenRates() const;
    /// Made on first use and kept for the window's life.
    PlayVideoParam getVideoParam();

protected:
    /// By `SortID`: the gun draw's gunDrawList, the recruit's recruitList.
    std::vector<const Configs::GachaItem*> pageList;
    int pageId = 0;
    int itemId = 0;
    int GuaranteeDescKey = 0;
    int desc3Key = 0;
    int jumpParam = 0;
    std::optional<md::ShopGoods> data;
    int timerId = 0;
    /// The expired end time that has been reloaded once already.
    int64_t reloadedEndTime = 0;
    int lastReqAdid = 0;
    std::optional<PlayVideoParam> curVideoParam;
};

}  // namespace wk

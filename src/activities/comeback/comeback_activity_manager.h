/*
 * Declares the singleton that owns the returning-player activity's data, and the four events that
 * announce its refreshed lists. The window reads the panels through Data(), sends its requests
 * through the methods here and redraws when the matching event fires, so the server's replies
 * never pass through the window itself.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "activities/comeback/comeback_activity_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/tasks/task_info.h"

namespace wk {

// This event and the task one fire only once a reply has been stored; a failed request fires
// neither.
inline const Event<> kGetComebackSignInfoSuccess{"GetComebackSignInfoSuccess"};
inline const Event<> kGetComebackTaskInfoSuccess{"GetComebackTaskInfoSuccess"};
inline const Event<> kGetComebackShopInfoSuccess{"GetComebackShopInfoSuccess"};
inline const Event<> kGetComebackPreferentialInfoSuccess{"GetComebackPreferentialInfoSuccess"};

/// The returning-player activity: its state from the server, its lobby icon, and every request of its window.
class ComebackActivityManager : public Singleton<ComebackActivityManager> {
public:
    using Done = std::function<void(bool)>;
    using GoodsHandler = std::function<void(const google::protobuf::RepeatedPtrField<md::ShopGoods>*)>;

    void Init();
    ComebackActivityData& Data() { return data; }

    void GetComeBackData();
    void GetAllInfo();
    void GetLoginSignInfo() { GetUserSignList(); }
    void GetUserSignList(Done callback = {});
    Task<> UserSign(int signDay);
    void GetTaskInfo();
    void GetActivityTask(int activityID, Done callback = {});
    Task<> GetTaskRewardList(TaskIds taskIDList);
    void GetShopInfo();
    void GetPreferentialInfo();
    // The handler gets null for a failed or empty reply. Otherwise the list belongs to the reply,
    // so the handler must copy whatever it keeps.
    void GetShopGoodsList(int pageIdx, GoodsHandler handler);
    void UserShopping(int id, md::SHOP_BUY_TYPE buyType, int count);
    void TryUpdatePanleDataWithGoodsID(int goodsID);
    void UpdateIconEffective();
    void OnIconTimeEnd(EFuncType type);
    void UpdateRedDotDatas() { data.UpdateRedDot(); }

    void initData();

private:
    void Forget();
    void GetGoodsInfo(ComebackActivityPanelType type, const Event<>& refreshed);

    ComebackActivityData data;
};

}  // namespace wk

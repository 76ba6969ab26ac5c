#pragma once

#include <utility>
#include <vector>

#include "base/skill_cards/skill_preparation_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_events.h"
#include "net/session/in_flight.h"
#include "proto/common/db_reward.pb.h"

namespace wk {

// The factory's events.
inline const Event<> kClickSelectNavigationItem{"ClickSelectNavigationItem"};
/// The queue changed after an order or a cancel.
inline const Event<> kRefreshCardLineSucc{"RefreshCardLineSucc"};
/// The whole factory was fetched again, or the fetch failed and the views redraw what they hold.
inline const Event<> kRefreshProducePanel{"RefreshProducePanel"};

/// Owns the factory's record and sends its requests. A failed request changes nothing and fires nothing.
class SkillPreparationManager : public Singleton<SkillPreparationManager> {
public:
    void OnInit();

    SkillPreparationData& GetData() { return m_preData; }
    int GetNowSelectId() const { return nowNavigationID; }
    void SetNowSelectId(int baseSkillId);
    const std::vector<SkillLinePtr>& GetLineDataList() const { return m_preData.GetLineDataList(); }
    const std::vector<SkillTabPtr>& GetBottomNavigationDataList() const {
        return m_preData.GetBottomNavigationDataList();
    }
    /// The factory's position on the home-base map; 0 when it has none, and then nothing is sent.
    static int GetBuildPosId();

    Task<bool> SendToGetBuildSKillCardData();
    Task<bool> SendToPutSkillCardListInProductQueue(SkillCardOrder order);
    void PutSkillInQueue(int cardId, int count);
    Task<bool> SendToCancelSkillCardInProductQueue(int index, bool isAll, int count);
    void RemoveSkillInQueue(int index, int count);
    void ClearSkillInQueue();
    /// With `isCheckCost` the server only prices the completion, and the price goes to `onPrice`.
    Task<bool> SendToQuickUpgradeProductSkillCard(bool isCheckCost, Delegate<md::Reward> onPrice, bool fromGuide);
    void CompletedLine(bool isCheckCost, Delegate<md::Reward> onPrice, bool fromGuide);
    /// Fetches everything, then fires `kRefreshProducePanel` whatever the result.
    Task<> RestartAllData();

private:
    /// A return to login: the next account starts with no stock and no queue.
    void Forget();

    /// The base skill whose tab is selected; it stays for the life of the process.
    int nowNavigationID = 101;
    SkillPreparationData m_preData;
    /// A cancel or the finish of the queue on its way: a second one, or the finish's price, would be judged by the
    /// queue as it was, and find it empty.
    InFlight<> queueChanges_;
};

}  // namespace wk

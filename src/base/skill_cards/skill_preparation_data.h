#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/home_base/home_base_build_data.h"
#include "config/enums/base_build_type.h"
#include "core/item/prop_data.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "proto/city/db_city_manage.pb.h"

namespace wk::Configs {
struct BattleSkillBuffItem;
struct SkillBaseItem;
}  // namespace wk::Configs

namespace wk {

class HomeBaseBuildMapItemData;

/// The building of the skill-card factory.
inline constexpr int kSkillCardFactoryBuildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory);
/// The main base, whose level opens loadout slots.
inline constexpr int kMainBaseBuildId = ToId(BaseBuildTypeEnum::Base);

/// One card of the factory's catalogue.
class SkillPreparationCardItemData {
public:
    explicit SkillPreparationCardItemData(const Configs::BattleSkillBuffItem& row) : cfg(&row) {}

    void UpdateInfo(const Configs::BattleSkillBuffItem& row) { cfg = &row; }
    const Configs::BattleSkillBuffItem& Cfg() const { return *cfg; }
    int GetID() const;
    std::string GetTitle() const;
    std::string GetDesc() const;
    int GetDepense() const;
    std::string GetCardIconPath() const;
    /// Cards of this kind in store.
    int GetNowInventoryNum() const;
    /// What still locks the card, a line per unmet requirement; empty when it is unlocked.
    std::string GetUnlockText() const;
    bool IsUnlock() const { return GetUnlockText().empty(); }

private:
    const Configs::BattleSkillBuffItem* cfg;
};

using SkillCardPtr = std::shared_ptr<SkillPreparationCardItemData>;

/// One line of the production queue, or the marker where new orders join it.
class SkillPreparationLineItemData {
public:
    /// The marker.
    SkillPreparationLineItemData() : m_isAdd(true) {}
    explicit SkillPreparationLineItemData(const md::SkillCardInProductData& line) { UpdateItemData(line); }

    void UpdateItemData(const md::SkillCardInProductData& line);
    /// The card id; a line whose card has no row keeps the id it came with.
    int GetID() const { return m_id; }
    int GetCount() const { return m_count; }
    int GetCost() const;
    std::string GetTitle() const;
    std::string GetIconPath() const;
    bool isAdd() const { return m_isAdd; }
    void SetIsAdd(bool add) { m_isAdd = add; }
    int GetProductCycleInterval() const;
    /// The part of the head card's time still to run, 0 to 1, by the factory's `endTime`.
    float GetProductPassTimeRate() const;

private:
    int m_id = 0;
    int m_count = 0;
    const Configs::BattleSkillBuffItem* m_cfg = nullptr;
    bool m_isAdd = false;
};

using SkillLinePtr = std::shared_ptr<SkillPreparationLineItemData>;

/// One base-skill tab of the factory window.
class SkillPreparationNavigationItemData {
public:
    explicit SkillPreparationNavigationItemData(const Configs::SkillBaseItem& row) : cfg(&row) {}

    void UpdateInfo(const Configs::SkillBaseItem& row) { cfg = &row; }
    int GetID() const;
    std::string GetTitle() const;
    std::string GetIconPath() const;
    bool GetIsSelect() const;

private:
    const Configs::SkillBaseItem* cfg;
};

using SkillTabPtr = std::shared_ptr<SkillPreparationNavigationItemData>;

/// (card id, count) pairs of one order.
using SkillCardOrder = std::vector<std::pair<int, int>>;

/// The client's copy of the factory: catalogue and tabs from the tables; stock, queue and capacities from the server.
class SkillPreparationData {
public:
    SkillPreparationData();

    void InitData();
    void InitBottomNavigationDataList();
    void InitCardDataDic();

    const std::vector<SkillLinePtr>& GetLineDataList() const { return LineDataList; }
    /// Whether the queue holds a line of cards, beside the add cell that ends it.
    bool HasQueuedCards() const;
    /// Copies of the card in the queue, all lines together.
    int QueuedCount(int cardId) const;
    /// The head card's time is out and the store has room for it, so the server may have made it already.
    bool IsHeadDue() const;
    /// The queue's one card left is made within `seconds`, so that a finish reaching the server then finds it empty.
    bool IsLastCardDueWithin(int64_t seconds) const;
    /// The lines of the order, in order, that the free production capacity takes; a line that does not fit is left out.
    SkillCardOrder FitFreeCapacity(const SkillCardOrder& order) const;
    const std::vector<SkillTabPtr>& GetBottomNavigationDataList() const { return BottomNavigationDataList; }

    void UpdateInfoWithSrv(const md::GetBuildSkillCardDataRsp& reply);
    void UpdateInfoWithQueue(const google::protobuf::RepeatedPtrField<md::SkillCardInProductData>& queue);
    void UpdateQueueCapNum();
    void UpdateLastSpecialItem();
    void ClearQueue();
    void UpdateQueueTime(int64_t time) { endTime = time; }

    int getCardDataByID(int cardId) const;
    int GetCardDataAllNum() const;
    /// The base skill's cards by card id; none when it has no card.
    std::optional<std::vector<SkillCardPtr>> GetSkillPreparationCardListByBaseSkillIdSort(int baseSkillId) const;
    /// The catalogue's cards that are in store, by card id.
    std::vector<SkillCardPtr> GetStockedCards() const;
    std::string GetCurrentCaps() const;
    std::string GetStorageCaps() const;
    int GetRemainCap() const { return maxProduceCap - currentProduceCap; }
    int64_t GetRemainTime() const;
    int64_t GetEndTime() const { return endTime; }
    bool IsOverTime() const { return GetRemainTime() < 1; }
    int CurrentProduceCap() const { return currentProduceCap; }
    int MaxProduceCap() const { return maxProduceCap; }

    // The factory's building, as the home base's map holds it. Without a factory on the map they answer as level 0.
    /// The factory's map item (`m_BuildData`).
    HomeBaseBuildMapItemData* GetBuildData() const;
    int BuildingId() const;
    int Level() const;
    int64_t GetUpgradeEndTime() const;
    std::string GetBuildingImg() const;
    /// The time of the upgrade to that level; -1 without a factory.
    int GetUpgradeTimeConsume(int level) const;
    bool IsAccelerating() const;
    bool IsHasUnlock() const;
    std::string GetLockStr() const;
    int GetLockBuildID() const;
    bool IsTopLevel() const;
    int GetProduceCapacity(int level) const;
    int GetSaveCapacity(int level) const;
    std::optional<std::vector<PropData>> GetConsumePropList(int level) const;

    /// Forgets the account's stock and queue; the catalogue stays.
    void ForgetServerState();

private:
    std::vector<SkillLinePtr> LineDataList;
    std::vector<SkillTabPtr> BottomNavigationDataList;
    std::map<int, std::vector<SkillCardPtr>> CardDataDic;
    int currentProduceCap = 0;
    int maxProduceCap = 0;
    int currentStorageCap = 0;
    int maxStorageCap = 0;
    int64_t endTime = 0;
    std::map<int, md::SkillCardData> cardDataInfoDic;
    /// The factory's capacities by level; the map item holds the building's production kind.
    HomeBaseZombieProctionFacilityBuildData capacityKind{kSkillCardFactoryBuildId};
};

}  // namespace wk

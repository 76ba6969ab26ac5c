/*
 * Turns server records and config rows into the state that the base's windows read. Records enter
 * through the Update methods of the panel data, which makes one item per position and hands
 * production records on to it. Items work out status, costs and texts from their record and their
 * building's kind at each call, so these need no refresh. A position's building record must arrive
 * before its production record, which is dropped otherwise. A position's kind is made once and
 * kept, while its record is replaced by each update.
 */
#include "base/home_base/home_base_map_data.h"

#include <algorithm>

#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/building_area.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

constexpr int kUpgradeLockText = 10033;
constexpr int kBuildJobTitle = 39015;
constexpr int kWaveJobTitle = 39016;

std::string Text(int key, const std::vector<std::string>& args = {}) {
    return LanguageManager::Instance().GetText(key, args);
}

}  // namespace

// None has no entry, so look grades up with find: at() would throw for it. The map is built on the
// first call and lives until exit, so the reference may be kept.
const std::map<ZombieTestSubjectType, std::string>& HomeBaseEnum::ZombiesTitleDic() {
    static const std::map<ZombieTestSubjectType, std::string> titles{{ZombieTestSubjectType::Soldier, "小兵"},
                                                                     {ZombieTestSubjectType::Elite, "精英"},
                                                                     {ZombieTestSubjectType::Leader, "首领"}};
    return titles;
}

// Covers the same three grades as the titles, so a new grade needs an entry in both maps. The
// number in a file name is not the grade: Leader is 3 but uses frame 06.
const std::map<ZombieTestSubjectType, std::string>& HomeBaseEnum::ZombiesBgDic() {
    static const std::map<ZombieTestSubjectType, std::string> frames{
        {ZombieTestSubjectType::Soldier, "Assets/GameAssets/UI/Texture/Role/juese_daojukuang03_img.png"},
        {ZombieTestSubjectType::Elite, "Assets/GameAssets/UI/Texture/Role/juese_daojukuang04_img.png"},
        {ZombieTestSubjectType::Leader, "Assets/GameAssets/UI/Texture/Role/juese_daojukuang06_img.png"}};
    return frames;
}

// --- Production ---
// The production record is kept as a copy, as the map item's record is: a reply lives only as long as its handler.

const HomeBaseProductBuildingBuildData* HomeBaseBuildProductItemData::ProductKind() const {
    // The cast gives null both when there is no kind and when the kind is not a producing one, so
    // callers need a single test.
    return dynamic_cast<const HomeBaseProductBuildingBuildData*>(mapItemData.GetBuildData());
}

bool HomeBaseBuildProductItemData::HasReward() const {
    // Only the first entry decides: a list that starts with quantity 0 counts as nothing ready,
    // whatever follows it.
    return sevrInfo && !sevrInfo->productrewardlist().empty() && sevrInfo->productrewardlist(0).quantity() > 0;
}

std::optional<std::vector<PropData>> HomeBaseBuildProductItemData::GetReward() const {
    // No value means that no record has arrived, which differs from a record whose list is empty.
    if (!sevrInfo) return std::nullopt;
    return PropHelper::getPropDataByRewardList(sevrInfo->productrewardlist());
}

std::optional<PropData> HomeBaseBuildProductItemData::GetItemProductProp() const {
    // The product comes from the config row of the current level, not from the reward list, so it
    // is known even while nothing is ready.
    const auto* kind = ProductKind();
    if (!kind) return std::nullopt;
    const auto* row = kind->GetLevelCfg(mapItemData.GetLevel());
    // A level missing from the table produces nothing rather than reading a row that is not there.
    return row ? PropHelper::getPropDataByID(row->ItemProduct, 0, 0) : std::nullopt;
}

int HomeBaseBuildProductItemData::GetProductCycleInterval() const {
    const auto* kind = ProductKind();
    // The fallback of 1 keeps the interval usable as a divisor for a building that does not
    // produce.
    return kind ? kind->GetProductCycleTime(mapItemData.GetLevel()) : 1;
}

int HomeBaseBuildProductItemData::GetCapacity() const {
    const auto* kind = ProductKind();
    return kind ? kind->GetCapacity(mapItemData.GetLevel()) : 1;
}

// In 64 bits, so that a start time near the 32-bit limit cannot wrap the count into a large positive wait.
int64_t HomeBaseBuildProductItemData::GetProductLeftTime() const {
    // The start is widened before the interval is added. A start of 1000 with a cycle of 600 ends
    // at 1600, and the wait is measured to that.
    const int64_t start = sevrInfo ? sevrInfo->startproducttime() : 0;
    return ServerManager::TimeLeft(start + GetProductCycleInterval());
}

float HomeBaseBuildProductItemData::GetProductPassTimeRate() const {
    const int interval = GetProductCycleInterval();
    if (interval == 0) return 1;  // a level row without a cycle would divide by zero
    const int64_t start = sevrInfo ? sevrInfo->startproducttime() : 0;
    // The subtraction is done in whole numbers before the cast, because a float cannot hold
    // present-day Unix seconds exactly. Start 1000, interval 600 and time 1300 give 0.5; the clamp
    // holds an overdue cycle at 1 and a start ahead of the clock at 0.
    const float rate = static_cast<float>(ServerManager::ServerTime() - start) / static_cast<float>(interval);
    return std::clamp(rate, 0.0f, 1.0f);
}

bool HomeBaseBuildProductItemData::GetIsTopCapacity() const {
    // HasReward comes first because it proves that entry 0 exists. It also means that a capacity
    // of 0 does not read as full while nothing is ready.
    return HasReward() && sevrInfo->productrewardlist(0).quantity() >= GetCapacity();
}

// --- A position ---

void HomeBaseBuildMapItemData::UpdateWithInfo(const md::BuildData& record) {
    buildDataInfo = record;
    buildPosID = record.buildposition();
    // Only a positive id picks a kind, so a plot that has never been built on stays without one.
    if (record.buildid() > 0) SetBuildID(record.buildid());
}

void HomeBaseBuildMapItemData::SetBuildID(int buildId) {
    // Each later record with an id ends here, so the kind is not rebuilt and pointers from
    // GetBuildData stay valid. The test is on the kind, not the id: if the factory made none, the
    // next record tries again.
    if (buildData) return;
    buildID = buildId;
    buildData = HomeBaseBuildDataFactory::GetBuildData(buildId);
}

int64_t HomeBaseBuildMapItemData::GetBuildHandleEndTime() const {
    return buildDataInfo ? buildDataInfo->buildendtime() : 0;
}

int64_t HomeBaseBuildMapItemData::GetBuildHandleLeftTime() const {
    // Goes negative once the end has passed: an end of 1600 at time 1700 gives -100. Without a
    // record the end is 0, so the result is negative then too.
    return GetBuildHandleEndTime() - ServerManager::ServerTime();
}

// Worked out afresh at each call, since the split between CanUpgrade and CannotUpgrade depends on
// what the player owns and can change without a new record.
BaseBuildStatus HomeBaseBuildMapItemData::GetBuildStatus() const {
    if (!buildDataInfo) return BaseBuildStatus::None;
    switch (buildDataInfo->buildstate()) {
        case md::CITY_BUILD_STATE_BUILDING: return BaseBuildStatus::BuildIng;
        case md::CITY_BUILD_STATE_BUILD:
            return IsCanUpgrade() ? BaseBuildStatus::CanUpgrade : BaseBuildStatus::CannotUpgrade;
        case md::CITY_BUILD_STATE_DAMAGE: return BaseBuildStatus::Damage;
        case md::CITY_BUILD_STATE_REPAIRING: return BaseBuildStatus::FixIng;
        case md::CITY_BUILD_STATE_UPGRADING: return BaseBuildStatus::UpgradeIng;
        // A state not listed above reads as None, the same as no record, so GetCanBuildPosId takes
        // such a position for an empty one.
        default: return BaseBuildStatus::None;
    }
}

bool HomeBaseBuildMapItemData::IsCanUpgrade() const {
    // Needs a level left in the table, the server's consent and the full price in hand.
    // UpgradeHasUnlock leaves out the price, which lets a caller tell a locked upgrade from one
    // that is only too expensive.
    return !IsTopLevel() && buildDataInfo && buildDataInfo->canupgrade() && UpgradePropIsEnough();
}

bool HomeBaseBuildMapItemData::IsBuilt() const {
    // Tests the record's state directly because that one state maps to two statuses, CanUpgrade
    // and CannotUpgrade. A building being upgraded does not pass.
    return buildDataInfo && buildDataInfo->buildstate() == md::CITY_BUILD_STATE_BUILD;
}

bool HomeBaseBuildMapItemData::UpgradeHasUnlock() const {
    // A building at its top level passes whatever the server's flag says, so it is not mistaken
    // for a locked one.
    return IsTopLevel() || (buildDataInfo && buildDataInfo->canupgrade());
}

bool HomeBaseBuildMapItemData::IsTopLevel() const {
    // A building without a kind has nothing to upgrade to.
    return GetLevel() > 0 && (!buildData || buildData->IsTopLevel(NextLevel()));
}

bool HomeBaseBuildMapItemData::IsCanAccelerate() const {
    const auto status = GetBuildStatus();
    return status == BaseBuildStatus::FixIng || status == BaseBuildStatus::BuildIng ||
           status == BaseBuildStatus::UpgradeIng;
}

// Without a record the level is 0, which makes NextLevel 1, the same level that an offer uses for
// its price and time.
int HomeBaseBuildMapItemData::GetLevel() const { return buildDataInfo ? buildDataInfo->buildlevel() : 0; }
std::string HomeBaseBuildMapItemData::GetLevelStr() const { return Format("Lv{0}", GetLevel()); }
std::string HomeBaseBuildMapItemData::GetNextLevelStr() const { return Format("Lv{0}", NextLevel()); }

// A building id the factory makes no kind for has no cost, time, picture or texts: each reads as none or empty.
std::optional<std::vector<PropData>> HomeBaseBuildMapItemData::GetUpgradeConsume() const {
    return buildData ? buildData->GetUpgradeConsume(NextLevel()) : std::nullopt;
}

bool HomeBaseBuildMapItemData::UpgradePropIsEnough() const {
    const auto costs = GetUpgradeConsume();
    // No cost list means nothing to pay, so the check passes; an empty list passes as well,
    // because all_of is true over no elements.
    if (!costs) return true;
    const auto& player = LobbyPlayerDataManager::Instance();
    return std::ranges::all_of(*costs,
                               [&](const PropData& cost) { return player.CheckIsEnough(cost.propID, cost.count); });
}

int HomeBaseBuildMapItemData::GetUpgradeTimeConsume() const {
    return buildData ? buildData->GetUpgradeTimeConsume(NextLevel()) : 0;
}

// Picture, effect path and plain effect texts use the current level, while cost, time and lock
// conditions use the next one.
std::string HomeBaseBuildMapItemData::GetBuildImgPath() const {
    return buildData ? buildData->GetBuildImgPath(GetLevel()) : std::string();
}

std::string HomeBaseBuildMapItemData::GetBuildingFxPath() const {
    return buildData ? buildData->GetBuildingFxPath(GetLevel()) : std::string();
}

std::string HomeBaseBuildMapItemData::GetBuildingInfo() const {
    return buildData ? buildData->GetBuildingInfo() : std::string();
}

std::string HomeBaseBuildMapItemData::GetEffectDes1() const {
    return buildData ? buildData->GetEffectDes1(GetLevel()) : std::string();
}

std::string HomeBaseBuildMapItemData::GetEffectDes2() const {
    return buildData ? buildData->GetEffectDes2(GetLevel()) : std::string();
}

// Together with GetEffectDes1 this gives both sides of a comparison: at level 3 the two read
// levels 3 and 4.
std::string HomeBaseBuildMapItemData::GetNextEffectDes1() const {
    return buildData ? buildData->GetEffectDes1(NextLevel()) : std::string();
}

std::string HomeBaseBuildMapItemData::GetNextEffectDes2() const {
    return buildData ? buildData->GetEffectDes2(NextLevel()) : std::string();
}

std::string HomeBaseBuildMapItemData::GetUpgradeLockTip() const {
    const Conditions* conditions = buildData ? buildData->GetUpgradeUnlockCondition(NextLevel()) : nullptr;
    if (!conditions || conditions->empty()) return {};
    // A pair short of its level or building reads as 0 here and as -1 in `GetUpgradeLockBuildID`.
    const auto& first = (*conditions)[0];
    // Only the first condition is shown. A pair of 12 and 5 puts the name of building 12 and the
    // text "5" into the message.
    return Text(kUpgradeLockText,
                {MainHomeBasePanelManager::GetBuildName(first.ValueOr(0, 0)), ToText(first.ValueOr(1, 0))});
}

int HomeBaseBuildMapItemData::GetUpgradeLockBuildID() const {
    const Conditions* conditions = buildData ? buildData->GetUpgradeUnlockCondition(NextLevel()) : nullptr;
    // Here -1 stands for no building to point to, so callers must test for it before using the
    // result as an id.
    if (!conditions || conditions->empty()) return -1;
    return (*conditions)[0].ValueOr(0, -1);
}

std::string HomeBaseBuildMapItemData::GetName() const { return buildData ? buildData->GetName() : std::string(); }

void HomeBaseBuildMapItemData::UpdateProductItemData(const md::CurrentProductData& record) {
    // The production data keeps a reference to this item and a copy of its position, so the item
    // must not move and its own record must come first. Its mere existence is what IsCanProduct
    // reports, and it is never dropped again.
    if (!productItemData) productItemData = std::make_unique<HomeBaseBuildProductItemData>(buildPosID, *this);
    productItemData->UpdateWithInfo(record);
}

std::optional<std::vector<PropData>> HomeBaseBuildMapItemData::GetProductReward() const {
    return productItemData ? productItemData->GetReward() : std::nullopt;
}

// --- A job ---

void HomeBaseHandleQueueItemData::UpdateWithInfo(const md::QuickBuildInfo& record) {
    sevrInfo = record;
    handleType = record.speedtype();
    endTime = record.endtime();
}

// Drops below 0 when the job is past its end but still in the list.
int64_t HomeBaseHandleQueueItemData::GetLeftTime() const { return endTime - ServerManager::ServerTime(); }

std::string HomeBaseHandleQueueItemData::GetLeftTimeStr() const {
    return TimeUtils::FormatSecondToHHMMSS(GetLeftTime());
}

// A job whose record carries fewer parameters than its title names reads the missing ones as 0.
int HomeBaseHandleQueueItemData::Param(int index) const {
    // The index must not be negative, as only the upper end is checked.
    return sevrInfo && index < sevrInfo->params_size() ? sevrInfo->params(index) : 0;
}

std::string HomeBaseHandleQueueItemData::GetTitle() const {
    switch (handleType) {
        // Which parameter matters depends on the kind of job. A construction job with parameters 7
        // and 12 is titled after building 12, a monster job takes its monster from the first
        // entry, and a wave job prints the second as a number.
        case md::SPEED_TYPE_BUILD: return Text(kBuildJobTitle, {MainHomeBasePanelManager::GetBuildName(Param(1))});
        case md::SPEED_TYPE_RAISING_MONSTER:
            return Text(kBuildJobTitle, {MainHomeBasePanelManager::GetMonsterName(Param(0))});
        case md::SPEED_TYPE_WAVE_UPGRADE: return Text(kWaveJobTitle, {ToText(Param(1))});
        // The other kinds have no title text (key 0 names none).
        default: return {};
    }
}

std::optional<std::vector<int>> HomeBaseHandleQueueItemData::GetExtraParam() const {
    // Separates a job without a record, which has no value, from one whose parameter list is
    // empty.
    if (!sevrInfo) return std::nullopt;
    return std::vector<int>(sevrInfo->params().begin(), sevrInfo->params().end());
}

// --- Buildings on offer ---

// The offer keeps a copy of its record: the tabs outlive the reply that brought them.
HomeBaseCanBuildListItemData::HomeBaseCanBuildListItemData(const md::CanBuildData& record)
    : buildID(record.buildid()), info(record) {
    // Its SetBuildID: the kind is made once, as for a map item, and never replaced.
    if (buildID > 0) buildData = HomeBaseBuildDataFactory::GetBuildData(buildID);
}

bool HomeBaseCanBuildListItemData::IsUnlockForBattleLevel() const {
    // Battle progress is one gate and the server's IsUnlock flag the other; SortList treats an
    // offer as open only when both pass. Without a kind this gate stays shut.
    return buildData && buildData->IsUnlockForBattleLevel(buildData->IsUnlockBranchType());
}

std::string HomeBaseCanBuildListItemData::IsLockForBattleLevelTip() const {
    // Asks with the same branch type as the check above, so the tip speaks of the gate that was
    // tested.
    return buildData ? buildData->IsLockForBattleLevelTip(buildData->IsUnlockBranchType()) : std::string();
}

// An offer whose building has no kind data names nothing and costs nothing.
std::string HomeBaseCanBuildListItemData::CanBuildDesc() const {
    return Format("{0}/{1}", info.curnum(), info.totalnum());
}

std::string HomeBaseCanBuildListItemData::GetName() const { return buildData ? buildData->GetName() : std::string(); }
std::string HomeBaseCanBuildListItemData::GetDesc() const {
    return buildData ? buildData->GetBuildingInfo() : std::string();
}

std::string HomeBaseCanBuildListItemData::GetLockTip() const {
    if (!buildData) return {};
    // The wording and the required building come from the kind's config, but the required level
    // comes from the server's record.
    return Text(buildData->GetUnlockDesKey(),
                {MainHomeBasePanelManager::GetBuildName(buildData->GetUnlockBuildID()), ToText(info.canunlocklevel())});
}

std::string HomeBaseCanBuildListItemData::GetIconPath() const {
    // An offer has not been built yet, so picture, price and time are those of level 1.
    return buildData ? buildData->GetBuildImgPath(1) : std::string();
}

std::optional<std::vector<PropData>> HomeBaseCanBuildListItemData::GetBuildConsume() const {
    return buildData ? buildData->GetUpgradeConsume(1) : std::nullopt;
}

std::string HomeBaseCanBuildListItemData::GetBuildTimeConsumeStr() const {
    // Without a kind this gives a formatted zero, not an empty string as the other texts do.
    return buildData ? buildData->GetUpgradeTimeConsumeStr(1) : TimeUtils::FormatSecondToHHMMSS(0);
}

int HomeBaseCanBuildListItemData::GetSortID() const {
    const auto* row = Configs::Building().Find(buildID);
    // With -1, a building missing from the table sorts ahead of those in its group whose SortID is
    // 0 or more.
    return row ? row->SortID : -1;
}

HomeBaseCanBuildListTabData::HomeBaseCanBuildListTabData(int tabType)
    : buildingTabType(tabType), cfg(Configs::BuildingTabType().Find(tabType)) {}

void HomeBaseCanBuildListTabData::AddItemData(const md::CanBuildData& record) {
    // Add every offer before the first GetListData: that call sorts once, and later additions stay
    // at the end until SortList is called directly.
    listData.push_back(std::make_shared<HomeBaseCanBuildListItemData>(record));
}

const std::vector<CanBuildItemPtr>& HomeBaseCanBuildListTabData::GetListData() {
    // The exchange returns the old flag and sets it in one step, so only the first call sorts. The
    // order is then kept even if battle progress opens another offer.
    if (!std::exchange(alreadySort, true)) SortList();
    return listData;
}

void HomeBaseCanBuildListTabData::SortList() {
    // Open offers go before locked ones whatever their SortID: open 5 and 2 with locked 1 end as
    // 2, 5, 1. The sorts are stable, so equal ids keep the order in which they were added.
    std::vector<CanBuildItemPtr> open, locked;
    for (const auto& item : listData)
        (item->IsUnlockForBattleLevel() && item->IsUnlock() ? open : locked).push_back(item);
    std::ranges::stable_sort(open, {}, &HomeBaseCanBuildListItemData::GetSortID);
    std::ranges::stable_sort(locked, {}, &HomeBaseCanBuildListItemData::GetSortID);
    listData = std::move(open);
    listData.insert(listData.end(), locked.begin(), locked.end());
}

std::string HomeBaseCanBuildListTabData::GetName() const { return cfg ? Text(cfg->TypeName) : std::string(); }

// --- The base ---

const std::vector<int>& MainHomeBasePanelData::GetPosIDList() {
    // The optional tells a list not yet read from one that was read and found no open area, so the
    // table is walked only once.
    if (posIDList) return *posIDList;
    posIDList.emplace();
    for (const auto& area : Configs::BuildingArea()) {
        if (area.IsOpen == 1) posIDList->push_back(area.ID);
    }
    return *posIDList;
}

HomeBaseBuildMapItemData& MainHomeBasePanelData::ItemAt(int posId) {
    auto found = mapItemDataDic.find(posId);
    // Items live behind shared pointers, so their addresses hold while the map grows. The
    // reference kept by the production data and the raw pointers handed out by the getters depend
    // on that.
    if (found == mapItemDataDic.end())
        found = mapItemDataDic.emplace(posId, std::make_shared<HomeBaseBuildMapItemData>()).first;
    return *found->second;
}

void MainHomeBasePanelData::UpdateMapItemDataDicWithInfo(const md::GetAllBuildDataRsp& reply) {
    curCanHandleMaxCount = reply.workernum();
    // The reply is merged in: positions it does not mention keep their old items. The item takes
    // its position from the record while the map uses the key, so the two must agree.
    for (const auto& entry : reply.builddatamap()) ItemAt(entry.key()).UpdateWithInfo(entry.value());
}

void MainHomeBasePanelData::UpdateMapItemDataWithInfo(const md::BuildData& record) {
    ItemAt(record.buildposition()).UpdateWithInfo(record);
}

void MainHomeBasePanelData::UpdateHandleIngList(const google::protobuf::RepeatedPtrField<md::QuickBuildInfo>& records) {
    // The whole list is replaced, which is how finished jobs disappear. References to jobs taken
    // from GetHandleIngList do not survive this call.
    curHandleIngList.clear();
    for (const auto& record : records) curHandleIngList.emplace_back().UpdateWithInfo(record);
}

void MainHomeBasePanelData::UpdateMapProductItemDataDicWithInfo(
    const google::protobuf::RepeatedPtrField<md::Int32CurrentProductDataEntry>& map) {
    for (const auto& entry : map) UpdateMapProductItemDataWithInfo(entry.value());
}

void MainHomeBasePanelData::UpdateMapProductItemDataWithInfo(const md::CurrentProductData& record) {
    // Looks the position up without creating it, so production for a position that has no building
    // record yet is ignored.
    if (auto* item = GetMapItemData(record.buildposition())) item->UpdateProductItemData(record);
}

HomeBaseBuildMapItemData* MainHomeBasePanelData::GetMapItemData(int posId) const {
    const auto found = mapItemDataDic.find(posId);
    return found != mapItemDataDic.end() ? found->second.get() : nullptr;
}

HomeBaseBuildMapItemData* MainHomeBasePanelData::GetMapItemDataByBuildID(int buildId) const {
    for (const auto& [pos, item] : mapItemDataDic) {
        // The earliest position to arrive wins when several hold the same building. Pass a real
        // id: 0 matches a position that has never had a building.
        if (item->GetBuildID() == buildId) return item.get();
    }
    return nullptr;
}

HomeBaseBuildMapItemData* MainHomeBasePanelData::GetTopLevelMapItemDataByBuildID(int buildId) const {
    HomeBaseBuildMapItemData* top = nullptr;
    for (const auto& [pos, item] : mapItemDataDic) {
        // The strict comparison keeps the earlier position on a tie: levels 3, 5, 5 give the first
        // 5.
        if (item->GetBuildID() == buildId && (!top || item->GetLevel() > top->GetLevel())) top = item.get();
    }
    return top;
}

int MainHomeBasePanelData::GetBuildPosIDByBuildType(int buildId) const {
    const auto* item = IsHadBuildByBuildType(buildId);
    return item ? item->GetBuildPosID() : -1;
}

bool MainHomeBasePanelData::GetBuildAvailableByBuildType(int buildId) const {
    const auto* item = IsHadBuildByBuildType(buildId);
    // Relies on the order of the enum: None (0) and Damage (1) fail, and everything from FixIng
    // (2) up passes, including a building still under construction. A new status must be placed
    // with this in mind.
    return item && item->GetBuildStatus() > BaseBuildStatus::Damage;
}

// Considers only positions the server has sent, in order of arrival, and gives -1 when none is
// empty.
int MainHomeBasePanelData::GetCanBuildPosId() const {
    for (const auto& [pos, item] : mapItemDataDic) {
        if (item->GetBuildStatus() == BaseBuildStatus::None) return pos;
    }
    return -1;
}

int MainHomeBasePanelData::GetCanBuildPosId(int buildId) const {
    for (const auto& [pos, item] : mapItemDataDic) {
        if (item->GetBuildStatus() != BaseBuildStatus::None) continue;
        const auto* area = Configs::BuildingArea().Find(pos);
        // A plot without an area row is skipped, as there is no list to say what it takes.
        if (area && std::ranges::count(area->BuildingIds, buildId)) return pos;
    }
    return -1;
}

float MainHomeBasePanelData::GetFuelMaxNum() const {
    const auto* item = GetMapItemDataByBuildID(ToId(BaseBuildTypeEnum::Base));
    const auto* kind = item ? dynamic_cast<const HomeBaseMainBuildingData*>(item->GetBuildData()) : nullptr;
    // A non-null kind implies a non-null item, so the item needs no second test. Without the
    // building, or with another kind, the cap is 0.
    return kind ? kind->GetFuelMaxNum(item->GetLevel()) : 0;
}

float MainHomeBasePanelData::GetMineralMaxNum() const {
    const auto* item = GetMapItemDataByBuildID(ToId(BaseBuildTypeEnum::MineralStore));
    const auto* kind = item ? dynamic_cast<const HomeBaseMineralStoreBuildData*>(item->GetBuildData()) : nullptr;
    return kind ? kind->GetMineralMaxNum(item->GetLevel()) : 0;
}

int MainHomeBasePanelData::GetSlgEnergyMaxNum() const {
    const auto* item = GetMapItemDataByBuildID(ToId(BaseBuildTypeEnum::SlgEnergyFactory));
    const auto* kind = item ? dynamic_cast<const HomeBaseProductBuildingBuildData*>(item->GetBuildData()) : nullptr;
    // This cap is read straight from the level row, so a level missing from the table gives 0 as
    // well.
    const auto* row = kind ? kind->GetLevelCfg(item->GetLevel()) : nullptr;
    return row ? row->VitalityLimit : 0;
}

bool MainHomeBasePanelData::BranchMineralFull() const {
    // The cap is cut to a whole number first, so with a cap of 1500.9 a stock of 1500 is full.
    // Without a store the cap is 0 and even an empty stock reads as full.
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(EItemType::Ore) >= static_cast<int>(GetMineralMaxNum());
}

}  // namespace wk

/*
 * Keeps one record per training position and exchanges its state with the server. A reply goes to
 * the position's record, which passes the building part to the home base's map item and the
 * monster part to the barracks, and itself stores only the selected kind. Capacities, prices and
 * counts are then read back from those owners and the tables. The building figures come out as 0,
 * -1 or none unless the position holds the energy factory. Records are made on first lookup and
 * last until a return to login.
 */
#include "base/defence/zombie_production_facility_manager.h"

#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/home_base_build_data.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/base_build_type.h"
#include "config/tables/pvp_monster_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/scene/logic_scene_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

/// The energy factory, the one building whose level rows give a training facility's capacities. The facility is that
/// building, which also prepares skill cards, so both its windows and the skill cards' read its name and picture.
constexpr int kFacilityBuildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory);

}  // namespace

// --- One facility ---

ZombieProductionFacilityData::ZombieProductionFacilityData(int posId) : m_BuildingPos(posId) {}

// Defaulted here and not in the header, where the facility kind is only forward declared:
// unique_ptr needs the complete type to delete it.
ZombieProductionFacilityData::~ZombieProductionFacilityData() = default;

void ZombieProductionFacilityData::UpdateInfoWithSrvMsg(const md::GetTrainMonsterBuildRsp& reply) {
    // The training tab reads 0 as no selection and falls back to the first kind. The building part
    // is applied only when the reply carries one, as an absent message would read as default
    // values.
    m_SelectMonsterId = reply.currentselecttrainmonsterid();
    if (reply.has_monsterbuild()) UpdateBuildData(reply.monsterbuild());
    UpdateMonsterData(reply.monsterdatamap());
}

void ZombieProductionFacilityData::UpdateBuildData(const md::BuildData& record) {
    // A position that holds no map item has no building to take the record.
    if (auto* item = GetBuildData()) item->UpdateWithInfo(record);
}

void ZombieProductionFacilityData::UpdateMonsterData(
    const google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>& monsters) {
    // The counts land in the barracks' own kinds, so the barracks and the facility views read the
    // same numbers.
    ZombiesBrracksMananger::Instance().GetZombiesBrracksData().UpdateSubjectDataWithSrv(monsters);
}

HomeBaseBuildMapItemData* ZombieProductionFacilityData::GetBuildData() const {
    // Null when the position holds no map item; the item stays the home base's.
    return MainHomeBasePanelManager::Instance().data.GetMapItemData(m_BuildingPos);
}

int ZombieProductionFacilityData::BuildingId() const {
    const auto* item = GetBuildData();
    return item ? item->GetBuildID() : 0;
}

const HomeBaseZombieProctionFacilityBuildData* ZombieProductionFacilityData::Kind() const {
    // Tested on each call, ahead of the cached reader, so a reader made earlier is not used once
    // the position holds another building.
    if (BuildingId() != kFacilityBuildId) return nullptr;
    if (!m_FacilityKind) m_FacilityKind = std::make_unique<HomeBaseZombieProctionFacilityBuildData>(kFacilityBuildId);
    return m_FacilityKind.get();
}

int ZombieProductionFacilityData::GetMaxTrainingCount(int level) const {
    const auto* kind = Kind();
    return kind ? kind->GetMaxTrainingCount(level) : 0;
}

int ZombieProductionFacilityData::GetMaxCapacity(int level) const {
    const auto* kind = Kind();
    return kind ? kind->GetMaxCapacity(level) : 0;
}

// The skill-card rows hold no upgrade: the building rises on the home base's rows, as any building does.
const HomeBaseBuildDataBase* ZombieProductionFacilityData::Building() const {
    const auto* item = GetBuildData();
    // Kind() is asked before the item is used: it needs the facility's building id, while a
    // position without an item reports 0.
    return Kind() ? item->GetBuildData() : nullptr;
}

int ZombieProductionFacilityData::GetUpgradeTimeConsume(int level) const {
    const auto* building = Building();
    // The level is the one being built, so a facility at level 4 passes 5. A damaged building
    // takes the time of level 1 whatever is passed, and -1 says there is no building.
    return building ? building->GetUpgradeTimeConsume(IsDamaged() ? 1 : level) : -1;
}

std::optional<std::vector<PropData>> ZombieProductionFacilityData::GetConsumePropList(int level) const {
    const auto* building = Building();
    return building ? building->GetUpgradeConsume(level) : std::nullopt;
}

int ZombieProductionFacilityData::GetHadProcducedCount() const {
    int held = 0;
    // Adds up the kinds' counts: 10, 5 and 0 in training give 15.
    for (const auto& kind : GetAllMonsterInfo()) held += kind->CurrentTrainningNum();
    return held;
}

int ZombieProductionFacilityData::GetCanProducCount(int monsterId) const {
    const auto* kind = ZombiesBrracksMananger::Instance().GetZombieTestSubjectData(monsterId);
    if (!kind) return 0;
    // The smaller of the capacity and what the training cap leaves for this kind. With capacity
    // 200, cap 50 and 20 in training it is min(200, 30) = 30; with 60 in training it is -10, which
    // the slider's range treats as 0.
    return std::min(GetMaxCapacity(Level()), GetMaxTrainingCount(Level()) - kind->CurrentTrainningNum());
}

std::optional<std::vector<PropData>> ZombieProductionFacilityData::GetTrainningConsumePropList(int monsterId) {
    const auto* row = Configs::PvpMonsterConfig().Find(monsterId);
    // A missing row and a row without a cost both give no list, so callers need one test.
    if (!row || row->TrainingCost.empty()) return std::nullopt;
    return PropHelper::GetPropDatasWithCfgs(row->TrainingCost);
}

const ZombieTestSubjectList& ZombieProductionFacilityData::GetAllMonsterInfo() const {
    return ZombiesBrracksMananger::Instance().GetAllZombieTestSubjectDataList();
}

// --- The manager ---

void ZombieProductionFacilityManager::Init() {
    EventDispatcher::Add(kOnBackToLogIn, {this, &ZombieProductionFacilityManager::Forget});
}

ZombieProductionFacilityData& ZombieProductionFacilityManager::GetZombieProductionFacilityDataByPosId(int posId) {
    // The index operator adds an empty pointer for a new position, which the next line fills.
    auto& record = m_productionDic[posId];
    if (!record) record = std::make_unique<ZombieProductionFacilityData>(posId);
    return *record;
}

Task<bool> ZombieProductionFacilityManager::ReqGetTrainMonsterBuild(int posId) {
    md::GetTrainMonsterBuild request;
    request.set_buildposition(posId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TRAIN_MONSTER_BUILD>(request);
    // Without a reply the record keeps its earlier state and the caller gets false.
    if (!reply) co_return false;
    // Looked up after the wait: a reference taken before it would dangle if a return to login had
    // cleared the records.
    GetZombieProductionFacilityDataByPosId(posId).UpdateInfoWithSrvMsg(*reply);
    co_return true;
}

Task<bool> ZombieProductionFacilityManager::ReqStartTrainMonster(int num, int posID, int monsterId, bool isGuide) {
    md::StartTrainMonster request;
    request.set_num(num);
    request.set_monsterid(monsterId);
    request.set_buildposition(posID);
    request.set_fromguide(isGuide);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_START_TRAIN_MONSTER>(request);
    if (!reply) co_return false;
    // This reply updates the monsters alone; the selected kind and the building stay as they were.
    GetZombieProductionFacilityDataByPosId(posID).UpdateMonsterData(reply->monsterdatamap());
    // Fired after the update, so listeners already read the new counts.
    EventDispatcher::Fire(kProductTrainningStart);
    co_return true;
}

}  // namespace wk

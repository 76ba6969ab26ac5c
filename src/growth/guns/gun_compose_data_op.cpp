/*
 * Builds the ordered gun list of the compose window and answers which copies may be consumed or
 * raised. The owned copies come from the manager's model; while materials are being picked, one
 * cell per spendable fodder item is added from a static pool, and a chain of sort keys then sets
 * the order. Quality targets are the copy's current level plus one throughout. The pool outlives
 * each call, so it has to be emptied with ClearData when its user is done.
 */
#include "growth/guns/gun_compose_data_op.h"

#include <algorithm>
#include <functional>

#include "growth/guns/lobby_gun_manager.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

const LobbyGunData& Model() { return LobbyGunManager::Instance().GunData(); }

bool IsEquipped(const SingleGunItemData& gun) { return gun.GunUniqueId() == Model().CurrentGunId(); }

int CanCompose(const SingleGunItemData& gun) {
    return Model().CheckWeaponCanCompose(gun.GunId(), gun.CurQualityLevel() + 1, IsEquipped(gun));
}

// Sort keys: SortGuns puts the larger value first and moves to the next key on a tie. LowType
// negates the type to reverse that, so types 1 and 3 become -1 and -3 and type 1 leads.
int Level(const SingleGunItemData& gun) { return gun.CurQualityLevel(); }
int Type(const SingleGunItemData& gun) { return static_cast<int>(gun.GunType()); }
int LowType(const SingleGunItemData& gun) { return -Type(gun); }
int Weapon(const SingleGunItemData& gun) { return gun.GunId(); }

}  // namespace

bool GunComposeDataOp::IsMeetConsumeConditionExcludeSelf(const SingleGunItemData& composeItemData,
                                                         const SingleGunItemData& consumeItemData) {
    // Neither the copy being raised nor the equipped one can be a material, whatever the config
    // would allow.
    if (composeItemData.GunUniqueId() == consumeItemData.GunUniqueId() || IsEquipped(consumeItemData)) return false;
    return WeaponConfigHepler::GetIsMeetConsumeGunCondition(composeItemData.GunId(),
                                                            composeItemData.CurQualityLevel() + 1,
                                                            consumeItemData.GunId(), consumeItemData.CurQualityLevel());
}

void GunComposeDataOp::AppendDogFood(GunItemList& list, int targetLevel) {
    if (!WeaponConfigHepler::IsCanUseDogFood(targetLevel)) return;
    const int item = WeaponConfigHepler::GetDogFoodConsumeId(targetLevel);
    // Fodder on its way in a compose is not offered again.
    const int owned = LobbyPlayerDataManager::Instance().GetItemSpendable(item);
    // Cells are reused by index and get an instance id only when created. With 3 items owned and 2
    // cells pooled, only i = 2 adds a cell; if 1 is owned later, just the first cell is listed and
    // the others wait in the pool.
    for (int i = 0; i < owned; ++i) {
        if (i >= static_cast<int>(dogFoodDataPool.size())) {
            dogFoodDataPool.push_back(std::make_shared<SingleGunItemData>());
            dogFoodDataPool.back()->InitInstanceID();
        }
        dogFoodDataPool[i]->UpdateInfoWithDogFood(item);
        list.push_back(dogFoodDataPool[i]);
    }
}

GunItemList GunComposeDataOp::GetGunListWithRankType(GunRankType rankType, bool isSelecting,
                                                     const GunItemPtr& composeItemData) {
    // Fetched without a rank, since the sorts below set the order; a rank type other than the two
    // handled leaves the list as fetched.
    GunItemList list = Model().GetAllHadGunList(GunRankType::None);
    if (!isSelecting) {
        if (rankType == GunRankType::GunQuality) SortGuns(list, {CanCompose, Level, Type, Weapon});
        if (rankType == GunRankType::GunType) SortGuns(list, {CanCompose, Type, Level, Weapon});
        return list;
    }
    if (!composeItemData) return list;
    // The fodder must join before the sort, which is what moves it to the front.
    AppendDogFood(list, composeItemData->CurQualityLevel() + 1);
    const GunSortKey fodder = [](const SingleGunItemData& gun) { return gun.IsDogFood(); };
    // The material test of the owned copies; the fodder cells lead by the key before, so they are not tested.
    const GunSortKey candidate = [&](const SingleGunItemData& gun) {
        return !gun.IsDogFood() && IsMeetConsumeConditionExcludeSelf(*composeItemData, gun);
    };
    // The copy being raised fails the candidate test, so it has its own key: it stands after the
    // usable materials and ahead of the copies that cannot be used. It is matched by address, not
    // by id.
    const GunSortKey itself = [&](const SingleGunItemData& gun) { return &gun == composeItemData.get(); };
    if (rankType == GunRankType::GunQuality) SortGuns(list, {fodder, candidate, itself, Level, LowType, Weapon});
    if (rankType == GunRankType::GunType) SortGuns(list, {fodder, candidate, itself, LowType, Level, Weapon});
    return list;
}

// Stops at the first copy that passes both tests: its quality level is open to compose-all, and it
// can be composed to the next level.
bool GunComposeDataOp::IsCanAutoCompose() {
    for (const GunItemPtr& gun : Model().GetAllHadGunList(GunRankType::GunQuality)) {
        if (WeaponConfigHepler::IsCanAutoCompose(gun->CurQualityLevel()) && CanCompose(*gun)) return true;
    }
    return false;
}

}  // namespace wk

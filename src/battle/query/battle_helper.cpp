/*
 * Finds monsters by shape, by angle or by chance, and adds small battle utilities for damage text,
 * attribute masks and first hits. A shape query gathers raw candidates from the grid of
 * `BattleLogicArea` while `isOpen` is set, or else from physics colliders, then filters them and
 * hands on the survivors through `Append` or `Best`. The collider path shares `colsSize` between
 * queries, and it only grows until `InitColsCache` sets it back. `firstHitMonsSet` also lives from
 * call to call, until it fills up or `OnDestroy` empties it.
 */
#include "battle/query/battle_helper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/actors/damageable.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/data/attack_attr.h"
#include "battle/query/battle_logic_area.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/node.h"

namespace wk {
namespace {

/// How many colliders one query takes: the limit grows with the crowds, up to a cap.
constexpr size_t initialSize = 50;
constexpr size_t maxSize = 300;
constexpr size_t kFirstHitMemory = 200;
constexpr int kRandomMonsterDraws = 10;

size_t colsSize = initialSize;
/// The skill-item instances already seen.
std::vector<int> firstHitMonsSet;

using Candidates = ScratchList<Monster*>;

constexpr size_t kLoggedColliders = 5;

/// Names the objects behind the first colliders, to show what crowds the query.
void LogDetected(std::span<BoxCollider2D* const> cols) {
    // `first` must not be asked for more than the span holds, hence the smaller of the two counts.
    for (const BoxCollider2D* col : cols.first(std::min(cols.size(), kLoggedColliders)))
        Log::LogInfo("Detected object: {0}", col->GetNode()->Name());
}

/// Lets later queries take more colliders, up to the cap.
void ResizeColsArry(std::span<BoxCollider2D* const> cols) {
    LogDetected(cols);
    // The limit doubles, or jumps to the count if that is larger, and stops at 300. From 50, a
    // query with 60 colliders sets 100, one with 130 sets 130, and one with 400 sets 300.
    colsSize = std::min(std::max(2 * colsSize, cols.size()), maxSize);
    Log::LogWarning("Resizing array to size:{0}! - checkSize:{1}", colsSize, cols.size());
    LogDetected(cols);
}

/// The monsters of the first colliders that `overlap` finds.
template <class Overlap>
void FromColliders(const std::string& uid, Candidates& found, Overlap overlap) {
    ScratchList<BoxCollider2D*> cols;
    overlap(cols);
    // Every collider is at hand already, so the query that raises the limit takes them up to the new one.
    if (cols.size() > colsSize) ResizeColsArry(cols);
    // Reads `colsSize` after the possible raise: from a limit of 50, all of 130 colliders are
    // looked at, but only the first 300 of 400.
    for (const BoxCollider2D* col : std::span(cols).first(std::min(cols.size(), colsSize))) {
        const auto* damageable = col->GetNode()->TryGet<DamageableMonster>();
        Monster* mons = damageable ? damageable->monster : nullptr;
        // One in its tear-down is passed over by every query, not only by those that name it: it is leaving the field.
        if (mons && !mons->IsGone() && mons->IsOnSideOf(uid)) found.push_back(mons);
    }
}

void InCircle(Vec2 center, float radius, const std::string& uid, Candidates& found) {
    if (BattleLogicArea::isOpen) return BattleLogicArea::FindCircleMons(center, radius, uid, found);
    FromColliders(uid, found,
                  [&](auto& cols) { Physics2D::OverlapCircle(center, radius, BattleHelper::kMonsterLayerMask, cols); });
}

template <class Test>
void Append(const Candidates& found, MonsterList& result, Test test) {
    // Adds to `result` without emptying it, so a caller may gather several queries in one list.
    for (Monster* mons : found) {
        if (test(*mons)) result.push_back(Shared(mons));
    }
}

void AppendAll(const Candidates& found, MonsterList& result) {
    Append(found, result, [](const Monster&) { return true; });
}

/// Of equal scores the first wins.
template <class Score>
MonsterPtr Best(const Candidates& found, Score score) {
    const auto best = std::ranges::max_element(found, {}, [&](const Monster* mons) { return score(*mons); });
    return best == found.end() ? nullptr : Shared(*best);
}

bool TouchesCircle(const Rect& box, Vec2 center, float radius) {
    // The grid branch uses the test of `FindCircleMons`, so a ring's inner circle is judged as its
    // outer one was. The other clamps the centre into the box to get the nearest point: for a box
    // from (1, 0) to (2, 1) and a centre of (0, 0) that is (1, 0), so a radius of 1 touches.
    return BattleLogicArea::isOpen ? BattleLogicArea::IsInCircle(box, center, radius)
                                   : glm::distance(glm::clamp(center, box.min, box.max), center) <= radius;
}

}  // namespace

// Without this, a limit raised by earlier crowds would stay raised.
void BattleHelper::InitColsCache() { colsSize = initialSize; }

void BattleHelper::OnDestroy() { firstHitMonsSet.clear(); }

void BattleHelper::EnterPvpTestScene(bool isStoryIn) {
    LogicSceneManager& scenes = LogicSceneManager::Instance();
    if (!scenes.CheckCurSceneState(SceneType::Lobby)) return;
    Log::LogInfo("直升机起飞!!!");
    scenes.ChangeScene(SceneType::PVPTest, {isStoryIn});
}

void BattleHelper::FindMonsWithCircle(Vec2 center, float radius, const std::string& uid, MonsterList& result,
                                      int exceptMonInsID) {
    Candidates found;
    InCircle(center, radius, uid, found);
    Append(found, result, [&](const Monster& mons) { return mons.monsterInstanceId != exceptMonInsID; });
}

void BattleHelper::FindMonsWithRing(Vec2 center, float outerRadius, float innerRadius, const std::string& uid,
                                    MonsterList& result, int exceptMonInsID) {
    // An inner circle as large as the outer one touches every monster that the outer one does: the ring is empty.
    if (innerRadius >= outerRadius) return;
    Candidates found;
    InCircle(center, outerRadius, uid, found);
    Append(found, result, [&](const Monster& mons) {
        // Touching is enough to be left out: with radii 5 and 2, a box with a corner 1.9 from the
        // centre is dropped, though the rest of it lies in the ring.
        return mons.monsterInstanceId != exceptMonInsID && !TouchesCircle(mons.WorldBounds(), center, innerRadius);
    });
}

void BattleHelper::FindMonsWithSector(Vec2 center, float radius, float angle, Vec2 direction, const std::string& uid,
                                      MonsterList& result) {
    Candidates found;
    InCircle(center, radius, uid, found);
    // The circle and the angle are tested apart: the corner that lies within the angle need not be
    // the part that the circle touches.
    const auto isInside = [&](Vec2 corner) { return Angle(Vec3(direction, 0), Vec3(corner - center, 0)) < angle; };
    Append(found, result,
           [&](const Monster& mons) { return std::ranges::any_of(CornersOf(mons.WorldBounds()), isInside); });
}

void BattleHelper::FindMonsWithArea(Vec2 startPoint, Vec2 endPoint, const std::string& uid, MonsterList& result) {
    Candidates found;
    if (BattleLogicArea::isOpen) {
        BattleLogicArea::FindLineMons(startPoint, endPoint, uid, found);
    } else {
        FromColliders(uid, found,
                      [&](auto& cols) { Physics2D::OverlapArea(startPoint, endPoint, kMonsterLayerMask, cols); });
    }
    AppendAll(found, result);
}

void BattleHelper::FindMonsWithBox(Vec2 startPoint, Vec2 size, float angle, const std::string& uid,
                                   MonsterList& result) {
    Candidates found;
    if (BattleLogicArea::isOpen) {
        BattleLogicArea::FindBoxMons(startPoint, size, angle, uid, found);
    } else {
        FromColliders(uid, found,
                      [&](auto& cols) { Physics2D::OverlapBox(startPoint, size, angle, kMonsterLayerMask, cols); });
    }
    AppendAll(found, result);
}

MonsterPtr BattleHelper::FindMonsWithCircleMaxDist(Vec2 center, float radius, const std::string& uid,
                                                   std::span<const int> exceptMonInsIDSet) {
    Candidates found;
    InCircle(center, radius, uid, found);
    // Erased before the choice, so that an excluded monster cannot win and hide the others in
    // reach.
    std::erase_if(
        found, [&](const Monster* mons) { return std::ranges::count(exceptMonInsIDSet, mons->monsterInstanceId) > 0; });
    return Best(found, [&](const Monster& mons) { return glm::distance(center, mons.WorldBounds().Center()); });
}

MonsterPtr BattleHelper::FindMinAngleMonsWithCircle(Vec3 originalPos, Vec3 center, float radius, const std::string& uid,
                                                    int exceptMonInsID) {
    Candidates found;
    InCircle(center, radius, uid, found);
    std::erase_if(found, [&](const Monster* mons) { return mons->monsterInstanceId == exceptMonInsID; });
    // `Best` looks for the largest score, so the angle is negated: 10 degrees off scores -10 and
    // beats 25 degrees at -25.
    return Best(found, [&](const Monster& mons) { return -Angle(center - originalPos, mons.planePos - originalPos); });
}

MonsterPtr BattleHelper::GetRandomMonster(int exceptMonInsID, const std::string& uid) {
    const MonsterList& monsters = MonsterMgr::GetMonsterList(uid);
    // Draws may hit the same monster again, so null does not prove that none was eligible. An
    // empty list ends the loop before an index is drawn.
    for (int draw = 0; draw < kRandomMonsterDraws && !monsters.empty(); ++draw) {
        const MonsterPtr& mons = monsters[Random::Global().Range(0, static_cast<int>(monsters.size()))];
        // A boss still coming in is out of the fight: a draw of it is drawn again.
        if (mons && mons->monsterInstanceId != exceptMonInsID && !mons->isEntering) return mons;
    }
    return nullptr;
}

MonsterPtr BattleHelper::GetRandomMonsterWithCircle(Vec2 center, float radius, const std::string& uid) {
    ScratchList<MonsterPtr> found;
    FindMonsWithCircle(center, radius, uid, found);
    return found.empty() ? nullptr : found[Random::Global().Range(0, static_cast<int>(found.size()))];
}

bool BattleHelper::CheckIsFirstHitMons(int skillItemInstanceId) {
    // Runs before the lookup, so with 200 ids stored the next call forgets them all and answers
    // true, even for an id that was among them. The lookup thus scans at most 199 entries.
    if (firstHitMonsSet.size() >= kFirstHitMemory) firstHitMonsSet.clear();
    if (std::ranges::find(firstHitMonsSet, skillItemInstanceId) != firstHitMonsSet.end()) return false;
    firstHitMonsSet.push_back(skillItemInstanceId);
    return true;
}

std::pair<bool, std::shared_ptr<const BattleSaveData>> BattleHelper::CheckNeedResumeBattle() {
    Log::LogInfo("战局是否需要重回 : {0}", "False");
    return {false, nullptr};
}

std::string BattleHelper::FormatAbbrDmgeNum(int64_t val) {
    if (val <= 100'000) return std::to_string(val);
    // 10000000 itself stays in thousands and reads "10000k", while 10000001 counts in millions and
    // reads "10.0M".
    const bool inMillions = val > 10'000'000;
    const float scaled = static_cast<float>(val) / (inMillions ? 1e6f : 1e3f);
    // A whole number of millions keeps the trailing space that the damage panels have always shown.
    if (scaled == std::floor(scaled)) return ToText(scaled, "0") + (inMillions ? "M " : "k");
    return ToText(scaled, "0.0") + (inMillions ? "M" : "k");
}

int BattleHelper::IntArrToAttackAttrIds(std::span<const int> intArr) {
    int mask = 0;
    // The bits are joined by OR, so a repeated attribute changes nothing, and an empty list gives
    // 0.
    for (const int attribute : intArr) mask |= AttackAttrBit(attribute);
    return mask;
}

void BattleHelper::CombinePlayerAndMenDic(OrderedMap<int, int64_t>& resultDict,
                                          const OrderedMap<int, int64_t>& menDic) {
    // A mask new to `resultDict` is added and a known one summed: {1: 50} with {1: 20, 4: 30}
    // becomes {1: 70, 4: 30}.
    for (const auto& [mask, damage] : menDic) resultDict[mask] += damage;
}

}  // namespace wk

#include "battle/skills/catalog/lightning.h"

#include "battle/battle_round.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr float kScorchTime = 2;
constexpr float kChainFadeTime = 0.7f;
constexpr int kChainHitFxMs = 500;
constexpr float kSegmentWidth = 5;

/// The look of a chain: each child is a segment one unit long, and the first is copied when more are needed. The
/// node's children are its `objList`.
class ChainLightningShowObj final : public Component {
public:
    void OnInit(const std::vector<Vec3>& points) const {
        const Ref<Node>& node = GetNode();
        for (int k = 0; k + 1 < std::ssize(points); ++k) {
            const Ref<Node> segment = k < node->ChildCount() ? node->GetChild(k) : node->GetChild(0)->Clone(node);
            const Vec3 way = points[k + 1] - points[k];
            segment->SetPosition(points[k]);
            segment->SetRotation(MyUtils::RotateToTargetRot(way));
            segment->SetLocalScale({kSegmentWidth, glm::length(way), kSegmentWidth});
            segment->SetActive(true);
        }
    }

    void OnDisable() override {
        for (const Ref<Node>& segment : GetNode()->Children()) segment->SetActive(false);
    }
};

}  // namespace

WK_TEMPLATE_COMPONENT(ChainLightningShowObj);

void StrikeHandler::OnSetInitData() {
    // A strike's delay runs from its set-up, once its logic node is there.
    curSkillItem->triggerTime = TimeUtils::gameTime + QuickenSkillItem::kHitDelay;
    curSkillItem->scale = 1;
    // Set with the trigger rather than after the hit: the item reckons its end only after the hit, so it is the same.
    curSkillItem->delayOverTime = kScorchTime;
}

void StrikeHandler::OnHitResult(const MonsHitResult& result, Monster& mons) {
    QuickenSkillItemHandlerBase::OnHitResult(result, mons);
    AddDebuffs(result, mons);
}

void ChainBoltHandler::OnSetInitData() {
    QueueTriggers();
    if (!IsBolt()) return;
    curSkillItem->scale = 1;
    Lock(curSkillItemData.lockMonsInsID, curSkillItem->targetPos);
    const float reach = curSkillItemData.Param(reachParam_) * 0.5f;
    while (std::ssize(_lockMonsIdList) < curSkillItemData.catapultCount.Value()) {
        const MonsterPtr next =
            BattleHelper::FindMonsWithCircleMaxDist(_lockPosList.back(), reach, skillData->Uid(), lockCache_);
        if (!next) break;
        Lock(next->monsterInstanceId, next->planePos);
    }
}

void ChainBoltHandler::OnInitComplete() {
    ReportCast();
    if (!IsBolt() || BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideEffect)) return;
    const std::vector<Vec3> path = Path();
    // A visual that failed to load, or a replaced one, may have no chain to draw; the flashes at its points still play.
    const Ref<Node>& visual = curSkillItem->showObj;
    if (const auto show = visual ? visual->GetComponentInChildren<ChainLightningShowObj>() : nullptr)
        show->OnInit(path);
    for (const Vec3& point : path) skillData->PlayFx(HitFx(), {.position = point, .lifeTime = kChainHitFxMs});
}

void ChainBoltHandler::OnTrigger(MonsterList& targets) {
    if (!IsBolt()) return FindInRange(targets);
    if (IsConduct()) {
        const std::vector<Vec3> path = Path();
        for (size_t k = 1; k < path.size(); ++k) {
            BattleHelper::FindMonsWithArea(path[k - 1], path[k], skillData->Uid(), targets);
        }
        return;
    }
    for (const int id : _lockMonsIdList) {
        if (MonsterPtr mons = MonsterMgr::GetMonster(id)) targets.push_back(std::move(mons));
    }
}

void ChainBoltHandler::OnComplete() {
    if (IsBolt()) curSkillItem->overTimeDelta = kChainFadeTime;
    ReleaseLocks();
}

void ChainBoltHandler::Lock(int monsInsID, Vec3 pos) {
    _lockMonsIdList.push_back(monsInsID);
    _lockPosList.push_back(pos);
    lockCache_.push_back(monsInsID);
}

void ChainBoltHandler::ReleaseLocks() {
    for (const int id : std::exchange(_lockMonsIdList, {})) lockCache_.erase(std::ranges::find(lockCache_, id));
    _lockPosList.clear();
}

std::vector<Vec3> ChainBoltHandler::Path() const {
    std::vector<Vec3> path{Vec3(Vec2(skillData->CastPoint()), 0)};
    path.insert(path.end(), _lockPosList.begin(), _lockPosList.end());
    return path;
}

}  // namespace wk

/*
 * Play turns an item's trigger span into three windows on the battle clock, and Update shows each
 * node only inside its own.
 */
#include "battle/skills/catalog/frost_nova_bullet.h"

#include "battle/skills/items/skill_item_base.h"
#include "core/util/time_utils.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr float kOpenTime = 0.2f;

// The end is exclusive, so where one window ends as the next starts, only the later part shows.
void ShowDuring(Node& part, Vec2 window) {
    part.SetActive(window.x <= TimeUtils::gameTime && TimeUtils::gameTime < window.y);
}

}  // namespace

// At time 10 with a span of 3, delay 0.2 and close time 0.5, the windows are 10–10.2, 10.2–13 and
// 13–13.5.
void FrostNovaBullet::Play(const SkillItemBase& item, float holdDelay, float closeTime) {
    const Ref<FrostNovaBullet> look = item.showObj ? item.showObj->GetComponent<FrostNovaBullet>() : nullptr;
    if (!look) return;
    const float now = TimeUtils::gameTime;
    const float end = now + item.newSkillItemData.TriggerSpan();
    look->OnInit({now, now + kOpenTime}, {now + holdDelay, end}, {end, end + closeTime});
}

// Updating at once keeps stale node states from lasting until the next update.
void FrostNovaBullet::OnInit(Vec2 start, Vec2 hold, Vec2 end) {
    _startPlayTime = start;
    _holdPlayTime = hold;
    _endPlayTime = end;
    _isInit = true;
    Update();
}

// Before OnInit or after OnDisable, the nodes keep their current state.
void FrostNovaBullet::Update() {
    if (!_isInit) return;
    ShowDuring(*startObj, _startPlayTime);
    ShowDuring(*holdObj, _holdPlayTime);
    ShowDuring(*endObj, _endPlayTime);
}

WK_TEMPLATE_COMPONENT(FrostNovaBullet, [](FrostNovaBullet& look, const Attributes& in) {
    in.Read("startObj", look.startObj);
    in.Read("holdObj", look.holdObj);
    in.Read("endObj", look.endObj);
});

}  // namespace wk

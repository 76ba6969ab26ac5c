#include "battle/view/hud/battle_msg_panel.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/actors/boss.h"
#include "battle/actors/mons_hit.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/battle_events.h"
#include "battle/view/current_battle.h"
#include "core/format.h"
#include "core/res/res_helper.h"
#include "core/scene/scene_roots.h"
#include "core/util/time_utils.h"
#include "engine/base/time.h"
#include "engine/engine.h"
#include "engine/render/text_renderer.h"

namespace wk {
namespace {

constexpr char kFlowMsgPath[] = "Assets/GameAssets/UI/Prefab/Battle/BattleMsg/FlowMsgItem.prefab";
constexpr float kEmitInterval = 0.4f;
constexpr int kCellSize = 3;
/// A text of the world has a hundred design units to a world unit.
constexpr float kDesignUnitsPerUnit = 100;
/// The gap, in world units, that a text lowered under a boss's bar keeps from it.
constexpr float kBossHudClearance = 0.05f;
/// A cell makes at most five texts: a number, a heal and three words.
constexpr int kTextsPerCell = 5;

// The steps of a text's life, in seconds: it pops until 0.1, settles until 0.3, rises until 0.5 and fades until 0.9.
constexpr float kAniTime1 = 0.1f;
constexpr float kAniTime2 = 0.2f;
constexpr float kAniTime3 = 0.4f;
constexpr float kAniTime4 = 0.4f;

constexpr Color kDarkOutline = Color::Rgb(0x1A0A05);
/// Red and purple are too dark to be read inside a dark outline.
constexpr Color kLightOutline = Color::Rgb(0xFFF3D6);
constexpr Color kShieldYellow{1, 0.92156863f, 0.015686275f, 1};

struct Look {
    Color color;
    /// Null for a number.
    const char* word = nullptr;
    Color outline = kDarkOutline;
};

/// In the order of the status codes.
constexpr Look kLooks[] = {{Color::kWhite},
                           {Color::kRed, nullptr, kLightOutline},
                           {Color::kGreen},
                           {kShieldYellow},
                           {{0, 1, 1, 1}, "闪避"},
                           {kShieldYellow, "免疫"},
                           {{0.5f, 0, 0.5f, 1}, "抵消", kLightOutline}};

/// The flags of the word codes, bit 0 for a dodge.
constexpr uint8_t WordBit(int status) { return static_cast<uint8_t>(1 << (status - 4)); }

/// Cutting towards zero makes the middle band twice as wide as the others.
int Band(float coordinate, int bands) {
    const int half = bands / 2;
    return Clamp(Saturate(coordinate), -half * kCellSize, half * kCellSize - 1) / kCellSize + half;
}

std::string NumberText(int64_t value) {
    const int64_t amount = value < 0 ? -value : value;
    if (amount < 100'000) return std::to_string(amount);
    return amount < 100'000'000 ? Format("{0}K", amount / 1'000) : Format("{0}M", amount / 1'000'000);
}

float EaseInOut(float u) { return u < 0.5f ? 2 * u * u : 1 - (2 - 2 * u) * (2 - 2 * u) / 2; }
float EaseOutCubic(float u) { return 1 - (1 - u) * (1 - u) * (1 - u); }

/// The bars and names of the bosses in the field, from the top of the field down.
void CollectBossHuds(std::vector<BattleMsgPanel::BossHud>& huds) {
    huds.clear();
    for (const auto& [id, monster] : MonsterMgr::monsters) {
        const auto* boss = dynamic_cast<const Boss*>(monster.get());
        const Rect area = boss && !boss->IsGone() ? boss->HudArea() : Rect{};
        if (!area.Empty()) huds.push_back({area, boss->HudDescent()});
    }
    std::ranges::sort(huds, std::greater{}, [](const BattleMsgPanel::BossHud& hud) { return hud.area.max.y; });
}

}  // namespace

void BattleMsgPanel::OnInit(const Args&) {
    Listen(kMonsterHpReplyFlowMsg, &BattleMsgPanel::MonsterHpReplyFlowMsg);
    Listen(kMonsterDamageMsg, &BattleMsgPanel::OnMonsterDamageFlowMsg);
}

void BattleMsgPanel::OnLoadComplete() {
    _msgRoot = Node::Create("Root", SceneRoots::flowMsgTrans);
    _msgRoot->SetLocalPosition({0, 0, 0});
    _msgRoot->SetLocalScale({1, 1, 1});
    WaitFor(LoadFlowMsgObj());
    // Once the battle has moved for the frame, so that a bar is met where it is drawn.
    const Action keepClear = Own<>([this] { KeepTextsClearOfBosses(); });
    Engine::On(FramePhase::LateUpdate).Add(keepClear);
    OnRelease([keepClear] { Engine::On(FramePhase::LateUpdate).Remove(keepClear); });
}

Task<> BattleMsgPanel::LoadFlowMsgObj() {
    OnRelease([] { ResHelper::UnloadAsset(kFlowMsgPath); });
    _flowMsgObj = co_await ResHelper::LoadGameObjectAsync(kFlowMsgPath, _msgRoot, {}, false);
    if (_flowMsgObj) _flowMsgObj->SetActive(false);
}

void BattleMsgPanel::OnDestroy() {
    if (_msgRoot) _msgRoot->Destroy();
}

void BattleMsgPanel::OnUpdate() {
    // Every text is a copy of the template: until it has loaded, hits wait in the cache and the grid.
    if (!_flowMsgObj) return;
    HandleMergeHitMsg();
    HandleFlowShow();
    _updateTimer += TimeUtils::deltaTime;
    if (_updateTimer < kEmitInterval) return;
    _updateTimer = 0;
    TakeHitMsgToFlowMsg(hitMsgMatrix, true);
    if (BattleMain::IsMultiMapMode()) TakeHitMsgToFlowMsg(hitMsgMatrix2, false);
}

void BattleMsgPanel::OnMonsterDamageFlowMsg(Monster& monster, const MonsHitResult& hit) {
    OnMonsterFlowMsg(monster, hit, false);
}

void BattleMsgPanel::MonsterHpReplyFlowMsg(Monster& monster, int64_t amount) {
    if (amount != 0) OnMonsterFlowMsg(monster, MonsHitResult{.dmge = -amount}, true);
}

void BattleMsgPanel::OnMonsterFlowMsg(const Monster& monster, const MonsHitResult& hit, bool isReply) {
    // The title bar's low-render toggle says it hides these numbers, and nothing else reads its setting for them.
    if (BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideDmgText)) return;
    if (_cacheIndex == kCacheSize) HandleMergeHitMsg();
    if (_cacheIndex == kCacheSize) return;
    const Status status = hit.isCrit          ? Status::Crit
                          : isReply           ? Status::Heal
                          : hit.isEneryShield ? Status::EneryShield
                          : hit.isAvoid       ? Status::Avoid
                          : hit.isImmunity    ? Status::Immune
                          : hit.isShield      ? Status::Shield
                                              : Status::Damage;
    _cacheHitMsgList[_cacheIndex++] = {-hit.GetAllDmge(), Vec2(monster.planePos), monster.isOwnMainPlayer, status};
}

void BattleMsgPanel::HandleMergeHitMsg() {
    for (int i = 0; i < _cacheIndex; ++i) {
        const HitMsg& hit = _cacheHitMsgList[i];
        Grid& grid = hit.isMainPlayer ? hitMsgMatrix : hitMsgMatrix2;
        MergeHitMsg& cell = grid[Band(hit.pos.x, kColumns)][Band(hit.pos.y, kRows)];
        // Later hits weigh more.
        cell.pos = cell.isActive ? (cell.pos + hit.pos) / 2.0f : hit.pos;
        cell.isActive = true;
        switch (hit.statusCode) {
            case Status::Damage: cell.dmgeVal += hit.dmgeVal; break;
            case Status::Crit: cell.critDmgeVal += hit.dmgeVal; break;
            case Status::Heal: cell.replyVal += hit.dmgeVal; break;
            case Status::EneryShield: cell.eneryShieldDmgeVal += hit.dmgeVal; break;
            default: cell.statusCodes |= WordBit(static_cast<int>(hit.statusCode)); break;
        }
    }
    _cacheIndex = 0;
}

void BattleMsgPanel::TakeHitMsgToFlowMsg(Grid& grid, bool isMainPlayer) {
    for (auto& column : grid) {
        for (MergeHitMsg& cell : column) {
            if (!cell.isActive) continue;
            // The cells left keep their totals for the next pass.
            const int free = (_msgUseStartIndex + kRingSize) % kRingSize;
            for (int k = 1; k <= kTextsPerCell; ++k) {
                if ((_msgUseEndIndex + k) % kRingSize == free) return;
            }
            // Every text of a cell would start from the cell's place, and drawn there together a number, a heal and a
            // word lie over one another ("3闪避3") and none can be read; the first stands there, each further one a
            // line above the last, as high as that line is drawn at its pop.
            float lift = 0;
            const auto show = [&](Status status, int64_t value) {
                AddFlowMsgToUse(status, value, cell.pos.x, cell.pos.y + lift, 0, isMainPlayer);
                const FlowMsg& made = *_msgUseList[_msgUseEndIndex];
                lift += made.size.y * made.startScale;
            };
            if (cell.critDmgeVal < 0) {
                show(Status::Crit, cell.dmgeVal + cell.eneryShieldDmgeVal + cell.critDmgeVal);
            } else if (cell.eneryShieldDmgeVal < 0) {
                show(Status::EneryShield, cell.dmgeVal + cell.eneryShieldDmgeVal);
            } else if (cell.dmgeVal < 0) {
                show(Status::Damage, cell.dmgeVal);
            }
            if (cell.replyVal > 0) show(Status::Heal, std::exchange(cell.replyVal, 0));
            for (const Status word : {Status::Avoid, Status::Immune, Status::Shield}) {
                if (cell.statusCodes & WordBit(static_cast<int>(word))) show(word, 0);
            }
            cell.dmgeVal = cell.critDmgeVal = cell.eneryShieldDmgeVal = 0;
            cell.statusCodes = 0;
            cell.isActive = false;
        }
    }
}

void BattleMsgPanel::AddFlowMsgToUse(Status status, int64_t value, float x, float y, float z, bool isMainPlayer) {
    std::unique_ptr<FlowMsg> msg;
    if (_msgPools.empty()) {
        msg = std::make_unique<FlowMsg>();
    } else {
        msg = std::move(_msgPools.front());
        _msgPools.pop();
    }
    if (!msg->obj) {
        msg->obj = _flowMsgObj->Clone(_msgRoot);
        msg->text = msg->obj->Get<TextRenderer>();
    }
    msg->obj->SetActive(true);
    ReSetFlowMsgAnimParam(*msg, {x, y, z});
    if (BattleMain::curBattleMode == BattleMode::Arena) {
        msg->text->SetSortingLayer(BattleRound::GetOrderLayer(isMainPlayer ? PlayerMgr::MainUid() : ""));
    }
    const Look& look = kLooks[static_cast<int>(status)];
    msg->text->text = look.word ? look.word : NumberText(value);
    msg->text->paint.color = look.color;
    msg->text->paint.outlineColor = look.outline;
    if (status == Status::Crit) msg->startScale *= kCritScale;
    // Put on the text now rather than at its first animated frame, so that a critical number is never drawn for a
    // frame at the plain size.
    msg->obj->SetLocalScale(Vec3(msg->startScale));
    msg->size = TextLayout::Measure(msg->text->text, msg->text->style) / kDesignUnitsPerUnit;
    _msgUseEndIndex = Next(_msgUseEndIndex);
    _msgUseList[_msgUseEndIndex] = std::move(msg);
}

void BattleMsgPanel::ReSetFlowMsgAnimParam(FlowMsg& msg, Vec3 position) {
    msg.startPos = position + Vec3(0, kStartHeight, 0);
    msg.obj->SetLocalPosition(msg.startPos);
    msg.endPos = msg.startPos + Vec3(0, kRiseHeight, 0);
    msg.duration = kDuration;
    msg.aniTime1 = kAniTime1;
    msg.aniTime2 = kAniTime2;
    msg.aniTime3 = kAniTime3;
    msg.aniTime4 = kAniTime4;
    msg.startScale = kStartScale;
    msg.endScale = kEndScale;
    msg.flowTimer = 0;
    msg.obj->SetLocalScale(Vec3(kStartScale));
}

void BattleMsgPanel::KeepTextsClearOfBosses() {
    if (_msgUseStartIndex == _msgUseEndIndex) return;
    CollectBossHuds(bossHuds_);
    if (bossHuds_.empty()) return;
    ForEachSlotInUse([this](int slot) {
        if (_msgUseList[slot]) KeepClearOfBosses(*_msgUseList[slot], bossHuds_);
    });
}

// A hit under a boss's bar and name would send its text up through them, and whichever is drawn over the other, one
// is cut. Such a text goes lower, where it stays beneath them for the rest of its life as the boss walks on. A pull or
// a push moves a bar faster than its walk, any way, and may start at any time: each frame the text is looked at again
// and lowered beneath a bar that has come onto it. Going down the field, a text only ever moves below what it has
// passed, so one pass settles it.
void BattleMsgPanel::KeepClearOfBosses(FlowMsg& msg, std::span<const BossHud> huds) {
    // A text only rises and shrinks, so where it is, its size now and the top of its rise bound the rest of its life.
    Vec3 at = msg.obj->LocalPosition();
    const Vec2 half = msg.size * msg.obj->LocalScale().x / 2.f;
    // A text lives in real time, the bosses walk in the battle's.
    const float seconds = std::max(msg.duration - msg.flowTimer, 0.f) * Time::TimeScale();
    bool isLowered = false;
    for (const BossHud& hud : huds) {
        const Rect reach{hud.area.min - Vec2(0, hud.descent * seconds), hud.area.max};
        const Rect rest{Vec2(at) - half, Vec2(msg.endPos) + half};
        const Rect both = rest.Intersection(reach);
        if (both.Width() <= 0 || both.Height() <= 0) continue;
        const Vec3 drop(0, rest.max.y - reach.min.y + kBossHudClearance, 0);
        msg.startPos -= drop;
        msg.endPos -= drop;
        at -= drop;
        isLowered = true;
    }
    if (isLowered) msg.obj->SetLocalPosition(at);
}

void BattleMsgPanel::HandleFlowShow() {
    ForEachSlotInUse([this](int slot) { DoHandleFlowShow(slot); });
}

void BattleMsgPanel::DoHandleFlowShow(int slot) {
    std::unique_ptr<FlowMsg>& msg = _msgUseList[slot];
    // A slot in use always holds a text; the check only keeps a broken ring from ending the battle.
    if (!msg) return;
    msg->flowTimer += TimeUtils::unscaledDeltaTime * animationSpeedFactor;
    if (msg->flowTimer < msg->duration) return PlayFlowShowAnim(*msg);
    // A younger text whose time is up waits until it is the oldest.
    if (slot != Next(_msgUseStartIndex)) return;
    msg->obj->SetActive(false);
    _msgPools.push(std::move(msg));
    _msgUseStartIndex = slot;
}

void BattleMsgPanel::PlayFlowShowAnim(FlowMsg& msg) {
    const float t = msg.flowTimer;
    const float rise = msg.aniTime1 + msg.aniTime3;
    if (t < rise) {
        msg.obj->SetLocalPosition(msg.startPos + (msg.endPos - msg.startPos) * Clamp01(EaseInOut(t / rise)));
    } else if (t < rise + msg.aniTime4) {
        msg.text->paint.color.a = 1 - (1 - kEndAlpha) * Clamp01((t - rise) / msg.aniTime4);
    }
    if (t < msg.aniTime1 + msg.aniTime2) {
        const float settled = Clamp01(EaseOutCubic((t - msg.aniTime1) / msg.aniTime2));
        msg.obj->SetLocalScale(Vec3(msg.startScale + (msg.endScale - msg.startScale) * settled));
    }
}

}  // namespace wk

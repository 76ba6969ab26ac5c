/*
 * Builds and runs two drag-and-drop scenes, chosen by the level's prefab name. The builder
 * attaches a level component to the root, a drop target to each spot and a DragItem to each prop.
 * On release, a DragItem offers itself to its targets, and the one that accepts changes the scene,
 * has the level speak a line and adds to the level's static win count. The level's Update watches
 * that count, plays the closing line once it is full, and then reports success to the open story
 * window.
 */
#include "activities/story/drag_little_game.h"

#include <algorithm>
#include <functional>
#include <map>

#include "activities/story/story_little_game_view.h"
#include "config/tables/rescue_little_game.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "engine/task/waits.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/framework/ui_manager.h"

namespace wk::LittleGame {
namespace {

constexpr float kFadeSeconds = 1;
// Must equal the number of finished fades that make up level 2, since level2::Update compares win
// with it exactly.
constexpr int kGuards = 6;
constexpr int kScoutDrops = 4;
/// The closing line's report comes this long after it starts.
constexpr float kReportDelay = 7;

struct Step {
    const char* item;
    const char* person;
    const char* line;
    const char* voice;
    float seconds;
};

/// One gift a step, in this order; there is no item 203.
constexpr Step kGuardSteps[kGuards] = {
    {"item_201", "person1", "予人玫瑰，手有余香。", "1", 3},
    {"item_202", "person2", "要来耍一把吗帅哥？", "2", 2},
    {"item_204", "person3", "没有人能拒绝一颗鸽子蛋！", "6", 3},
    {"item_205", "person4", "爱你!", "7", 5},
    {"item_206", "person5", "老板的宝驴就是带劲！", "8", 3},
    {"item_207", "person6", "好玉才能养出老板这样的有福之人！", "10", 3},
};

// One prop's effect in level 003. The order of the rows carries no meaning, because the row is
// found by item name alone.
struct Drop {
    const char* item;
    const char* line;
    const char* voice;
    float seconds;
    /// Under the target's parent: shown first, then hidden.
    std::vector<const char*> show;
    std::vector<const char*> hide;
};

const Drop kScoutDrops_[kScoutDrops] = {
    {"item_301", "嗯——对，就是这个感觉！快！姐姐踩我！", "4", 6, {"shou/shou/you"}, {}},
    {"item_302", "嘿嘿嘿，玉足，好香！", "3", 3, {}, {}},
    {"item_303", "这身材得劲！", "1", 2, {"shou", "itemUse_301", "itemUse_304"}, {"fat"}},
    {"item_304", "这样穿才赏心悦目！！", "2", 2, {}, {"shou/shou/yifu"}},
};

void SetAlpha(const Ref<Node>& node, float alpha) { node->Get<CanvasGroup>()->alpha = alpha; }

/// The level component three (level 2) or two (level 003) levels above a target.
template <class Level>
Level& LevelAbove(const Node& target, int levels) {
    // Starting at the parent already counts as one level, so the loop climbs levels - 1 more. With
    // 3, a level-2 target goes to targets, then rectPeople, then the root that carries the level.
    Ref<Node> node = target.Parent();
    for (int up = 1; up < levels; ++up) node = node->Parent();
    return *node->Get<Level>();
}

}  // namespace

void LevelBase::OnCreate() { textBottom = GetNode()->Get("rectTalk/textBottom"); }

Ref<Node> LevelBase::Beside(std::string_view name) const { return textBottom->Parent()->Get(name); }

// Only the latest line is remembered: talkOver hides whichever voice yuyin names when it runs, and
// level003 reads audioLength to time its ending.
void LevelBase::textBox(const std::string& text, float seconds, const std::string& voice) {
    textBottom->SetActive(true);
    yuyin = voice;
    audioLength = seconds;
    Beside(voice)->SetActive(true);
    textBottom->Get<Text>("Text")->SetText(text);
    GetNode()->Get("Bg/rectItemFinish/finishShow")->SetActive(true);
    Beside("mask")->SetActive(true);
    After(seconds, {this, &LevelBase::talkOver});
}

void LevelBase::talkOver() {
    Beside(yuyin)->SetActive(false);
    Beside("mask")->SetActive(false);
    GetNode()->Get("Bg/rectItemFinish/finishShow")->SetActive(false);
    textBottom->SetActive(false);
}

// The action is taken by value so that it lives in the coroutine's frame across the wait.
Task<> LevelBase::After(float seconds, Action action) {
    co_await Delay(seconds, this);
    action();
}

void LevelBase::success() {
    // The single game's window wins over the run of three when both are open.
    if (const auto one = UIManager::GetWindow<StoryLittleGameView>(WindowModel::StoryLittleGameView)) {
        return one->OnGameFinish(true);
    }
    if (const auto run = UIManager::GetWindow<StoryLittleGameView2>(WindowModel::StoryLittleGameView2)) {
        run->OnGameFinish(true);
    }
}

// A zero limit means the item may be dragged anywhere. Otherwise the limit is the greatest
// distance from the parent's origin on each axis.
void DragItem::Setup(std::vector<Ref<Node>> targets, Vec2 limit) {
    targetNodes = std::move(targets);
    moveLimit = limit;
}

void DragItem::Start() {
    // The starting place is kept before any drag, because a refused item returns to it.
    point = GetNode()->LocalPosition();
    UIEventListener::Get(GetNode())->onDrag.Add({this, &DragItem::OnTouchMove});
}

void DragItem::OnTouchMove(const PointerEvent& event) {
    Vec2 local = RectTransform::Of(*GetNode()->Parent()).ScreenToLocal(event.position);
    // With a limit of {480, 1000}, a drag to (600, -1200) leaves the item at (480, -1000).
    if (moveLimit != Vec2(0)) local = glm::clamp(local, -moveLimit, moveLimit);
    GetNode()->SetLocalPosition({local, 0});
}

/// Every item is tested on every release, dragged or not: an unmoved one sits at its start. The input has one pointer,
/// which a finger drives as the mouse does, so one release a frame is every release there is.
void DragItem::Update() {
    if (Input::WasPointerReleased()) OnTouchEnd();
}

// The test uses the item's own position, not the pointer's, so a clamped item counts where it is
// seen. The first target that accepts ends the search.
void DragItem::OnTouchEnd() {
    const Vec2 at = GetNode()->Position();
    for (const Ref<Node>& target : targetNodes) {
        // The target's rectangle stands for its collider's bounds: interface targets carry no colliders here.
        const bool inside = target->ActiveInHierarchy() && RectTransform::Of(*target).ContainsScreenPoint(at);
        // checkState changes the scene when it accepts, so it is asked only after the position
        // test has passed.
        if (inside && target->Get<DropTarget>()->checkState(GetNode()->Name(), target->Name())) {
            GetNode()->SetActive(false);
            return;
        }
    }
    // No target took it.
    GetNode()->SetLocalPosition(point);
}

void level2::Start() {
    // The count is static and outlives a level, so each new run has to clear it.
    win = 0;
    textBox("当特工天天玩儿命，趁休息来探一下这家新开的ktv，宝贝妹妹们，怎么不转身啊？", 6, "0.1");
}

void level2::Update() {
    if (win != kGuards) return;
    // Moving the count past the goal makes the closing line start once rather than on every frame.
    win = kGuards + 1;
    jieshuyu();
}

void level2::jieshuyu() {
    textBox("既然这么多妹妹，那就一起来一盘惊险刺激的飞行棋吧！", 6, "0.3");
    // The line lasts 6 seconds and the report comes after 7, so the speech box has closed by then.
    After(kReportDelay, {this, &LevelBase::success});
}

void BaseState2::Start() {
    const Ref<Node> people = GetNode()->Parent()->Parent();
    nvList1 = people->Get("personList2");
    nvList2 = people->Get("personList3");
}

level2& BaseState2::Level() const { return LevelAbove<level2>(*GetNode(), 3); }

Ref<Node> BaseState2::Person(const Ref<Node>& list) const { return list->Get(name1); }

bool BaseState2::checkState(const std::string& item, const std::string&) {
    const auto* step = std::ranges::find_if(kGuardSteps, [&item](const Step& row) { return item == row.item; });
    // The row's place is the step number: item_204 is the third row, so it is taken only while
    // choseLevel is 3. The target's name plays no part, so any target can take the current gift.
    if (step == std::end(kGuardSteps) || step - kGuardSteps + 1 != Level().choseLevel) return false;
    SetAlpha(GetNode(), 0);
    // Person looks up name1, so it must be set before the first call.
    name1 = step->person;
    SetAlpha(Person(nvList1), 1);
    Level().textBox(step->line, step->seconds, step->voice);
    // The step advances only when the line ends, so the next gift is refused until then.
    Level().After(step->seconds, {this, &BaseState2::HandleEvent});
    return true;
}

void BaseState2::HandleEvent() {
    SetAlpha(Person(nvList1), 0);
    fading = Person(nvList2);
    // Zero starts the fade that Update carries on; the starting alpha is kept so that the fade
    // rises from it without a jump.
    fadeTime = 0;
    fadeFrom = fading->Get<CanvasGroup>()->alpha;
    ++Level().choseLevel;
}

void BaseState2::Update() {
    if (fadeTime < 0 || !fading) return;
    // The end is tested before time advances, so the win is counted on the frame after the fade
    // reaches full alpha.
    if (fadeTime >= kFadeSeconds) {
        fadeTime = -1;
        Level().winConst();
        SetAlpha(fading, 1);
        return;
    }
    fadeTime += Time::DeltaTime();
    // From an alpha of 0.2, half a second gives 0.2 + 0.5 * 0.8 = 0.6.
    SetAlpha(fading, fadeFrom + std::clamp(fadeTime / kFadeSeconds, 0.0f, 1.0f) * (1 - fadeFrom));
}

void level003::Start() {
    win = 0;
    kaijuyuyin();
}

// The opening line bypasses textBox, so it leaves yuyin and audioLength alone and does not show
// finishShow.
void level003::kaijuyuyin() {
    textBottom->SetActive(true);
    textBottom->Get<Text>("Text")->SetText("我去！这技师一脚下去我半条命要没了！救我救我救我！");
    Beside("0.1")->SetActive(true);
    Beside("mask")->SetActive(true);
    After(7, {this, &level003::kaijuOver});
}

void level003::kaijuOver() {
    Beside("mask")->SetActive(false);
    textBottom->SetActive(false);
    Beside("0.1")->SetActive(false);
}

void level003::Update() {
    if (win != kScoutDrops) return;
    win = kScoutDrops + 1;
    // audioLength belongs to the last prop's line, so the closing waits for it to end: 6 seconds
    // after item_301, 2 after item_303.
    After(audioLength, {this, &level003::jieshuyu});
}

void level003::jieshuyu() {
    const Ref<Node> box = GetNode()->Get("rectBtnsRoot/ImageBox1");
    box->SetActive(true);
    box->Get<Text>("Text")->SetText("在丧尸堆里混久了偶尔踩个背真是神清气爽，下次带大师们一起来试试！");
    Beside("0.2")->SetActive(true);
    // This names level003's own success, which hides the base one and also turns off the closing
    // voice.
    After(kReportDelay, {this, &level003::success});
}

/// The closing voice ends before the report.
void level003::success() {
    Beside("0.2")->SetActive(false);
    LevelBase::success();
}

bool BaseState003::checkState(const std::string& item, const std::string&) {
    const auto* drop = std::ranges::find_if(kScoutDrops_, [&item](const Drop& row) { return item == row.item; });
    if (drop == std::end(kScoutDrops_)) return false;
    level003& level = LevelAbove<level003>(*GetNode(), 2);
    level.winConst();
    level.textBox(drop->line, drop->seconds, drop->voice);
    // The paths in show and hide start from the target's parent, which is why item_303 can
    // activate other targets. DragItem skips inactive targets, so a hidden one takes its prop only
    // after being shown.
    const Ref<Node> scene = GetNode()->Parent();
    for (const char* path : drop->show) scene->Get(path)->SetActive(true);
    for (const char* path : drop->hide) scene->Get(path)->SetActive(false);
    // It takes nothing more.
    GetNode()->SetActive(false);
    return true;
}

namespace {

/// Items whose target lists are every child of a node.
void AttachItems(const Ref<Node>& items, const std::function<std::vector<Ref<Node>>(const std::string&)>& targets,
                 Vec2 limit) {
    for (const Ref<Node>& item : items->Children()) {
        if (item->Name().starts_with("item_")) item->AddComponent<DragItem>()->Setup(targets(item->Name()), limit);
    }
}

/// Gives a level's nodes their parts by the names they carry.
void BuildLevel2(const Ref<Node>& root) {
    root->AddComponent<level2>();
    const Ref<Node> targets = root->Get("rectPeople/targets");
    // Each child needs a DropTarget, because DragItem calls it on whichever target the item lands
    // on.
    for (const Ref<Node>& target : targets->Children()) target->AddComponent<BaseState2>();
    const auto all = [targets](const std::string&) { return targets->Children(); };
    AttachItems(root->Get("rectItems"), all, {0, 0});
}

void BuildLevel003(const Ref<Node>& root) {
    root->AddComponent<level003>();
    const Ref<Node> scene = root->Get("rectScene");
    for (const Ref<Node>& target : scene->Children()) {
        if (target->Name().starts_with("itemUse_")) target->AddComponent<BaseState003>();
    }
    // Each prop has the spot of its own number.
    const auto own = [scene](const std::string& item) {
        // The number after the prefix picks the spot: item_302 gives itemUse_302.
        return std::vector{scene->Get("itemUse_" + item.substr(std::string_view("item_").size()))};
    };
    AttachItems(root->Get("rectItems"), own, {480, 1000});
}

const std::map<std::string, void (*)(const Ref<Node>&), std::less<>> kLevels{{"level2", BuildLevel2},
                                                                             {"level003", BuildLevel003}};

}  // namespace
}  // namespace wk::LittleGame

namespace wk {

void OuterDragLittleGamePanel::OnLevelLoaded(const Ref<Node>& level) {
    const auto build = LittleGame::kLevels.find(Row()->GamePrefab);
    // A level of another name has no drag parts to give and plays as its template stands.
    if (build != LittleGame::kLevels.end()) build->second(level);
    // The volume is read once, as the level loads, and given to each voice found under it.
    const float volume = SoundManager::Instance().GetSoundVolume(ESoundVolumeType::UI);
    for (const Ref<AudioSource>& voice : level->GetComponentsInChildren<AudioSource>()) voice->SetVolume(volume);
}

}  // namespace wk

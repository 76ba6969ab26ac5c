/*
 * Runs a find-and-use picture game: the player collects items from the level into a bar, selects
 * one there and clicks the spot that needs it. A button's role and number are read from its node
 * name, so the level template decides what matches what. Finds fly to the bar as coroutines and
 * then enter nowGetItemDatas, which RefreshItemScroll maps onto reusable cells. Using an item
 * locks further clicks through inUseing until the flight and the spot's animation end. OnUseOver
 * then lifts the lock and checks whether the spots are served, which leads to the finish animation
 * and the onGameFinish callback.
 */
#include "activities/story/click_help_game_panel.h"

#include "core/format.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/error.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace wk {
namespace {

// The first two prefixes differ at their fifth character, "_" against "U", so no name matches both
// and the order of the tests does not matter.
constexpr std::string_view itemCheckName = "item_";
constexpr std::string_view useCheckName = "itemUse_";
constexpr std::string_view soundPlayCheckName = "playSound_";
constexpr std::string_view soundStopCheckName = "stopSound_";
/// Design units a second, a hundred to the canvas's world unit: the width of the screen in under a second.
constexpr float kFlightSpeed = 1500;
constexpr float kFillSeconds = 1;
constexpr int kFinishSound = 20010;
/// The content of the item bar (itemsScroll, "Bottom/Scroll View"), whose child "Item" is the cell template.
constexpr const char* itemsRoot = "Bottom/Scroll View/Viewport/Content";
constexpr const char* itemTemplate = "Bottom/Scroll View/Viewport/Content/Item";
constexpr const char* imageFinish = "rectProgress/ImageFinish";

/// The number after a role's prefix; a name without one is a fault of the template.
int NumberAfter(std::string_view name, std::string_view prefix) {
    // Callers test the prefix with starts_with first; a name shorter than the prefix would make
    // substr throw. "itemUse_12" gives 12.
    const auto number = ParseInt(name.substr(prefix.size()));
    if (!number) throw Error(Format("\"{0}\" has no number after \"{1}\"", name, prefix));
    return *number;
}

// Flights keep one speed rather than one duration: a distance of 750 takes 0.5 seconds, 3000 takes
// 2.
float FlightSeconds(Vec3 from, Vec3 to) { return glm::distance(from, to) / kFlightSpeed; }

}  // namespace

// A null entry hides the cell and leaves its old data in place. A shown entry is copied, so the
// cell does not depend on the list, whose elements move on each insert and erase.
void ClickHelpGameItem::Show(const ClickHelpGameItemData* entry) {
    SetActive(entry != nullptr);
    if (!entry) return;
    data = *entry;
    Get<Image>("Root/Icon")->SetSprite(entry->image);
}

void StoryClickHelpGamePanel::OnLoadComplete() {
    StoryGamePanel::OnLoadComplete();
    SetActive(itemTemplate, false);
    SetActive(imageFinish, false);
}

void StoryClickHelpGamePanel::OnLevelLoaded(const Ref<Node>& gameIns) {
    SetActive("imageMask", false);
    btnsRoot = gameIns->Get("rectBtnsRoot");
    // needUseCount is built up by the loop below and later divides the progress, so both counts
    // must restart together for a new level.
    needUseCount = nowUseCount = 0;
    nowSelectItem = nullptr;
    inUseing = false;
    Get<Image>("rectProgress/imgValue")->SetFillAmount(0);
    SetActive(imageFinish, false);
    for (const Ref<Button>& button : btnsRoot->GetComponentsInChildren<Button>()) {
        const Ref<Node> node = button->GetNode();
        // A spot that is inactive at load is neither bound nor counted, so it cannot hold up the
        // finish.
        if (!node->ActiveInHierarchy()) continue;
        BindClick(node, [this, node] { OnGameBtnsClick(node); });
        if (!node->Name().starts_with(useCheckName)) continue;
        ++needUseCount;
        // The picture shown before the spot is served may carry sound commands of its own, which
        // run as soon as the level loads.
        if (const Ref<Node> before = node->Find("icon_startShow")) CheckSoundPlayOrStop(before);
    }
    rectItemFinish = gameIns->Find("Bg/rectItemFinish");
    if (rectItemFinish) rectItemFinish->Get("startShow")->SetActive(true);
}

// The pending timer (timeId) ends with the panel, as every timer it starts does; only the sounds need stopping.
void StoryClickHelpGamePanel::OnDestroy() { StopPlayedSounds(); }

void StoryClickHelpGamePanel::OnGameBtnsClick(const Ref<Node>& button) {
    // Only a use sets this lock. Collecting does not, so several finds can be in the air at once,
    // and one may land while a use is still running.
    if (inUseing) return;
    const std::string& name = button->Name();
    if (name.starts_with(useCheckName)) return Use(button);
    if (name.starts_with(itemCheckName)) return Collect(button);
}

// The copy hangs under the panel itself, and the flight coroutine that receives it destroys it on
// landing.
Ref<Node> StoryClickHelpGamePanel::MakeFlight(Vec3 from, const std::shared_ptr<Sprite>& sprite) const {
    const Ref<Node> flight = Instantiate("imageCopy", GetNode());
    flight->SetPosition(from);
    flight->Get<Image>()->SetSprite(sprite);
    return flight;
}

void StoryClickHelpGamePanel::Collect(const Ref<Node>& button) {
    const Ref<Node> icon = button->Get("icon");
    // Each item is found once.
    if (!icon->ActiveSelf()) return;
    // Read before the flight: a name without its number is logged and the item stays put, rather than flying a copy
    // that could never be put in the bar.
    const int itemId = NumberAfter(button->Name(), itemCheckName);
    const Ref<Node> flight = MakeFlight(button->Position(), icon->Get<Image>()->GetSprite());
    // Hiding the icon at the click, not at landing, is what makes a second click during the flight
    // return early.
    icon->SetActive(false);
    FlyToBar(flight, itemId, Get(itemTemplate)->Position());
}

// The parameters are taken by value because the coroutine outlives the click that started it;
// references to the caller's locals would dangle after the first suspension.
Task<> StoryClickHelpGamePanel::FlyToBar(Ref<Node> flight, int itemId, Vec3 to) {
    co_await Tween::Move(flight, to, FlightSeconds(flight->Position(), to))
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .Finished();
    // The panel may have been closed during the flight, in which case the list and the cells are
    // left alone.
    if (IsDestroy()) co_return;
    // The newest find goes to the front, matching RefreshItemScroll, which also adds new cells at
    // the front.
    nowGetItemDatas.insert(nowGetItemDatas.begin(), {itemId, flight->Get<Image>()->GetSprite()});
    RefreshItemScroll();
    flight->Destroy();
}

void StoryClickHelpGamePanel::Use(const Ref<Node>& button) {
    const int needed = NumberAfter(button->Name(), useCheckName);
    // A click with nothing selected or with the wrong item changes nothing, and the selection
    // stays for another try.
    if (!nowSelectItem || nowSelectItem->data.itemId != needed) return;
    const Ref<Node> after = button->Get("icon");
    // A spot is served once.
    if (after->ActiveSelf()) return;
    inUseing = true;
    // Counted at the click, but shown only on landing. The lock keeps a second use from raising
    // the count in between.
    ++nowUseCount;
    // The cell is hidden, not destroyed: it stays in items, and the next refresh may fill it
    // again.
    nowSelectItem->SetActive(false);
    // The selected cell's own entry: two finds of one number may show different pictures.
    const ClickHelpGameItemData& chosen = nowSelectItem->data;
    const auto used = std::ranges::find_if(nowGetItemDatas, [&chosen](const auto& entry) {
        return entry.itemId == chosen.itemId && entry.image == chosen.image;
    });
    if (used != nowGetItemDatas.end()) nowGetItemDatas.erase(used);
    // The start position comes from the selected cell, so the flight must be made before the
    // selection is cleared below.
    const Ref<Node> flight = MakeFlight(nowSelectItem->GetNode()->Position(), after->Get<Image>()->GetSprite());
    nowSelectItem->SetSelected(false);
    nowSelectItem = nullptr;
    FlyToSpot(flight, button, button->Position());
}

Task<> StoryClickHelpGamePanel::FlyToSpot(Ref<Node> flight, Ref<Node> spot, Vec3 to) {
    co_await Tween::Move(flight, to, FlightSeconds(flight->Position(), to))
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .Finished();
    if (IsDestroy()) co_return;
    const Ref<Node> after = spot->Get("icon");
    const Ref<ParticleSystem> effect = after->GetComponentInChildren<ParticleSystem>();
    after->SetActive(true);
    if (const Ref<Node> before = spot->Find("icon_startShow")) before->SetActive(false);
    CheckSoundPlayOrStop(after);
    const Ref<Image> fill = Get<Image>("rectProgress/imgValue");
    // With 2 of 5 spots served the bar runs to 0.4 within a second. The divisor is at least 1,
    // since a use starts from a spot counted at load.
    Tween::Property(fill, &Image::FillAmount, &Image::SetFillAmount,
                    static_cast<float>(nowUseCount) / static_cast<float>(needUseCount), kFillSeconds);
    flight->Destroy();

    const Ref<Node> effectNode = effect ? effect->GetNode() : Ref<Node>();
    const Animator* animator = after->TryGet<Animator>();
    // Without an animator there is nothing to wait for, so the use ends at once; otherwise the
    // lock holds for the length of the current state's clip.
    if (!animator) {
        OnUseOver(effectNode);
        co_return;
    }
    const float length = animator->ClipLength(animator->CurrentState());
    timeId = StartTimer(length, [this, effectNode] {
        timeId = 0;
        OnUseOver(effectNode);
    });
}

// The effect may be a null reference, as not every spot's picture needs a particle system.
void StoryClickHelpGamePanel::OnUseOver(Ref<Node> effect) {
    if (effect) effect->Get<ParticleSystem>()->Stop();
    inUseing = false;
    CheckGameFinish();
}

void StoryClickHelpGamePanel::OnItemClick(const Ref<ClickHelpGameItem>& cell) {
    // Clearing every cell first keeps at most one selected; clicking the selected cell again
    // leaves it selected.
    for (const Ref<ClickHelpGameItem>& item : items) item->SetSelected(false);
    cell->SetSelected(true);
    nowSelectItem = cell;
}

void StoryClickHelpGamePanel::RefreshItemScroll() {
    const Ref<Node> content = Get(itemsRoot);
    // Cells are added but never removed here. After a use, 3 cells may face 2 entries: the loop
    // adds none, and the third cell gets null and hides. A further find then fills all three
    // again.
    while (items.size() < nowGetItemDatas.size()) {
        const Ref<Node> node = Instantiate(itemTemplate, content);
        // First in the content and first in items, so that the order on screen and the index used
        // below agree.
        node->SetAsFirstSibling();
        const Ref<ClickHelpGameItem> cell = GetWidget<ClickHelpGameItem>(node);
        // The cell's btn is the button on its own node, and this binding is its onClick.
        BindClick(node, [this, cell] { OnItemClick(cell); });
        items.insert(items.begin(), cell);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->Show(i < nowGetItemDatas.size() ? &nowGetItemDatas[i] : nullptr);
        items[i]->SetSelected(false);
    }
    // The selection stays on its cell, whatever that cell shows now.
    if (nowSelectItem) nowSelectItem->SetSelected(true);
}

void StoryClickHelpGamePanel::CheckGameFinish() {
    // Reached after each use; with 4 of 5 served it returns and play goes on.
    if (nowUseCount < needUseCount) return;
    const Ref<Node> finish = Get(imageFinish);
    finish->SetActive(true);
    const Ref<Animator> finishAnim = finish->Get<Animator>();
    finishAnim->Play("Open");
    SoundManager::Instance().PlaySound(kFinishSound);
    // Kept with the game's sounds, so that a window closed during the finish silences it too.
    playedSoundIds.push_back(kFinishSound);
    // The result is reported only after the "Open" clip has had time to play out.
    timeId = StartTimer(finishAnim->ClipLength("Open"), [this] { OnGameFinish(true); });
    SetActive("imageMask", true);
    // This node is optional in a level, so OnLevelLoaded may have left the reference null.
    if (rectItemFinish) {
        rectItemFinish->Get("startShow")->SetActive(false);
        rectItemFinish->Get("finishShow")->SetActive(true);
    }
}

void StoryClickHelpGamePanel::OnGameFinish(bool success) {
    timeId = 0;
    // Success is reported before the sounds stop; without success, or without a callback, only the
    // sounds are stopped.
    if (success && onGameFinish) onGameFinish(true);
    StopPlayedSounds();
}

void StoryClickHelpGamePanel::CheckSoundPlayOrStop(const Ref<Node>& node) {
    const Ref<Node> root = node->Find("soundRoot");
    if (!root) return;
    // Commands run in child order, and names with neither prefix are skipped. A spot's first
    // picture can start a sound with "playSound_7", and its served picture can end it with
    // "stopSound_7".
    for (const Ref<Node>& command : root->Children()) {
        const std::string& name = command->Name();
        if (name.starts_with(soundPlayCheckName)) {
            const int sound = NumberAfter(name, soundPlayCheckName);
            SoundManager::Instance().PlaySound(sound);
            // Remembered so that sounds which no stop command ends are still stopped at the finish
            // or when the panel goes.
            playedSoundIds.push_back(sound);
        } else if (name.starts_with(soundStopCheckName)) {
            SoundManager::Instance().StopSoundByAudioId(NumberAfter(name, soundStopCheckName));
        }
    }
}

void StoryClickHelpGamePanel::StopPlayedSounds() const {
    // The ids stay in the list, so the finish and a later OnDestroy both go through them.
    for (const int sound : playedSoundIds) SoundManager::Instance().StopSoundByAudioId(sound);
}

}  // namespace wk

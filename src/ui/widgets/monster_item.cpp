#include "ui/widgets/monster_item.h"

#include "config/tables/monster.h"
#include "core/util/color_utils.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Values of the monster table's `Type`.
constexpr int kElite = 2;
constexpr int kBoss = 3;
constexpr int kChallengeBoss = 5;

}  // namespace

void UIMonsterAnimation::SetData(std::vector<std::shared_ptr<Sprite>> frames, bool ignoreTimeScale) {
    moveSprites = std::move(frames);
    _isIgnoreTimeScale = ignoreTimeScale;
    curIndex = 0;
    timer = 0;
}

void UIMonsterAnimation::Play() {
    if (moveSprites.empty()) return;
    play = true;
    const Ref<Image> image = GetNode()->Get<Image>();
    image->SetSprite(moveSprites[curIndex]);
    image->SetEnabled(true);
}

void UIMonsterAnimation::StopAndClearImg() {
    Stop();
    GetNode()->Get<Image>()->SetEnabled(false);
}

void UIMonsterAnimation::Update() {
    if (!play || moveSprites.empty()) return;
    timer += (_isIgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * playSpeed;
    if (timer < 1) return;
    timer = 0;
    curIndex = (curIndex + 1) % moveSprites.size();
    if (moveSprites[curIndex]) GetNode()->Get<Image>()->SetSprite(moveSprites[curIndex]);
}

void MonsterItem::OnInit() {
    BindClick("", &MonsterItem::OnClick);  // the `btn` on the cell's own node
    // A flip-book added here is cleared as a found one is: the icon shows nothing until a walk has loaded.
    icon_->GetOrAddComponent<UIMonsterAnimation>()->StopAndClearImg();
}

void MonsterItem::SetData(int monsterId, bool ignoreTimeScale) {
    itemId = monsterId;
    // Each call supersedes the walk still loading, also one of the same monster, which the cell's name alone would not
    // tell apart: its frames would then be added to this walk's.
    ++request_;
    // The cell can be found by its monster's id.
    GetNode()->SetName(std::to_string(monsterId));
    icon_.SetActive(false);
    const auto* monster = Configs::Monster().Find(monsterId);
    // A monster without a row hides the name, which would otherwise be the one the cell showed before.
    SetActive("textName", monster && showName);
    if (!monster) return;
    SetText("textName", GetMonsterName(*monster));
    SetColor(icon_, Utils::HexColorToColor(monster->MonsterColor));
    LoadWalk(monster, ignoreTimeScale);
}

Task<> MonsterItem::LoadWalk(const Configs::MonsterItem* monster, bool ignoreTimeScale) {
    const int request = request_;
    // One frame for each `AnimRes` (the `needNum`). All frames are asked for at once; the walk still starts only when
    // the last has come. A superseded walk's frames stay in the view's cache, which gives them back with the view, so
    // no release is needed here.
    std::vector<Task<std::shared_ptr<Sprite>>> loads;
    for (const std::string& frame : monster->AnimRes) {
        loads.push_back(ResComp()->LoadSpriteAsyncByAtlas(monster->AtlasPath, frame));
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& load : loads) sprites.push_back(co_await load);
    // The cell's template may have gone while the frames loaded.
    if (IsDestroy() || request != request_ || !icon_) co_return;
    RefreshAnim(std::move(sprites), static_cast<float>(monster->PlaySpeed), ignoreTimeScale);
}

void MonsterItem::RefreshAnim(std::vector<std::shared_ptr<Sprite>> frames, float speed, bool ignoreTimeScale) {
    const Ref<UIMonsterAnimation> walk = Get<UIMonsterAnimation>(icon_);  // the `spAnim`
    walk->SetData(std::move(frames), ignoreTimeScale);
    walk->playSpeed = speed;
    icon_.SetActive(true);
    walk->Play();
}

// No `SetClickData`: its one flag is the public `showDesc`, which callers set.
void MonsterItem::OnClick() {
    if (showDesc && Configs::Monster().Contains(itemId)) {
        UIManager::OpenWindow(WindowModel::MonsterDescTipView, {itemId});
    }
}

std::string MonsterItem::GetMonsterName(const Configs::MonsterItem& monster) {
    if (monster.Type == kElite) return monster.Name + "<color=#FF00D7>(精英)</color>";
    if (monster.Type == kBoss || monster.Type == kChallengeBoss) return monster.Name + "<color=red>(首领)</color>";
    return monster.Name;
}

}  // namespace wk

#include "activities/turtle_match/turtle_item.h"

#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"

namespace wk {
namespace {

using E = TurtleGameEnum;

/// Each pack draws a look of its own, so that it does not tell the turtle's colour.
int DrawPackLook() { return Random::Cosmetic().Range(1, E::TURTLE_COLOR_TOTAL_COUNT + 1); }

constexpr float kPopScale = 1.4f, kPopTime = 0.2f;

void PlayMoveSound() { SoundManager::Instance().PlaySound(E::AUDIO_TURTLE_MOVE); }

}  // namespace

void TurtleItem::OnInit() {
    TurtleImg = Get<Image>("TurtleImg");
    packageBg = Get<Image>("PackageBg");
    topPackageFragment = Get<Image>("topPackageFragment");
    bottomPackageFragment = Get<Image>("bottomPackageFragment");
    selectBg = Get<Image>("selectBg");
    for (const auto& image : {packageBg, topPackageFragment, bottomPackageFragment, TurtleImg}) {
        image->GetNode()->SetActive(false);
    }
    // Board turtles take no taps; the colour choices do.
    if (GetNode()->GetComponent<Button>()) BindClick("", &TurtleItem::OnClickItemButton);
}

void TurtleItem::OnDestroy() {
    if (GetNode()) GetNode()->Destroy();  // the node may have gone with its panel first
    itemData_.reset();
    OnClick = {};
}

void TurtleItem::SetData(const TurtleTilePtr& tile) {
    if (!tile) return Log::LogError("TurtleTile is null");
    itemData_ = tile;
    RefreshPackageBg();
}

void TurtleItem::OnClickItemButton() {
    if (OnClick) OnClick(itemData_);
}

void TurtleItem::SetTurtleImgScale(float scale) { TurtleImg->GetNode()->SetLocalScale(Vec3(scale, scale, 1)); }

Task<> TurtleItem::ShowPicture(Ref<Image> image, std::string path) {
    if (path.empty()) co_return;
    const bool loaded = co_await ResComp()->setImgResWithPath(image, path);
    // The item, or its panel with the image, may have gone while the picture loaded.
    if (!IsDestroy() && image) image->GetNode()->SetActive(loaded);
}

void TurtleItem::RefreshTurtleImg() {
    // An item never given its tile has no colour to show.
    if (itemData_) ShowPicture(TurtleImg, TurtleMatchGameMgr::GetTurtleImgUrlById(itemData_->Id()));
}

void TurtleItem::RefreshPackageBg() {
    if (itemData_->State() == E::TurtleState::Pick) return packageBg->GetNode()->SetActive(false);
    const int look = DrawPackLook();
    SetPackageFragment(look);
    ShowPicture(packageBg, TurtleMatchGameMgr::GetPackageImgUrlById(look));
}

/// The halves stay hidden until the pack opens.
void TurtleItem::SetPackageFragment(int id) {
    topPackageFragment->GetNode()->SetActive(false);
    bottomPackageFragment->GetNode()->SetActive(false);
    const std::string top = TurtleMatchGameMgr::GetTopPackageImgUrlById(id, true);
    const std::string bottom = TurtleMatchGameMgr::GetTopPackageImgUrlById(id, false);
    // A pack without a half still outdates the half of the pack shown before, if that is loading yet.
    ResComp()->setImgResWithPath(topPackageFragment, top);
    ResComp()->setImgResWithPath(bottomPackageFragment, bottom);
}

void TurtleItem::Spawn(Vec3 spawnPosition, Vec3 endPosition) {
    PlayMoveSound();
    PlaySpawnAnim(spawnPosition, endPosition);
}

/// The pack comes to rest at a random angle after two turns and more.
void TurtleItem::PlaySpawnAnim(Vec3 spawnPosition, Vec3 endPosition) {
    const Ref<Node>& node = GetNode();
    node->SetPosition(spawnPosition);
    node->SetActive(true);
    const TurtleTilePtr tile = itemData_;
    Tween::Move(node, endPosition, E::TURTLE_DROP_ANIMATION)
        .SetEase(Ease::Linear)
        .OnComplete({this, [tile, endPosition] { tile->Position = endPosition; }});
    const float angle = Random::Cosmetic().Range(0.0f, 360.0f) + 720;
    Tween::Rotate(node, {0, 0, angle}, E::TURTLE_DROP_ANIMATION, RotateMode::Beyond360).SetEase(Ease::Linear);
    Tween::Scale(node, E::TURTLE_UNOPEN_SCALE, E::TURTLE_DROP_ANIMATION).SetEase(Ease::Linear);
}

void TurtleItem::Place(const TurtleCell& cell) { PlayPlaceAnim(cell.Trans()->Position()); }

/// The flight into the cell, then the opening: the halves part and fade while the turtle fades in. 0.9 s in all.
Task<> TurtleItem::PlayPlaceAnim(Vec3 target) {
    PlayMoveSound();
    const Ref<Node> node = GetNode();
    const TurtleTilePtr tile = itemData_;
    co_await Tween::Sequence()
        .Append(Tween::Move(node, target, E::TURTLE_PLACE_ANIMATION).SetEase(Ease::Linear))
        .Join(Tween::Rotate(node, {0, 0, 360}, E::TURTLE_PLACE_ANIMATION, RotateMode::Beyond360).SetEase(Ease::Linear))
        .Join(Tween::Scale(node, E::TURTLE_PLACE_SCALE, E::TURTLE_PLACE_ANIMATION))
        .SetTarget(node)
        .Finished();
    tile->Position = target;
    if (IsDestroy() || !node) co_return;
    packageBg->GetNode()->SetActive(false);
    topPackageFragment->GetNode()->SetActive(true);
    bottomPackageFragment->GetNode()->SetActive(true);
    TurtleImg->color.a = 0;
    RefreshTurtleImg();
    const auto part = [](const Ref<Image>& half, float dy) {
        const Ref<RectTransform> rect = half->GetNode()->Get<RectTransform>();
        const Ref<Node> halfNode = half->GetNode();
        return Tween::Sequence()
            .Append(MoveAnchoredTo(rect, rect->AnchoredPosition() + Vec2(0, dy), E::TURTLE_BREAK_ANIMATION)
                        .SetEase(Ease::InQuad)
                        .OnComplete({halfNode.Get(), [halfNode] { halfNode->SetActive(false); }}))
            .Join(FadeTo(half, 0, E::TURTLE_BREAK_ANIMATION).SetEase(Ease::Linear));
    };
    co_await Tween::Sequence()
        .Append(part(topPackageFragment, E::TURTLE_BREAK_MOVE))
        .Join(part(bottomPackageFragment, -E::TURTLE_BREAK_MOVE))
        .Join(FadeTo(TurtleImg, 1, E::TURTLE_BREAK_ANIMATION).SetEase(Ease::Linear))
        .SetTarget(node)
        .Finished();
}

/// Nobody waits for it: the game moves the turtle under the opened area at once.
void TurtleItem::PlayCollectAnim(Vec3 endPosition) {
    PlayMoveSound();
    const Ref<Node>& node = GetNode();
    Tween::Sequence()
        .Append(Tween::Scale(node, kPopScale, kPopTime))
        .Append(Tween::Scale(node, E::TURTLE_RECYCLE_SCALE, kPopTime))
        .Append(Tween::Move(node, endPosition, E::TURTLE_RECYCLE_ANIMATION))
        .SetTarget(node);
}

void TurtleItem::PlaySelectAnim(bool isSelect) { selectBg->GetNode()->SetActive(isSelect); }

}  // namespace wk

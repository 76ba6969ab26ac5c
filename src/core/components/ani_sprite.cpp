#include "core/components/ani_sprite.h"

#include "engine/base/time.h"
#include "engine/render/sprite_renderer.h"

namespace wk {

void AniSprite::Play() {
    indexSprte = 0;
    timer = 0;
    isPlay = true;
}

void AniSprite::Update() {
    if (!isPlay || sprites.empty()) return;
    timer += Time::DeltaTime();
    if (timer < speed) return;
    timer = 0;
    // The frames are public and may have been replaced by fewer since the last change.
    GetNode()->Get<SpriteRenderer>()->sprite = sprites[indexSprte % sprites.size()];
    indexSprte = (indexSprte + 1) % sprites.size();
    isPlay = isLoop || indexSprte > 0;
}

}  // namespace wk

#include "core/components/ani_sprite.h"

#include "engine/base/time.h"
#include "engine/render/sprite_renderer.h"

namespace wk {

void AniSprite::Play() {
    next_ = 0;
    timer_ = 0;
    isPlay_ = true;
}

void AniSprite::Update() {
    if (!isPlay_ || sprites.empty()) return;
    timer_ += Time::DeltaTime();
    if (timer_ < speed) return;
    timer_ = 0;
    GetNode()->Get<SpriteRenderer>()->sprite = sprites[next_ % sprites.size()];
    next_ = (next_ + 1) % sprites.size();
    isPlay_ = isLoop || next_ > 0;
}

}  // namespace wk

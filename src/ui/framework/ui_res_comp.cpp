#include "ui/framework/ui_res_comp.h"

#include <filesystem>

#include "core/effect/effect_helper.h"
#include "core/effect/effect_sorting.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/text/text_utils.h"
#include "core/timer_mgr.h"
#include "engine/base/engine_log.h"
#include "engine/base/ordered_map.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image.h"
#include "ui/framework/ui_base.h"

namespace wk {
namespace {

using SpritePtr = std::shared_ptr<Sprite>;

// Glyphs of the emoji font are no atlas's either.
bool IsLoosePicture(const std::string& path) {
    return path.find("NoAtlasPic") != std::string::npos || path.starts_with("emoji:");
}

std::string AtlasOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) throw Error("The sprite address has no folder: " + path);
    return path.substr(0, slash + 1) + MyUtils::GetLastFolderName(path) + ".spriteatlas";
}

Task<SpritePtr> Download(const std::string& url) {
    const TaskSource<SpritePtr> arrival;
    ResHelper::LoadResByHttpAsync(url, [arrival](SpritePtr sprite, const std::string&) { arrival.SetResult(sprite); });
    return arrival.GetTask();
}

}  // namespace

// The completion callback is the task's result: true once the sprite is shown, false otherwise.
// Callers hold the image itself and this view's holder, so neither the node nor a UIResComp is passed, and the task's
// result stands for the completion callback. With `cover`, the request made last wins rather than the load that ends
// last: a reused cell must not end on the picture of the item it showed before.
Task<bool> UIResComp::setImgResWithPath(Ref<Image> image, std::string path, SpriteOptions options,
                                        Ref<const Object> requester) {
    if (!image) co_return false;
    // An empty path asks for no picture, and so outdates the one in flight: an item's older picture never lands.
    if (path.empty()) {
        if (options.cover) VoidSpriteRequest(image);
        co_return false;
    }
    const int key = image->GetNode()->InstanceId();
    const int request = ++requestCount_;
    if (options.cover) latestRequests_[key] = request;
    if (options.hideUntilLoaded) image->GetNode()->SetActive(false);

    // A web picture is awaited like an asset, so that the result says whether the picture is shown.
    const SpritePtr sprite = co_await GetSpriteWithPath(path);
    if (options.cover) {
        if (ValueOr(latestRequests_, key) != request) co_return false;
        latestRequests_.erase(key);
    }
    // An image gone meanwhile leaves its sprite with the view, which gives all of its sprites back when it goes.
    if (!image || _isDestroy || (requester.WasSet() && !requester)) co_return false;
    if (!sprite) {
        // A picture missing from the content is a fault of the content, worth a line; a web picture may just be slow.
        if (!MyUtils::PathIsRemoteUrl(path)) EngineLog::Error("图片" + path + "加载失败");
        co_return false;
    }
    if (options.cover || !image->GetSprite()) image->SetSprite(sprite);
    // A web picture keeps the image's own size whatever its pixels are: only assets are drawn at their native size.
    if (options.nativeSize && !MyUtils::PathIsRemoteUrl(path)) image->SetNativeSize();
    if (options.hideUntilLoaded) image->GetNode()->SetActive(true);
    co_return true;
}

void UIResComp::ClearSprite(const Ref<Image>& image) {
    VoidSpriteRequest(image);
    image->SetSprite(nullptr);
}

void UIResComp::VoidSpriteRequest(const Ref<Image>& image) { latestRequests_.erase(image->GetNode()->InstanceId()); }

// The (path, sprite) callback is the task's result: the caller holds the path it asked for.
Task<SpritePtr> UIResComp::GetSpriteWithPath(std::string path) {
    if (path.empty()) return FromResult<SpritePtr>(nullptr);
    return MyUtils::PathIsRemoteUrl(path) ? Download(path) : LoadSpriteAsyncByAtlas(std::move(path));
}

Task<SpritePtr> UIResComp::LoadSpriteAsyncByAtlas(std::string path, SpriteCallback callback) {
    const std::string atlasPath = IsLoosePicture(path) ? "" : AtlasOf(path);
    co_return co_await LoadSpriteAsyncByAtlas(atlasPath, path, callback);
}

Task<SpritePtr> UIResComp::LoadSpriteAsyncByAtlas(std::string atlasPath, std::string spPath, SpriteCallback callback) {
    if (IsLoosePicture(spPath)) co_return co_await LoadSpriteAsyncByPath(spPath, callback);
    // A bare frame name is only unique within its atlas.
    const std::string key = spPath.find('/') == std::string::npos ? atlasPath + "/" + spPath : spPath;
    const std::string spriteName = std::filesystem::path(spPath).stem().string();
    SpritePtr sprite;
    if (const auto* cached = FindValue(_spriteDict, key)) {
        sprite = cached->sprite;
    } else if (const auto atlas = co_await ResHelper::LoadAssetAsync<SpriteAtlas>(atlasPath)) {
        sprite = atlas->GetSprite(spriteName);
        if (!Keep(key, sprite, atlasPath)) co_return nullptr;
    } else {
        // A failed load holds its address too; nothing would give it back later, as no entry is made.
        ResHelper::UnloadAsset(atlasPath);
        if (callback) Log::LogError("不存在图集！ path: {0}", atlasPath);
        if (!_isDestroy) Log::EditorLogErr("加载{0}失败 - spriteName:{1}", atlasPath, spriteName);
        co_return nullptr;
    }
    // The callback hears of the sprite's own address, as from the cache, not of its atlas; and never once the view
    // has gone, whose widgets it would touch.
    callback(spPath, sprite);
    co_return sprite;
}

Task<SpritePtr> UIResComp::LoadSpriteAsyncByPath(std::string spritePath, SpriteCallback callback) {
    SpritePtr sprite;
    if (const auto* cached = FindValue(_spriteDict, spritePath)) {
        sprite = cached->sprite;
    } else {
        sprite = co_await ResHelper::LoadAssetAsync<Sprite>(spritePath);
        if (!Keep(spritePath, sprite, spritePath)) co_return nullptr;
    }
    // Called here rather than as the loader's completion, so that it never runs once the view has gone.
    callback(spritePath, sprite);
    co_return sprite;
}

bool UIResComp::Keep(const std::string& path, SpritePtr sprite, const std::string& heldAddress) {
    if (_isDestroy) {
        ResHelper::UnloadAsset(heldAddress);
        return false;
    }
    SpriteCacheInfo& cached = _spriteDict[path];
    cached.sprite = std::move(sprite);
    cached.holds.push_back(heldAddress);
    return true;
}

void UIResComp::UnloadSprite(const std::string& path) {
    const auto cached = _spriteDict.extract(path);
    if (!cached) return;
    for (const std::string& address : cached.mapped().holds) ResHelper::UnloadAsset(address);
}

void UIResComp::ClearSprites() {
    while (!_spriteDict.empty()) UnloadSprite(std::string(_spriteDict.begin()->first));
}

int UIResComp::StartTimer(float delayTime, Delegate<int> func, bool isLoop, float interval, bool isIgnoreTimeScale) {
    return _timerList.emplace_back(TimerMgr::Add(delayTime, std::move(func), isLoop, interval, isIgnoreTimeScale));
}

void UIResComp::StopTimer(int timerId) {
    const auto recorded = std::ranges::find(_timerList, timerId);
    if (recorded == _timerList.end()) return;
    TimerMgr::Remove(timerId);
    _timerList.erase(recorded);
}

void UIResComp::ClearTimers() {
    for (const int timerId : std::exchange(_timerList, {})) TimerMgr::Remove(timerId);
}

std::shared_ptr<UIEffectItem> UIResComp::PlayEffect(const std::string& path, const Ref<Node>& parent, int audioId,
                                                    EffectCallback callBackR) {
    return PlayAboveView(path, parent, audioId, 1, std::move(callBackR));
}

std::shared_ptr<UIEffectItem> UIResComp::PlayEffectSpecial(const std::string& path, const Ref<Node>& parent,
                                                           int audioId, float scale) {
    return PlayAboveView(path, parent, audioId, scale, {});
}

std::shared_ptr<UIEffectItem> UIResComp::PlayAboveView(const std::string& path, const Ref<Node>& parent, int audioId,
                                                       float scale, EffectCallback callBackR) {
    return PlayEffect(path, parent, mWin ? mWin->nowSortOrder : -1, mWin ? EnumName(mWin->sortingLayer) : "", audioId,
                      scale, std::move(callBackR));
}

std::shared_ptr<UIEffectItem> UIResComp::PlayEffect(const std::string& path, const Ref<Node>& parent, int baseSort,
                                                    std::string layerName, int audioId, float scale,
                                                    EffectCallback callBackR) {
    // An effect played for a destroyed view would never be recycled, as its list has been cleared for good.
    if (_isDestroy) return nullptr;
    // The scale goes with the placement, applied as the instance arrives: the `EffectItemBase::SetScale` step.
    const auto effect = EffectHelper::PlayEffectAsync<UIEffectItem>(
        path, {.parent = parent, .scale = scale, .audioId = audioId},
        [=](const std::string& loadedPath, std::shared_ptr<UIEffectItem> loaded) {
            loaded->SetSortingOrder(layerName, baseSort);
            callBackR(loadedPath, loaded);
        });
    if (effect) _effectList.push_back(effect);
    return effect;
}

void UIResComp::StopEffect(const std::shared_ptr<UIEffectItem>& itemV2) {
    EffectHelper::RecyleEffect(itemV2);
    std::erase(_effectList, std::shared_ptr(itemV2));
}

void UIResComp::ReSortAllEffect(int baseSort, const std::string& layerName) {
    if (baseSort < 0) return;
    for (const auto& effect : _effectList) {
        if (effect->EffectObj()) effect->SetSortingOrder(layerName, baseSort);
    }
    for (const Ref<Node>& mount : _effectMountTransList) Utils::SetEffectOrderBaseOnUIOrder(mount, baseSort, layerName);
}

void UIResComp::ClearAllEffect() {
    for (const auto& effect : std::exchange(_effectList, {})) EffectHelper::RecyleEffect(effect);
    _effectMountTransList.clear();
}

void UIResComp::RegistAllEffctOnLoadComplete(const Ref<Node>& root) {
    for (const Ref<ParticleSystem>& particles : root->GetComponentsInChildren<ParticleSystem>()) {
        const Ref<Node> mount = particles->GetNode()->Parent();
        // A system at the top of a detached template has nothing above it to sort by.
        if (!mount || mount->TryGet<ParticleSystem>()) continue;
        if (std::ranges::find(_effectMountTransList, mount) == _effectMountTransList.end())
            _effectMountTransList.push_back(mount);
    }
}

void UIResComp::ClearAll() {
    ClearAllEffect();
    ClearSprites();
    ClearTimers();
}

}  // namespace wk

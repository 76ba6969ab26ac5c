#include "core/res/res_helper.h"

#include <algorithm>
#include <map>

#include "core/log/log.h"
#include "core/res/game_object_pool.h"
#include "core/timer_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "engine/io/http_client.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"
#include "engine/template/template.h"

namespace wk {
namespace {

constexpr float kPoolLifeTime = 10;
constexpr float kSweepDelay = 0.1f;

constexpr char kCommonAtlas[] = "Assets/Art/Monster/CommonZombieAndEffect.spriteatlas";
constexpr char kShadowAtlas[] = "Assets/Art/Monster/ZombieShadow.spriteatlas";
constexpr char kEarlyAtlas[] = "Assets/Art/Monster/ZombieEP1_10.spriteatlas";
/// Monster atlases that stay loaded for the rest of the run, wherever their folder.
constexpr std::string_view dontUnloadRes[] = {"CommonZombieAndEffect.spriteatlas", "ZombieShadow.spriteatlas",
                                              "ZombieEP1_10.spriteatlas"};
constexpr const char* needUnload[] = {
    "Assets/GameAssets/Audio/Kill.mp3",
    "Assets/GameAssets/Prefabs/Character/Hero.prefab",
    "Assets/GameAssets/UI/Prefab/Battle/UIBattleMainView.prefab",
    "Assets/Art/EffectNew/Prefabs/Battle/fx_tongyong_fire.prefab",
};

/// Each pool holds one load of its template.
struct Pools {
    /// A pool released by its last user is marked `isWaitingClear`, which costs no allocation: that flag is its place
    /// in a `_waitClearPoolSet`, its clearing `RemoveWaitClearPool`, and a pass needs no `_waitClearPoolList`.
    std::map<std::string, GameObjectPool, std::less<>> _gameObjectPools;
};

struct Downloads {
    std::map<std::string, std::shared_ptr<Sprite>> httpPathSpriteDic;
    std::map<std::string, std::vector<ResHelper::SpriteCallback>> httpPathLoadingList;
};

bool IsNeverReleased(std::string_view path) {
    return std::ranges::any_of(dontUnloadRes, [&](std::string_view name) { return path.ends_with(name); });
}

GameObjectPool* FindPool(std::string_view path) { return FindValue(Immortal<Pools>()._gameObjectPools, path); }

/// Whether the pool was cleared.
bool ClearPoolIfIdle(const std::string& path, float lifeTime) {
    if (!FindPool(path)->CheckCanClear(lifeTime)) return false;
    Pools& pools = Immortal<Pools>();
    auto entry = pools._gameObjectPools.extract(path);
    entry.mapped().Clear();
    AssetStore::Release(entry.key());
    return true;
}

/// One download, cached; nothing is cached on failure, so a later request tries again. Kept out of `ResHelper`:
/// only `LoadResByHttpAsync` may start one, so that two callers of one URL never download it twice.
Task<std::shared_ptr<Sprite>> ExcuteLoadResByHttpAsync(std::string url) {
    if (const auto cached = ValueOr(Immortal<Downloads>().httpPathSpriteDic, url)) co_return cached;
    Log::LogInfo("LoadResByHttpAsync url: " + url);
    HttpRequest request;
    request.url = url;
    const HttpResponse response = co_await Http::Fetch(request);
    const auto sprite = response.IsOk() ? Sprite::Decode(response.body, url) : nullptr;
    if (sprite) {
        Immortal<Downloads>().httpPathSpriteDic[url] = sprite;
    } else {
        EngineLog::Error("LoadResByHttpAsync Error downloading image url: " + url);
    }
    co_return sprite;
}

}  // namespace

// `LoadAssetAsync<T>` has no form with a completion callback and a load handle: every caller awaits the task, which
// gives the asset or null, and the asset store's count of loads by path stands in for the handle.
bool ResHelper::CheckPath(const std::string& path) {
    if (path.empty()) Log::LogError("assetPath为空");
    return !path.empty();
}

Task<Ref<Node>> ResHelper::LoadGameObjectAsync(AssetPath path, Ref<Node> parent, InstanceCallback callback,
                                               bool isUsePool) {
    if (!CheckPath(path)) co_return nullptr;
    Pools& pools = Immortal<Pools>();
    std::shared_ptr<Template> source;
    if (!isUsePool || !FindPool(path.Text())) {
        source = co_await AssetStore::LoadAsync<Template>(path.Text());
        if (source && isUsePool) pools._gameObjectPools.try_emplace(path.Text(), source);
    }

    Ref<Node> instance;
    // A parent that ended during the load gets no instance: under a dead parent it would be lost at once.
    if (parent || !parent.WasSet()) {
        if (GameObjectPool* pool = isUsePool ? FindPool(path.Text()) : nullptr) {
            // RemoveWaitClearPool: in use again, it is no longer to be cleared. Done before the callback, so that a
            // callback that releases the path again leaves the pool queued.
            pool->isWaitingClear = false;
            instance = pool->Alloc(parent);
        } else if (source) {
            instance = source->Instantiate(parent);
        }
    }
    callback(path.Text(), instance);
    co_return instance;
}

Task<Ref<Node>> ResHelper::LoadGameObjectFor(Ref<Object> host, AssetPath path, Ref<Node> parent, bool isUsePool,
                                             bool release) {
    const Ref<Node> instance = co_await LoadGameObjectAsync(path, std::move(parent), {}, isUsePool);
    if (host) co_return instance;
    // Destruction waits for the end of the frame; until then an instance of no pool would be drawn.
    if (instance && !FindPool(path.Text())) instance->SetActive(false);
    RecycleGameObject(path.Text(), instance);
    if (release) UnloadAsset(path.Text());
    co_return nullptr;
}

bool ResHelper::RecycleGameObject(std::string_view path, const Ref<Node>& instance, bool destroy) {
    if (!instance || path.empty()) return false;
    instance->SetLocalScale(1);
    GameObjectPool* pool = FindPool(path);
    if (pool) {
        pool->Free(instance, destroy);
    } else {
        instance->Destroy();
    }
    return pool != nullptr;
}

void ResHelper::UnloadAsset(std::string_view path) {
    if (path.empty()) return;
    if (GameObjectPool* pool = FindPool(path)) {
        pool->isWaitingClear = true;
    } else if (IsNeverReleased(path)) {
        Log::LogInfo("[不释放] " + std::string(path));
    } else {
        // The store's count of loads by path is the `_dict` of handles and counts.
        AssetStore::Release(std::string(path));
    }
}

void ResHelper::UnloadAll() {
    Pools& pools = Immortal<Pools>();
    for (auto next = pools._gameObjectPools.begin(); next != pools._gameObjectPools.end();) {
        const std::string path = next->first;
        GameObjectPool& pool = next++->second;
        // Effects of the scene being left are still out; their pool goes once they are back or gone.
        if (!ClearPoolIfIdle(path, 0)) pool.isWaitingClear = true;
    }
    TimerMgr::Add(kSweepDelay, &AssetStore::Sweep);
}

void ResHelper::OnUpdate() { UpdateGameObjectPools(); }

// The pass tests the flag of every pool rather than walking a set of the waiting ones: there are a few dozen
// templates at most, and the flag keeps a release free of allocation.
void ResHelper::UpdateGameObjectPools() {
    auto& pools = Immortal<Pools>()._gameObjectPools;
    for (auto next = pools.begin(); next != pools.end();) {
        const auto& [path, pool] = *next++;
        if (pool.isWaitingClear) ClearPoolIfIdle(path, kPoolLifeTime);
    }
}

// Loads are served in the order asked, so the load priority (100) that scene loads ask for has nothing to reorder.
// No caller passes a completion callback, so there is none: callers await the task, which fails with an error naming
// the scene rather than completing with an empty one. `additive` serves the main scene, which is loaded beside the
// persistent roots at start-up.
Task<> ResHelper::LoadSceneAsync(std::string path, bool additive) {
    if (!CheckPath(path)) co_return;
    const auto scene = co_await AssetStore::LoadAsync<Template>(path);
    AssetStore::Release(path);
    if (!scene) throw Error("Cannot load the scene " + path);
    if (!additive) Scene::DestroyTransientRoots();
    scene->InstantiateScene();
}

Task<> ResHelper::LoadBattleRes(ProgressCallback progress) {
    const bool early = IsEarlyNormalBattle();
    std::vector<std::string> paths = {early ? kEarlyAtlas : kCommonAtlas, kShadowAtlas};
    paths.insert(paths.end(), std::begin(needUnload), std::end(needUnload));
    if (!early) paths.emplace_back(kEarlyAtlas);
    co_await LoadMultiRes(paths, progress);
    Log::LogInfo("加载完成战斗资源");
}

Task<> ResHelper::LoadMultiRes(std::vector<std::string> paths, ProgressCallback progress) {
    float loaded = 0;
    for (const std::string& path : paths) {
        if (path.ends_with(".spriteatlas")) {
            co_await LoadAssetAsync<SpriteAtlas>(path);
        } else if (path.ends_with(".mp3")) {
            co_await LoadAssetAsync<AudioClip>(path);
        } else {
            co_await LoadAssetAsync<Template>(path);
        }
        progress(++loaded / static_cast<float>(paths.size()));
    }
}

void ResHelper::UnLoadBattleRes() {
    for (const char* path : needUnload) UnloadAsset(path);
}

Task<> ResHelper::LoadResByHttpAsync(std::string url, SpriteCallback callback) {
    auto& waiting = Immortal<Downloads>().httpPathLoadingList;
    waiting[url].push_back(std::move(callback));
    if (waiting[url].size() > 1) co_return;
    const auto sprite = co_await ExcuteLoadResByHttpAsync(url);
    const auto callers = waiting.extract(url);
    if (callers.empty()) co_return;
    // One caller that fails must not keep the image from the callers after it.
    for (const SpriteCallback& caller : callers.mapped()) Guarded([&] { caller(sprite, url); });
}

void ResHelper::UnloadHttpSpriteRes() { Immortal<Downloads>() = {}; }

}  // namespace wk

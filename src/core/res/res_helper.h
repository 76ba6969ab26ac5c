#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/port.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/base/delegate.h"
#include "engine/scene/node.h"

namespace wk {

class Sprite;

/// The one gateway to assets. Each load of a path is matched by one `UnloadAsset`, whether or not it succeeded.
/// The asset store keeps the count of loads of each path, so this class keeps no table of its own: the store's
/// `LoadAsync` and `Release` are what a `ResHandlerMgr::LoadAsset` and `ResHandlerMgr::Unload` would be.
class ResHelper {
public:
    /// (path, instance or null).
    using InstanceCallback = Delegate<const std::string&, Ref<Node>>;
    /// (sprite or null, URL).
    using SpriteCallback = Delegate<std::shared_ptr<Sprite>, const std::string&>;
    /// From 0 to 1.
    using ProgressCallback = Delegate<float>;

    /// Null on failure.
    template <class T>
    static Task<std::shared_ptr<T>> LoadAssetAsync(std::string path) {
        if (!CheckPath(path)) co_return nullptr;
        co_return co_await AssetStore::LoadAsync<T>(path);
    }
    /// An instance of a template; null on failure, or when the parent was destroyed meanwhile.
    /// With a pool that already exists it calls back and completes inside the call. One task type serves for
    /// `LoadGameObjectAsyncAwaitable` too.
    static Task<Ref<Node>> LoadGameObjectAsync(AssetPath path, Ref<Node> parent, InstanceCallback callback = {},
                                               bool isUsePool = true);
    /// The same for a load that only `host` takes: what arrives after the host has ended is given back (recycled,
    /// and its load released when `release`), and the result is null. A member coroutine of the host is unwound at
    /// that wait, so it could not give it back itself.
    static Task<Ref<Node>> LoadGameObjectFor(Ref<Object> host, AssetPath path, Ref<Node> parent, bool isUsePool = true,
                                             bool release = true);
    /// Gives an instance back to its pool. Without a pool it is destroyed, and the result is false.
    static bool RecycleGameObject(std::string_view path, const Ref<Node>& instance, bool destroy = false);
    /// Releases one load. A pool is cleared once it has been idle for ten seconds.
    static void UnloadAsset(std::string_view path);
    /// Clears every pool that has no instance in use.
    static void UnloadAll();
    static void OnUpdate();

    /// Replaces every root that is not persistent, unless `additive`. Throws when the scene cannot be loaded.
    static Task<> LoadSceneAsync(std::string path, bool additive = false);

    /// Whether the battle being started is a normal one on the first seven levels, which needs fewer monster pictures.
    static inline Port<bool()> IsEarlyNormalBattle;
    static Task<> LoadBattleRes(ProgressCallback progress = {});
    static Task<> LoadMultiRes(std::vector<std::string> paths, ProgressCallback progress = {});
    static void UnLoadBattleRes();

    /// Downloads an image once for all who ask for it.
    static Task<> LoadResByHttpAsync(std::string url, SpriteCallback callback);
    /// Forgets the downloaded images and those who wait for one.
    static void UnloadHttpSpriteRes();

    static std::string GetUIResRootFolder() { return "Assets/GameAssets/UI/Texture/"; }
    static std::string GetUINoAtlasPicFolder() { return "Assets/GameAssets/UI/NoAtlasPic/"; }
    // There is no GetSystemFont: every text draws with the installed fonts, which hold any character a name or a
    // message can have, so no text is switched to another font to show them.

private:
    static bool CheckPath(const std::string& path);
    /// Clears the released pools that have been idle for ten seconds.
    static void UpdateGameObjectPools();
};

}  // namespace wk

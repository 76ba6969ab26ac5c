#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/object.h"
#include "engine/task/task.h"

namespace wk {

class Image;
class Node;
class Sprite;
class UIBase;
class UIEffectItem;

/// The address of a sprite of the interface, from its path below the texture folder: "Common/star.png".
inline std::string UITexture(std::string_view path) { return "Assets/GameAssets/UI/Texture/" + std::string(path); }

/// The address of an icon that a table names either below the texture folder or from the root.
inline std::string IconAddress(const std::string& icon) {
    return icon.empty() || icon.starts_with("Assets/") || icon.starts_with("emoji:") ? icon : UITexture(icon);
}

/// The address of an effect of the interface, from its name: "ui_fx_obtain_big".
inline std::string UIEffect(std::string_view name) {
    return "Assets/Art/EffectNew/Prefabs/UI/" + std::string(name) + ".prefab";
}

/// How `UIResComp::setImgResWithPath` shows a sprite. A sprite is found by its address whether it is packed in an
/// atlas or not, so there is no `useAtlas` choice.
struct SpriteOptions {
    /// Gives the image the sprite's own size (`setNativeSize`).
    bool nativeSize = false;
    /// Hides the image until the sprite is there, so that a reused cell never shows its previous picture.
    bool hideUntilLoaded = false;
    /// Without it, an image that has a sprite by then keeps it (`isCover`).
    bool cover = true;
};

/// The sprites, timers and effects that a view and its widgets have taken, all given back when the view goes.
class UIResComp : public Object {
public:
    using SpriteCallback = Delegate<const std::string&, const std::shared_ptr<Sprite>&>;
    using EffectCallback = Delegate<const std::string&, std::shared_ptr<UIEffectItem>>;

    /// Shows an asset or a web picture, and tells whether it did. Of several requests for one image the last wins.
    /// A `requester` is the widget that asks: once it has ended its load lands nowhere, though its node may stay.
    Task<bool> setImgResWithPath(Ref<Image> image, std::string path, SpriteOptions options = {},
                                 Ref<const Object> requester = {});
    /// Empties an image, and voids the request that it waits for.
    void ClearSprite(const Ref<Image>& image);
    /// Voids the request that an image waits for, and leaves the sprite it shows.
    void VoidSpriteRequest(const Ref<Image>& image);
    /// An asset or a web picture; null for an empty path or a failure.
    Task<std::shared_ptr<Sprite>> GetSpriteWithPath(std::string path);

    /// Each folder is an atlas, except for loose pictures. The loads give null on failure and once the view is gone.
    Task<std::shared_ptr<Sprite>> LoadSpriteAsyncByAtlas(std::string path, SpriteCallback callback = {});
    Task<std::shared_ptr<Sprite>> LoadSpriteAsyncByAtlas(std::string atlasPath, std::string spPath,
                                                         SpriteCallback callback = {});
    Task<std::shared_ptr<Sprite>> LoadSpriteAsyncByPath(std::string path, SpriteCallback callback = {});
    void UnloadSprite(const std::string& path);
    void ClearSprites();

    int StartTimer(float delay, Delegate<int> callback, bool loop = false, float interval = 0,
                   bool ignoreTimeScale = false);
    /// Ignores the timers of others.
    void StopTimer(int timerId);
    void ClearTimers();

    /// Plays an effect just above the view; null for an empty path.
    std::shared_ptr<UIEffectItem> PlayEffect(const std::string& path, const Ref<Node>& parent, int audioId = -1,
                                             EffectCallback callBackR = {});
    std::shared_ptr<UIEffectItem> PlayEffect(const std::string& path, const Ref<Node>& parent, int baseSort,
                                             std::string layerName, int audioId = -1, float scale = 1,
                                             EffectCallback callBackR = {});
    std::shared_ptr<UIEffectItem> PlayEffectSpecial(const std::string& path, const Ref<Node>& parent, int audioId = -1,
                                                    float scale = 1);
    void StopEffect(const std::shared_ptr<UIEffectItem>& itemV2);
    void ReSortAllEffect(int baseSort, const std::string& layerName = {});
    void ClearAllEffect();
    /// Notes the effects built into a template, so that they are sorted with the played ones.
    void RegistAllEffctOnLoadComplete(const Ref<Node>& root);

    void ClearAll();
    /// Loads that end after this release what they bring.
    void OnDestroy() { _isDestroy = true; }

    /// The view whose place in the drawing order the effects follow; null for a widget outside any view.
    Ref<UIBase> mWin;

private:
    /// A loaded sprite, and the address of its asset or atlas (its `path` or `atlasPath`) once for each hold that came
    /// with it: the length of `holds` is what `spLoadCount` or `atlasLoadCount` counts.
    struct SpriteCacheInfo {
        std::shared_ptr<Sprite> sprite;
        std::vector<std::string> holds;
    };

    /// Takes over the hold that a finished load brought; false when the view is gone.
    bool Keep(const std::string& path, std::shared_ptr<Sprite> sprite, const std::string& heldAddress);
    std::shared_ptr<UIEffectItem> PlayAboveView(const std::string& path, const Ref<Node>& parent, int audioId,
                                                float scale, EffectCallback callBackR);

    std::unordered_map<std::string, SpriteCacheInfo> _spriteDict;
    /// The latest unfinished request of each image, by the instance id of its node.
    std::unordered_map<int, int> latestRequests_;
    int requestCount_ = 0;
    std::vector<int> _timerList;
    std::vector<std::shared_ptr<UIEffectItem>> _effectList;
    std::vector<Ref<Node>> _effectMountTransList;
    bool _isDestroy = false;
};

}  // namespace wk

#pragma once

#include <memory>
#include <vector>

#include "activities/story/story_game_panel.h"

namespace wk {

class Sprite;

/// An item found in the picture and not yet used.
struct ClickHelpGameItemData {
    int itemId = 0;
    std::shared_ptr<Sprite> image;
};

/// A cell of the item bar.
class ClickHelpGameItem : public UIResBase {
public:
    void Show(const ClickHelpGameItemData* entry);
    void SetSelected(bool selected) const { SetActive("Root/select", selected); }

    ClickHelpGameItemData data;
};

/// The click-to-help game: items found in the picture fly into the bar, and a selected item is taken to the spot
/// that needs it. Its roles come from the names in the game's template: "item_N" is found, "itemUse_N" needs item N,
/// and a spot's "soundRoot" starts ("playSound_K") and stops ("stopSound_K") sounds.
class StoryClickHelpGamePanel : public StoryGamePanel {
public:
    int NeedUseCount() const { return needUseCount; }
    int NowUseCount() const { return nowUseCount; }
    const std::vector<ClickHelpGameItemData>& Collected() const { return nowGetItemDatas; }

private:
    void OnLoadComplete() override;
    void OnLevelLoaded(const Ref<Node>& gameIns) override;
    void OnHide() override { StopPlayedSounds(); }
    void OnDestroy() override;

    void OnGameBtnsClick(const Ref<Node>& button);
    void Collect(const Ref<Node>& button);
    void Use(const Ref<Node>& button);
    Task<> FlyToBar(Ref<Node> flight, int itemId, Vec3 to);
    Task<> FlyToSpot(Ref<Node> flight, Ref<Node> spot, Vec3 to);
    void OnUseOver(Ref<Node> effect);
    void OnItemClick(const Ref<ClickHelpGameItem>& cell);
    void RefreshItemScroll();
    void CheckGameFinish();
    void OnGameFinish(bool success);
    void CheckSoundPlayOrStop(const Ref<Node>& node);
    void StopPlayedSounds() const;
    /// A copy of the flying picture at a world position.
    Ref<Node> MakeFlight(Vec3 from, const std::shared_ptr<Sprite>& sprite) const;

    Ref<Node> btnsRoot;
    Ref<Node> rectItemFinish;
    int needUseCount = 0;
    int nowUseCount = 0;
    std::vector<ClickHelpGameItemData> nowGetItemDatas;
    std::vector<Ref<ClickHelpGameItem>> items;
    Ref<ClickHelpGameItem> nowSelectItem;
    bool inUseing = false;
    int timeId = 0;
    std::vector<int> playedSoundIds;
};

}  // namespace wk

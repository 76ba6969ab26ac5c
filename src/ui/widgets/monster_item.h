#pragma once

#include <memory>
#include <vector>

#include "ui/framework/ui_element.h"

namespace wk::Configs {
struct MonsterItem;
}  // namespace wk::Configs

namespace wk {

/// Turns the pages of a flip-book on its node's image, at most one a frame.
class UIMonsterAnimation : public Component {
public:
    /// Rewinds. A null frame leaves the one before it in place.
    void SetData(std::vector<std::shared_ptr<Sprite>> frames, bool ignoreTimeScale);
    void Play();
    void Stop() { play = false; }
    void StopAndClearImg();
    void Update() override;

    /// In frames a second.
    float playSpeed = 1;

private:
    /// The frames, drawn on the node's image (the `img`).
    std::vector<std::shared_ptr<Sprite>> moveSprites;
    size_t curIndex = 0;
    /// The part of a frame gone by.
    float timer = 0;
    bool play = false;
    bool _isIgnoreTimeScale = false;
};

/// A monster that walks on the spot, with its name and rank (`<MonsterItem>`). A tap describes it.
class MonsterItem : public ListItem {
public:
    virtual void SetData(int monsterId, bool ignoreTimeScale = false);
    void SetItemData(int monsterId) { SetData(monsterId); }
    int ItemId() const { return itemId; }
    /// With a coloured suffix for elites and bosses.
    static std::string GetMonsterName(const Configs::MonsterItem& monster);

    virtual void OnClick();
    /// Starts the walk once all its frames are there. The load that asked hands over its frames and speed, as the
    /// cell keeps no `sprites`, `needNum` or `speed` between loads.
    void RefreshAnim(std::vector<std::shared_ptr<Sprite>> frames, float speed, bool ignoreTimeScale);

    bool showDesc = true;
    bool showName = true;

protected:
    void OnInit() override;

private:
    Task<> LoadWalk(const Configs::MonsterItem* monster, bool ignoreTimeScale);

    Child<> icon_{this, "imgIcon"};
    /// The monster's id.
    int itemId = 0;
    int request_ = 0;
};

}  // namespace wk

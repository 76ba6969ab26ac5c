#pragma once

#include <functional>

#include "activities/turtle_match/turtle_game_enum.h"
#include "engine/task/task.h"
#include "ui/framework/ui_element.h"

namespace wk {

class Image;

/// One turtle on screen: a closed pack of a random look until it is placed, then the turtle itself. The lucky-colour
/// window uses it for its colour choices, with a selection mark. Its node and its owner's resource component are its
/// base's (the item's transform, gameObject and resComp).
class TurtleItem : public UIResBase {
public:
    void SetData(const TurtleTilePtr& tile);
    void SetClick(std::function<void(const TurtleTilePtr&)> callback) { OnClick = std::move(callback); }
    void SetTurtleImgScale(float scale);
    void RefreshTurtleImg();
    void RefreshPackageBg();
    void SetPackageFragment(int id);
    void Spawn(Vec3 spawnPosition, Vec3 endPosition);
    void Place(const TurtleCell& cell);
    void PlayCollectAnim(Vec3 endPosition);
    void PlaySelectAnim(bool isSelect);
    void OnClickItemButton();

    const TurtleTilePtr& ItemData() const { return itemData_; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void PlaySpawnAnim(Vec3 spawnPosition, Vec3 endPosition);
    /// Takes the cell's position: a coroutine takes its arguments by value, and the flight needs no more of the cell.
    Task<> PlayPlaceAnim(Vec3 target);
    /// Loads a picture and shows the image only when it came.
    Task<> ShowPicture(Ref<Image> image, std::string path);

    TurtleTilePtr itemData_;
    std::function<void(const TurtleTilePtr&)> OnClick;
    Ref<Image> TurtleImg, packageBg, topPackageFragment, bottomPackageFragment, selectBg;
};

}  // namespace wk

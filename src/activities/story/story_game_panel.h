#pragma once

#include "engine/base/delegate.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct RescueLittleGameItem;
}  // namespace wk::Configs

namespace wk {

/// A story mini-game's panel: its title bar below the screen's top inset, and the game's own template loaded into
/// its game area. Arguments: the game id, a finish action taking a bool (may be null), and whether the title shows
/// the game's description rather than its name.
class StoryGamePanel : public UIPanel {
protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    /// When the game's template is there, before its particles are ordered above the panel.
    virtual void OnLevelLoaded(const Ref<Node>& level) = 0;

    const Configs::RescueLittleGameItem* Row() const { return row_; }

    int gameId = 0;
    Delegate<bool> onGameFinish;
    bool isShowDesc = false;

private:
    Task<> LoadLevel(std::string address);

    const Configs::RescueLittleGameItem* row_ = nullptr;
};

}  // namespace wk

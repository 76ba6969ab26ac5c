#include "activities/story/story_game_panel.h"

#include "config/tables/rescue_little_game.h"
#include "core/effect/effect_sorting.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/text/language_manager.h"
#include "engine/ui/rect_transform.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/view_table.h"

namespace wk {

void StoryGamePanel::OnInit(const Args& args) {
    if (const int* id = args.Find<int>(0)) {
        gameId = *id;
    } else {
        Log::LogError("A story mini-game was opened without its id");
    }
    // A callback or flag of another type reads as missing, as optional arguments do: the panel never calls the
    // callback, and the title then shows the name.
    if (const auto* finish = args.size() > 1 ? args.Find<Delegate<bool>>(1) : nullptr) onGameFinish = *finish;
    if (const bool* showDesc = args.size() > 2 ? args.Find<bool>(2) : nullptr) isShowDesc = *showDesc;
}

void StoryGamePanel::OnLoadComplete() {
    const Ref<RectTransform> top = Get<RectTransform>("Top");
    top->SetAnchoredPosition({0, top->AnchoredPosition().y + PlatformManager::GetSafeAreaTop()});
}

void StoryGamePanel::OnShow() {
    row_ = &Configs::RescueLittleGame().At(gameId);
    SetText("Top/textTitle", isShowDesc ? LanguageManager::Instance().GetText(row_->Desc) : row_->Name);
    LoadLevel(ViewAddress("Story/" + row_->GamePrefab));
}

// Loaded fresh rather than from the pool: play changes the scene (icons hidden, spots served), and a pooled one would
// come back as the last game left it.
Task<> StoryGamePanel::LoadLevel(std::string address) {
    const Ref<Node> level = co_await ResHelper::LoadGameObjectAsync(address, Get("rectGameRoot"), {}, false);
    if (!level) {
        Log::LogError("The story mini-game {0} could not be loaded", address);
        co_return;
    }
    OnLevelLoaded(level);
    // The game's particles are drawn above the panel once the game has set its scene up.
    Utils::SetEffectOrderBaseOnUIOrder(level, nowSortOrder, EnumName(sortingLayer));
}

}  // namespace wk

/*
 * Ties three window ids to their view classes and resource paths, for UIManager to look up when a
 * window is opened by id.
 */
#include "commerce/draws/draws_feature.h"

#include "commerce/draws/gun_draw_view.h"
#include "commerce/draws/recruit_probability_view.h"
#include "commerce/draws/recruit_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterDrawsFeature() {
    UIManager::RegisterView<GunDrawView>({WindowModel::GunDrawView, "Shop/GunDrawView", WindowSortingLayer::Content});
    UIManager::RegisterView<RecruitView>({WindowModel::RecruitView, "Shop/RecruitView", WindowSortingLayer::Content});
    // No sorting layer is passed, so this window takes the registration's default instead of
    // naming Content as the two above do.
    UIManager::RegisterView<RecruitProbabilityView>(
        {WindowModel::RecruitProbabilityView, "Shop/RecruitProbabilityView"});
}

}  // namespace wk

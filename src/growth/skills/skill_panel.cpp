#include "growth/skills/skill_panel.h"

#include <algorithm>

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/res/res_helper.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

struct EntryButton {
    const char* path;
    WindowModel window;
    const char* redDot;
    /// Shows the button; `None` for one that is always there.
    EFuncType function;
};

const EntryButton kEntries[] = {
    {"Win/btnQuickStudy", WindowModel::SkillQuickStudyView, RedDotID::skillTreeView_quick_dev, EFuncType::None},
    {"Win/btnGroup/btnGuard", WindowModel::GuardView, RedDotID::skillTreeView_guard, EFuncType::Guard},
    {"Win/btnGroup/btnActiveSkill", WindowModel::ActiveSkillEquipView, RedDotID::activeSkill_entrance,
     EFuncType::BattleSkill},
    {"Win/btnGroup/btnCollection", WindowModel::CollectionView, RedDotID::militarybase_collection,
     EFuncType::Collection},
    {"Win/btnGroup/btnArtifact", WindowModel::ArtifactMainView, RedDotID::Artifact_Entrance, EFuncType::Artifact},
    // The fortress's only way in from the lobby while the home base's own fortress cannot be entered yet.
    {"Win/btnBase/btnFort", WindowModel::FortView, RedDotID::militarybase_fort_btn, EFuncType::Fortress},
};

// The workshop's only way in from the lobby, which has no tab or building for it; it takes the tabs' place.
constexpr const char* kWorkShopButton = "Win/btnBase/btnWorkShop";

// Mends a guard out of frame: our models stand centred on the stage's origin and face -z, so the camera looks at their
// middle from there, and at this orthographic size a whole guard of ours fills the square.
const Vec3 kModelCamera{0, -0.1f, -5};
constexpr float kModelCameraSize = 0.9f;
/// The guard is drawn into a square texture of this side, whatever the image's size.
constexpr int kModelTexture = 1024;

void Open(const EntryButton& entry) {
    if (entry.window != WindowModel::GuardView) {
        UIManager::OpenWindow(entry.window);
        return;
    }
    // The guard window hands the coin bar back to this tab when it closes.
    const Action restoreCoinBar = [] { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Armory); };
    UIManager::OpenWindow(entry.window, {restoreCoinBar});
}

}  // namespace

void SkillPanel::OnInit(const Args&) {
    if (!ids.empty()) return;
    for (const auto& skill : Configs::SkillBase()) {
        if (skill.ID != LobbySkillManager::kGunSkill) ids.push_back(skill.ID);
    }
    std::ranges::stable_sort(ids, {}, [](int id) { return Configs::SkillBase().At(id).Order; });
}

void SkillPanel::OnLoadComplete() {
    for (const EntryButton& entry : kEntries) {
        BindClick(entry.path, [&entry] { Open(entry); });
        BindRedDot(std::string(entry.path) + "/RedDotItem", entry.redDot);
    }
    BindClick(kWorkShopButton, [] { ViewHelper::openMainPanel(PanelModel::WorkShopPanel); });
    BindRedDot(std::string(kWorkShopButton) + "/RedDotItem", "militarybase_workshop_btn");
    BindClick("Win/Bot/rectCritiDamage/btnTip", [this] { SetActive("Win/rectTip", true); });
    SetActive("Win/rectTip", false);
    rtItem->SetCameraPos(kModelCamera);
    rtItem->SetCameraInfo({.camType = ModelRTItem::CamInfo::CamType::Orthographic, .value = kModelCameraSize});
    rtItem->SetTextureSize(kModelTexture, kModelTexture);
}

void SkillPanel::OnShow() {
    // These listeners end on hiding, so showing twice never registers them twice (no `listened` flag).
    Listen(kOnSkillDataRefresh, &SkillPanel::RefreshAll);
    Listen(kOnUpgradeSkill, [this](int) { RefreshAll(); });
    Listen(kOnEquipGuardRsp, &SkillPanel::ShowGuardModel);
    RefreshButtons();
    ShowGuardModel();
    LobbyChipManager::Instance().GetUserStashReq(false);
    LobbySkillManager::Instance().GetUserSKillDataReq();
}

void SkillPanel::OnHide() { LobbySkillManager::Instance().UpdateRedDot(); }

void SkillPanel::OnUpdate() {
    if (Input::WasPointerPressed()) SetActive("Win/rectTip", false);
}

void SkillPanel::RefreshAll() {
    const LobbySkillManager& skills = LobbySkillManager::Instance();
    const float critDamage =
        skills.GetAllSkillsCriticalDamageAdd(skills.skillDataMap ? &*skills.skillDataMap : nullptr);
    SetText("Win/Bot/rectCritiDamage/textCritDamage", ToText(critDamage, "0.0%"));
    mListView.Show(ids, [](SkillUIItem& cell, int id) { cell.SetData(id); });
    RefreshButtons();
    RegisterGuideNodes();
}

void SkillPanel::RefreshButtons() {
    for (const EntryButton& entry : kEntries) {
        if (entry.function == EFuncType::None) continue;
        const bool open = FuncUnlockManager::Instance().IsUnlock(entry.function).open;
        // A window this build does not carry is never offered: its button would open nothing.
        SetActive(entry.path, open && UIManager::IsRegistered(entry.window));
    }
    SetActive(kWorkShopButton, FuncUnlockManager::Instance().IsUnlock(EFuncType::Making).open &&
                                   UIManager::IsRegistered(PanelModel::WorkShopPanel));
}

void SkillPanel::RegisterGuideNodes() {
    GuideManager& guide = GuideManager::Instance();
    const auto press = [](const EntryButton& entry) { return Action([&entry] { Open(entry); }); };
    guide.RegistGuideNode(EGuideID::ClickQuickLvUpBtn_70020, Get(kEntries[0].path), press(kEntries[0]));
    guide.RegistGuideNode(EGuideID::ClickGuardBtn_90020, Get(kEntries[1].path), press(kEntries[1]));
    guide.RegistGuideNode(EGuideID::ClickFightSkillBtn_110020, Get(kEntries[2].path), press(kEntries[2]));
    const Ref<Node> first =
        ids.empty() ? nullptr
                    : FindComponent<Node>("Win/Bot/Scroll View/Viewport/Content/" + std::to_string(ids.front()));
    if (first) {
        const Ref<SkillUIItem> cell = GetWidget<SkillUIItem>(first);
        guide.RegistGuideNode(EGuideID::ClickFirstSkillIcon_70050, first, Own([cell] { cell->OnClick(); }));
    }
    guide.TryStartGuide(false);
}

void SkillPanel::ShowGuardModel() {
    const int guard = LobbyGuardManager::Instance().GetNowUseGuard();
    const auto* row = Configs::GuardConfig().Find(guard);
    // No guard on duty, or one without a lobby model: nothing to load, and the stage keeps what it showed.
    if (!row || row->LobbyPrefabResPath.empty()) return;
    rtItem->Show(row->LobbyPrefabResPath,
                 Own<const Ref<Node>&>([this, guard](const Ref<Node>& model) { AttachStarEffect(model, guard); }));
}

void SkillPanel::AttachStarEffect(const Ref<Node>& model, int guardId) {
    const LobbyGuardManager& guards = LobbyGuardManager::Instance();
    if (guards.GetNowUseGuard() != guardId) return;
    const auto* star = guards.StarRow(guardId, guards.GetNowLv(guardId));
    if (!star || star->GuardStarFx.empty()) return;
    const auto& guard = Configs::GuardConfig().At(guardId);
    const Ref<Node> parent = guard.FxStarHook.empty() ? model : model->Find(guard.FxStarHook);
    curStarFxPath = star->GuardStarFx;
    // A model without the named hook still shows its stars, on the model itself rather than nowhere.
    LoadStarEffect(curStarFxPath, parent ? parent : model, guardId);
}

Task<> SkillPanel::LoadStarEffect(std::string path, Ref<Node> parent, int guardId) {
    const Ref<Node> fx = co_await ResHelper::LoadGameObjectAsync(path, parent);
    // An effect that fails to load, or comes after its model has gone, attaches nothing.
    if (!fx) co_return;
    const auto& guard = Configs::GuardConfig().At(guardId);
    curStarFx = fx;
    fx->SetLocalScale(guard.FxStarScale);
    const auto& offset = guard.FxStarOffset;
    fx->SetLocalPosition({offset.ValueOr(0, 0), offset.ValueOr(1, 0), offset.ValueOr(2, 0)});
}

}  // namespace wk

#include "growth/heroes/role_panel_role_item.h"

#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "core/format.h"
#include "core/log/log.h"
#include "growth/heroes/lobby_role_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/stars_item.h"

namespace wk {
namespace {

constexpr char kUnknownHero[] = "传入了未配置的角色ID:{0}";
constexpr char kStarIcon[] = "Common/wuqi_xingjie04_img.png";
constexpr char kFrame[] = "Role/juese_daojukuang0{0}_img.png";
/// The kind of `ObtainType` that unlocks a hero with its fragments: [5, item, count].
constexpr int kFragments = 5;
/// Quality 2 is the first with stars.
constexpr int kStarredQuality = 2;

const Configs::HeroConfigItem* RowOf(int roleId) {
    const auto* row = Configs::HeroConfig().Find(roleId);
    if (!row) Log::LogError(kUnknownHero, roleId);
    return row;
}

const md::HeroData* RecordOf(int roleId) {
    const md::UserHeroData* data = LobbyRoleManager::Instance().Data();
    const auto* entry = data ? MapFind(data->herodatamap(), roleId) : nullptr;
    return entry ? &entry->value() : nullptr;
}

/// The first cost of the star row at `stars`; empty without one.
Configs::Array<int> StarUpCost(int roleId, int stars) {
    const auto* row = LobbyRoleManager::Instance().LevelRow(roleId, stars);
    if (!row || row->StarLevelUpConsume.empty()) return {};
    return row->StarLevelUpConsume[0];
}

}  // namespace

void RolePanelRoleItem::OnInit() {
    BindClick("", &RolePanelRoleItem::OnBtnClick);
    startsItem->ChangeIconPathList({kStarIcon});
    SetActive("RedDotItem", false);
}

void RolePanelRoleItem::OnBtnClick() {
    if (clickCallBack) clickCallBack(*this);
}

void RolePanelRoleItem::SetData(int id, int selectedId) {
    const auto* row = RowOf(id);
    if (!row) return;
    const LobbyRoleManager& heroes = LobbyRoleManager::Instance();
    roleId = id;
    SetText("textName", row->NameKey);
    SetActive("rectInUse", roleId == heroes.GetCurUseRoleId());
    SetActive("imgSelect", roleId == selectedId);
    const md::HeroData* record = RecordOf(roleId);
    lv = record ? record->level() : 0;
    const bool held = record && record->num() > 0;
    SetActive("rectLock", !held);
    RefreshCost(*row, held);
    RefreshIconAndFrame(*row);
    RefreshStars(*row);
}

void RolePanelRoleItem::RefreshCost(const Configs::HeroConfigItem& row, bool held) {
    // The costItem is the cost widget on "CostItemHor", and the redDotItem its "RedDotItem".
    SetActive("CostItemHor", false);
    SetActive("RedDotItem", false);
    if (row.ObtainType.ValueOr(0, 0) != kFragments) return;
    const Configs::Array<int> cost =
        held ? (lv < row.Star ? StarUpCost(roleId, lv) : Configs::Array<int>{})
             : Configs::Array<int>{row.ObtainType.ValueOr(1, 0), row.ObtainType.ValueOr(2, 0)};
    // A star level without a star-up row (or a price without a pair) has nothing to show or test.
    if (cost.Count() < 2) return;
    // The cost shows only for the unlock; a star-up tells of itself by the dot alone.
    SetActive("CostItemHor", !held);
    SetActive("RedDotItem", GetWidget<CostItem>("CostItemHor")->RefreshCost(cost));
}

bool RolePanelRoleItem::SetOtherData(const md::HeroData& hero) {
    const auto* row = RowOf(hero.id());
    if (!row) return false;
    roleId = hero.id();
    lv = hero.level();
    for (const char* marker : {"rectLock", "rectInUse", "imgSelect", "CostItemHor", "RedDotItem"})
        SetActive(marker, false);
    RefreshIconAndFrame(*row);
    RefreshStars(*row);
    return true;
}

void RolePanelRoleItem::RefreshIconAndFrame(const Configs::HeroConfigItem& row) {
    SetText("textName", row.NameKey);
    // The resource component keeps the taskIds: the latest wins, so a late picture never covers a newer hero's.
    SetSprite("imgIcon", row.HeroListIcon, {.hideUntilLoaded = true});
    SetSprite("imgFrame", UITexture(Format(kFrame, row.Quailty)), {.hideUntilLoaded = true});
}

void RolePanelRoleItem::RefreshStars(const Configs::HeroConfigItem& row) {
    startsItem->SetData(row.Quailty - kStarredQuality, lv, -1);
}

}  // namespace wk

#include "growth/heroes/role_panel_role_item.h"

#include "config/tables/hero_config.h"
#include "core/format.h"
#include "growth/heroes/lobby_role_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {

void RolePanelRoleItem::OnInit() {
    BindClick("", [this] {
        if (clickCallBack) clickCallBack(*this);
    });
}

bool RolePanelRoleItem::ShowHero(int roleId, int stars) {
    roleId_ = roleId;
    const auto* row = Configs::HeroConfig().Find(roleId);
    // A reused cell must not keep the last hero's picture.
    for (const char* part : {"imgFrame", "imgIcon", "textName", "textStars"}) SetActive(part, row != nullptr);
    if (!row) return false;
    SetSprite("imgIcon", row->HeroListIcon);
    SetSprite("imgFrame", QualityFramePath(row->Quailty));
    SetText("textName", row->NameKey);
    SetText("textStars", stars > 0 ? Format("{0}★", stars) : "");
    return true;
}

void RolePanelRoleItem::SetData(int roleId, int selectedId) {
    const LobbyRoleManager& heroes = LobbyRoleManager::Instance();
    const bool owned = heroes.IsOwn(roleId);
    if (!ShowHero(roleId, heroes.GetHeroLevel(roleId))) return;
    SetActive("rectLock", !owned);
    SetActive("rectSelect", roleId == selectedId);
    SetActive("rectInUse", owned && heroes.GetCurUseRoleId() == roleId);
    SetActive("RedDotItem", heroes.CheckIsCanUnlock(roleId));
}

bool RolePanelRoleItem::SetOtherData(const md::HeroData& hero) {
    for (const char* marker : {"rectLock", "rectSelect", "rectInUse", "RedDotItem"}) SetActive(marker, false);
    return ShowHero(hero.id(), hero.level());
}

}  // namespace wk

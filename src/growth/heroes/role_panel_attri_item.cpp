#include "growth/heroes/role_panel_attri_item.h"

#include <cmath>

#include "config/enums/skill_attribute.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "core/format.h"
#include "growth/heroes/lobby_role_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr Color kReachedColor = Color::Rgb(0xFFC200);
constexpr char kFullStarTag[] = "<color=red> (满星)</color>";

const std::vector<const Configs::HeroLevelconfigItem*>* LevelRows(int roleId) {
    const auto& rows = LobbyRoleManager::Instance().heroLevelDic;
    const auto found = rows.find(roleId);
    return found == rows.end() || found->second.empty() ? nullptr : &found->second;
}

/// The passive's value: the hero's attack from its stars, at full stars for a hero the player has no record of.
std::string PassiveText(int roleId, const Configs::HeroLevelconfigItem& row, int nowStarLv) {
    const bool atFullStars = nowStarLv < row.Stars;
    const auto* hero = Configs::HeroConfig().Find(roleId);
    // A hero the table does not know has no full stars to count, so its value is that of none.
    const int level = atFullStars ? (hero ? hero->Star : 0) : nowStarLv;
    const auto value = static_cast<int64_t>(
        std::floor(LobbyRoleManager::GetOneRoleAddCommonAttri(roleId, level, ESkillAttribute::RoleAct)));
    const std::string text = Format(row.StarValueDesc, value);
    return atFullStars ? kFullStarTag + text : text;
}

}  // namespace

void RolePanelAttriItem::Init(Delegate<int> click) {
    onClick = std::move(click);
    BindClick("skillIcon", &RolePanelAttriItem::OnBtnClick);
}

void RolePanelAttriItem::OnBtnClick() const {
    if (onClick) onClick(skillId);
}

void RolePanelAttriItem::SetData(int roleId, int index) {
    if (!LevelRows(roleId)) return;
    const md::UserHeroData* data = LobbyRoleManager::Instance().Data();
    const auto* entry = data ? MapFind(data->herodatamap(), roleId) : nullptr;
    SetData(roleId, index, entry ? entry->value().level() : -1);
}

void RolePanelAttriItem::SetData(int roleId, int index, int nowStarLv) {
    const auto* rows = LevelRows(roleId);
    // A row the hero does not have leaves the line as it was, as a hero without rows does.
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return;
    const Configs::HeroLevelconfigItem& row = *(*rows)[index];
    const bool isPassive = row.Stars < 1;
    SetText("title", isPassive ? std::string("被动") : Format("星{0}", row.Stars));
    SetText("attri", isPassive ? PassiveText(roleId, row, nowStarLv) : row.StarValueDesc);
    const Color color = nowStarLv >= row.Stars ? kReachedColor : Color::kWhite;
    for (const char* text : {"title", "attri"}) SetColor(text, color);

    SetActive("skillIcon", false);
    const auto* skill = row.UnlockSkillID > 0 ? Configs::HeroSkillConfig().Find(row.UnlockSkillID) : nullptr;
    // A skill the table does not know has no icon to show, so the row offers none to tap.
    skillId = skill ? row.UnlockSkillID : 0;
    if (!skill) return;
    // The resource component keeps the taskIds: the latest wins, so a late icon never covers a newer row. The icon
    // lies below the interface's texture folder, which a table may also write out in full.
    SetSprite("skillIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

}  // namespace wk

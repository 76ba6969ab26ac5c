#include "battle/view/widgets/skill_damage_list.h"

#include "battle/query/battle_helper.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_comp.h"
#include "battle/skills/skill_data.h"
#include "battle/view/current_battle.h"
#include "battle/view/widgets/skill_card.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_goods_level.h"
#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "engine/text/plain_text.h"
#include "engine/ui/image.h"

namespace wk {
namespace {

constexpr int kBagHeadingText = 1151;
constexpr int kBagTotalText = 1152;
constexpr float kBagIconScale = 0.25f;

std::string Abbreviated(double damage) { return MathUtil::NumberFormatter(static_cast<float>(std::trunc(damage))); }

/// A SkillDmgeData row: its textSkillEnhanceNum, textTotalDmge and textAverageDmge.
void WriteTexts(const ListItem& row, const SkillData& data) {
    row.SetText("TextSkillLv", Format("Lv.{0}", data.enhanceNum + 1));
    row.SetText("TextTotalDmge", Abbreviated(data.totalDmge));
    row.SetText("TextAverageDmge", Abbreviated(data.totalDmge / (data.unlockTime == 0 ? 1 : data.unlockTime)));
}

/// The unlocked skills in their order, a missing one skipped; combat skills have no row, though the total counts them.
std::vector<std::shared_ptr<SkillBase>> DamageRows(const SkillComp& skills) {
    std::vector<std::shared_ptr<SkillBase>> rows;
    std::ranges::copy_if(skills.skillList, std::back_inserter(rows),
                         [](const auto& skill) { return skill && skill->isUnlock; });
    return rows;
}

}  // namespace

void SkillDamageList::OnInit() {
    const bool isTeam = CurrentBattle::IsMode(BattleMode::TeamElite);
    SetActive(_switchPlayerGroupObj, isTeam);
    // The hero's tab starts on in the template, so the list opens on the local player's skills.
    if (isTeam) {
        BindTab(_toggleHero, _textHeroName, CurrentBattle::MainHero());
        BindTab(_togglePlayer, _textPlayerName, CurrentBattle::OtherHero());
    }
    if (CurrentBattle::IsMode(BattleMode::Bag)) {
        SetText(_textOneSkillTotalDmgeTitle, LanguageManager::Instance().GetText(kBagHeadingText));
        SetText(_textTotalDmgeTitle, LanguageManager::Instance().GetText(kBagTotalText));
    }
}

void SkillDamageList::BindTab(const Binding& tab, const Binding& label, const Hero& hero) {
    SetText(label, PlainText(hero.battleCharacterData->name));
    BindToggle(tab, [this, isTeamMate = &hero != &CurrentBattle::MainHero()](bool isOn) {
        // Only the toggle turned on rebuilds, so the list ends on its player whichever of the pair fires last.
        if (!isOn) return;
        showsTeamMate_ = isTeamMate;
        Refresh();
    });
}

void SkillDamageList::Refresh() {
    // In a team battle the tabs are those of the round's heroUid and playerUid.
    const Hero* hero = showsTeamMate_ ? PlayerMgr::OtherHero() : PlayerMgr::mainPlayer.get();
    if (hero) HandleSkillDmgeShow(hero->GetPlayerUid());
}

/// A row's texts are written once its icon has come, row after row, as the list then fills.
Task<> SkillDamageList::HandleSkillDmgeShow(std::string uid) {
    const Hero* hero = PlayerMgr::GetPlayer(uid);
    if (!hero) co_return;
    const int generation = ++generation_;
    const auto skills = DamageRows(*hero->skillComp);
    skillDmgeDatas.Show(static_cast<int>(skills.size()), [](ListItem&, int) {});
    const std::vector<Ref<ListItem>> rows = skillDmgeDatas.Cells();
    for (size_t i = 0; i < skills.size(); ++i) {
        co_await LoadIcon(rows.at(i), skills[i]);
        // A later rebuild, or the panel's end, takes over.
        if (IsDestroy() || generation != generation_ || !rows[i]) co_return;
        WriteTexts(*rows[i], *skills[i]->skillData);
    }
    // The tab's own player's total (in a team battle heroAllSkillTotalDmge or playerAllSkillTotalDmge), as it stands
    // once the last row has filled; the player is looked up again, as the icons' loads may have outlived it.
    const Hero* owner = PlayerMgr::GetPlayer(uid);
    if (!owner) co_return;
    SetText(_textTotalDmge, BattleHelper::FormatAbbrDmgeNum(Truncate<int64_t>(owner->battleCharacterData->totalDmge)));
}

/// In the backpack mode a skill looks like the item that gives it; without a picture the row keeps its icon.
Task<> SkillDamageList::LoadIcon(Ref<ListItem> row, std::shared_ptr<SkillBase> skill) {
    const Ref<Image> icon = row->Get<Image>("ImgSkill");
    if (!CurrentBattle::IsMode(BattleMode::Bag)) {
        // Its `LoadUISpriteAsync`: the resource component's load, set on the image once it has come.
        co_await ResComp()->setImgResWithPath(icon, IconAddress(skill->skillIconAssetPath));
        co_return;
    }
    const auto* level = Configs::BackpackGoodsLevel().FindIf([&skill](const auto& candidate) {
        return candidate.GoodsID == ToInt(skill->skillID) && candidate.Level == skill->skillData->enhanceNum + 1;
    });
    if (!level || level->Pic.empty()) co_return;
    const auto* goods = Configs::BackpackGoods().Find(level->GoodsID);
    const float scale = (goods ? goods->ScalingParameters : 1) * kBagIconScale;
    // Its `LoadSpriteAsyncByAtlas`, set at the sprite's native size once it has come.
    co_await ResComp()->setImgResWithPath(icon, level->Pic, {.nativeSize = true});
    // The row may have gone with its panel while the picture loaded.
    if (icon) icon->GetNode()->SetLocalScale({scale, scale, 1});
}

}  // namespace wk

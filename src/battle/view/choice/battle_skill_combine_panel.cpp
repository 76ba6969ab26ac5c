#include "battle/view/choice/battle_skill_combine_panel.h"

#include "engine/ui/image.h"

namespace wk {
namespace {

/// A skill (1) or an upgrade (2); a cell of any other kind keeps what it showed before.
bool IsKnownKind(const std::pair<int, int>& entry) {
    const SkillOptionType kind = ToOption(entry).optionType;
    return kind == SkillOptionType::Skill || kind == SkillOptionType::BuffSkill;
}

}  // namespace

void BattleSkillCombinePanel::OnLoadComplete() {
    BindClick("ImageBg", [this] { HideSelf(); });
}

Task<> BattleSkillCombinePanel::ShowCombination() {
    // A copy: the panel may outlive the battle's tables while an icon loads.
    const auto [needs, excludes] = BattleSkillOptionsMgr::combineBuffSkillDict.at(_curBattleSkillId);
    const int show = ++showCount_;
    SetActive(_layoutMutex, !excludes.empty());
    // Each item comes up in its turn, once those before it have their icons.
    const auto waitsItsTurn = [](ListItem& item, int) { item.SetActive(false); };
    _preGroupOptionItems.Show(static_cast<int>(needs.size()), waitsItsTurn);
    const std::vector<Ref<SkillCard>> preItems = _preGroupOptionItems.Cells();
    for (size_t i = 0; i < needs.size(); ++i) {
        preItems[i]->SetActive(true);
        if (!IsKnownKind(needs[i])) continue;
        preItems[i]->SetActive("LockGroup", !IsOwned(ToOption(needs[i])));  // The prerequisite's lockObj.
        if (!co_await FillItem(preItems[i], ToOption(needs[i]), show)) co_return;
    }
    _combineGroupOptionItem->SetActive(true);
    if (!co_await FillItem(_combineGroupOptionItem.Get(), {SkillOptionType::BuffSkill, _curBattleSkillId}, show))
        co_return;
    _mutexGroupOptionItems.Show(static_cast<int>(excludes.size()), waitsItsTurn);
    const std::vector<Ref<SkillCard>> mutexItems = _mutexGroupOptionItems.Cells();
    for (size_t i = 0; i < excludes.size(); ++i) {
        mutexItems[i]->SetActive(true);
        if (IsKnownKind(excludes[i]) && !co_await FillItem(mutexItems[i], ToOption(excludes[i]), show)) co_return;
    }
}

Task<bool> BattleSkillCombinePanel::FillItem(Ref<SkillCard> item, SkillOption option, int show) {
    const SkillFace face = SkillFace::Of(option);
    item->SetText("TextName", face.name);
    item->SetText("TextDesc", face.desc);
    // An empty path keeps the item's previous icon. The icon is set only once it is there, and only while the panel
    // still shows: one hidden meanwhile ends this show, and the next fills it afresh.
    if (face.icon.empty()) co_return true;
    // The face holds the icon's full address, which LoadUISpriteAsync would put under the texture folder a second
    // time, so it goes to the view's own resources, which LoadUISpriteAsync also uses.
    const auto sprite = co_await ResComp()->GetSpriteWithPath(face.icon);
    if (IsDestroy() || !IsShow() || show != showCount_ || !item) co_return false;
    // An icon that failed to load leaves the previous one, as an empty path does.
    if (sprite) item->Get<Image>("ImgSkill")->SetSprite(sprite);
    co_return true;
}

void BattleSkillCombinePanel::OnHide() {
    // So that the next show brings up only the items that it fills.
    for (const Ref<SkillCard>& item : _preGroupOptionItems.Cells()) item->SetActive(false);
    _combineGroupOptionItem->SetActive(false);
    for (const Ref<SkillCard>& item : _mutexGroupOptionItems.Cells()) item->SetActive(false);
}

}  // namespace wk

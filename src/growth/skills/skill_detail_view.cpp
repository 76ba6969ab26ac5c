/*
 * Drives the window that shows one skill's attributes, level texts and price, and the window shown
 * after a level-up. RefreshData caches the level and the config rows from LobbySkillManager and
 * RefreshAll draws from that cache, so a change of level needs both, in that order. The level-up
 * button only sends a request; the new level arrives through kOnUpgradeSkill, which refreshes the
 * window. Each attribute row keeps the rounded parts of its value and hands them over on a tap,
 * for the breakdown popup. Both windows send text links through ShowLinkedSkill to a preview of
 * their own.
 */
#include "growth/skills/skill_detail_view.h"

#include <cmath>

#include "config/tables/battle_skill_buff.h"
#include "config/tables/item_config.h"
#include "config/tables/lobby_skill_attribute.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_level.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "core/sound/sound_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/controls/text_link_helper.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr int kUpgradeSound = 20003;
constexpr float kPopSeconds = 0.3f;
// The first part a link must carry to open a skill preview; links of another kind are ignored.
constexpr char kBattleSkillLink[] = "BattleSkillID";
constexpr char kAttriRows[] = "Win/rectSizeFit/rectAttri/rectAttris";
constexpr char kBreakdown[] = "Win/rectSkillAttriDetail";

/// A shown part of an attribute, as the views round it.
float OneDecimal(float value) { return ParseFloat(ToText(value, "0.0")).value_or(0); }

/// The shown total: one decimal, ties to even.
float EvenOneDecimal(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10) / 10); }

// Colours only the owned count: 3 of 5 shows a red 3, while 5 of 5 is green, as an exact amount is
// enough.
std::string OwnedOverNeeded(int owned, int needed) {
    return Format(owned < needed ? "<color=red>{0}</color>/{1}" : "<color=green>{0}</color>/{1}", owned, needed);
}

// Reuses the helper already on the node and replaces its callback, so binding again on each
// refresh does not stack handlers.
void BindLinks(UIElement& owner, const char* text, Delegate<const std::vector<std::string>&> onClick) {
    owner.Get(text)->GetOrAddComponent<TextLinkHelper>()->callback = std::move(onClick);
}

}  // namespace

void SkillDetailAttriItem::OnInit() {
    BindClick("", [this] {
        // The parts are read at the moment of the tap, so the popup shows what the last SetData
        // stored.
        if (onClickCallBack) onClickCallBack(values, Get("tipPos")->Position());
    });
}

// Shows the value at `lv` and the gain of the next level. Each part is rounded before it is added,
// so the total matches the parts in the breakdown: 10.04 and 2.26 are kept as 10.0 and 2.3 and
// shown as 12.3. An id without a table row shows 0 and leaves the parts empty.
void SkillDetailAttriItem::SetData(int skillId, int attriId, int lv) {
    const LobbySkillManager& skills = LobbySkillManager::Instance();
    values.clear();
    // -1 marks the top level, where there is no next value to compare with.
    const int next = lv < skills.MaxLevel(skillId) ? lv + 1 : -1;
    const auto* attribute = Configs::LobbySkillAttribute().Find(attriId);
    float sum = 0, nextSum = 0;
    if (attribute) {
        SetText("textAttriName", attribute->Name);
        for (const int subType : attribute->AttributeShowSubtype) {
            // Stores the rounded part for the popup and adds that same number to the total.
            sum += values[subType] = OneDecimal(skills.GetAttriValue(skillId, lv, attriId, subType));
            if (next > 0) nextSum += OneDecimal(skills.GetAttriValue(skillId, next, attriId, subType));
        }
    }
    SetText("textNowVal", Format("{0}", EvenOneDecimal(sum)));
    const float diff = nextSum - sum;
    // At the top level nextSum stays 0 and the difference would be minus the whole value, so
    // `next` has to be checked as well.
    SetActive("textAdd", next >= 1 && diff != 0);
    // Only the plus is added by hand; a negative number brings its own sign.
    if (next >= 1 && diff != 0) SetText("textAdd", (diff > 0 ? "+" : "") + ToText(diff, "0.0"));
}

void SkillDetailDescItem::SetData(const Configs::SkillLevelItem& row,
                                  Delegate<const std::vector<std::string>&> onClickLinks) {
    // Marks texts of levels not yet reached: at level 3, the text of level 3 is open and that of
    // level 4 still carries the mark.
    SetActive("rectNotUnlock", LobbySkillManager::Instance().LevelOf(row.SkillID) < row.Levels);
    SetText("rectNotUnlock/Image/textUnlockLv", row.Levels);
    SetText("textDesc", row.LevelDesc);
    BindLinks(*this, "textDesc", std::move(onClickLinks));
}

void SkillDetailView::ShowLinkedSkill(SkillPreviewItem& preview, const std::vector<std::string>& parts) {
    // The size is checked first, because the link kind and the id are read by position.
    if (parts.size() < 2 || parts[0] != kBattleSkillLink) return;
    const auto id = ParseInt(parts[1]);
    // An id that is no number or has no buff row is logged and leaves the preview as it was.
    if (!id || !Configs::BattleSkillBuff().Contains(*id)) {
        Log::LogError("技能链接无效：{0}", parts[1]);
        return;
    }
    preview.SetData(*id);
    preview.SetShow(true);
}

void SkillDetailView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    ReadArg(args, 0, skillId, true);
}

void SkillDetailView::OnLoadComplete() {
    BindClick("btnMask", &SkillDetailView::CloseSelf);
    BindClick("Win/btnLvUp", &SkillDetailView::OnBtnLvUpClick);
    // Takes over the rows already laid out in the window. Their number is fixed from here on, and
    // RefreshAttributes hides those a skill does not use.
    for (const Ref<Node>& row : Get(kAttriRows)->Children()) {
        const Ref<SkillDetailAttriItem> item = GetWidget<SkillDetailAttriItem>(row);
        item->onClickCallBack = Own<const AttriParts&, Vec3>(&SkillDetailView::OnSkillDetailAttriItemClick);
        attriItems.push_back(item);
    }
    SetActive(kBreakdown, false);
    // This entry is only the pattern that RefreshDescriptions copies, so it stays hidden itself.
    SetActive("Win/rectSizeFit/rectScroll/Scroll View/Viewport/Content/Item", false);
    preview_->SetShow(false);
}

void SkillDetailView::OnShow() {
    Listen(kOnUpgradeSkill, &SkillDetailView::OnUpgradeSkill);
    Listen(kOnItemCountChange, &SkillDetailView::OnItemCountChange);
    RefreshData();
    RefreshAll();
}

// A press outside the open breakdown closes it; a press inside leaves it open.
void SkillDetailView::OnUpdate() {
    const Ref<Node> breakdown = Get(kBreakdown);
    if (!breakdown->ActiveSelf() || !Input::WasPointerPressed()) return;
    if (!breakdown->Get<RectTransform>()->ContainsScreenPoint(Input::PointerPosition())) breakdown->SetActive(false);
}

void SkillDetailView::RefreshData() {
    const LobbySkillManager& skills = LobbySkillManager::Instance();
    // Without a record the level already cached stays, instead of dropping to the 0 that LevelOf
    // would give.
    if (skills.skillDataMap && skills.skillDataMap->contains(skillId)) nowLevel = skills.LevelOf(skillId);
    maxLevel = skills.MaxLevel(skillId);
    baseCfg = Configs::SkillBase().Find(skillId);
    // May be null when the table lacks this level; RefreshCostUI and OnBtnLvUpClick each check for
    // it.
    levelCfg = skills.LevelRow(skillId, nowLevel);
    nextLevelCfg = nowLevel < maxLevel ? skills.LevelRow(skillId, nowLevel + 1) : nullptr;
}

void SkillDetailView::RefreshAll() {
    // Stops before anything is drawn, since the texts below and RefreshAttributes use this row
    // without a check of their own.
    if (!baseCfg) return Log::LogError("技能{0}没有配置", skillId);
    SetText("Win/rectSizeFit/rectAttri/rectSkillDesc/textName", baseCfg->NameKey);
    SetText("Win/rectSizeFit/rectAttri/rectSkillDesc/textLv", Format("Lv.{0}", nowLevel));
    SetText("Win/rectSizeFit/rectAttri/rectSkillDesc/textDesc", baseCfg->SkillDesc);
    // Below the UI texture folder (`ResHelper::GetUIResRootFolder`), unless the row gives a full address.
    SetSprite("Win/rectSizeFit/rectAttri/rectSkillDesc/imgSkillIcon", IconAddress(baseCfg->Icon));
    RefreshAttributes();
    RefreshDescriptions();
    RefreshCostUI();
    const float critDamage = LobbySkillManager::Instance().GetCriticalDamageAdd(skillId);
    // The bonus is a fraction, such as 0.15, hence the percent format; a skill without one hides
    // the line.
    SetActive("Win/bg2/rectCritDamage", critDamage > 0);
    SetText("Win/bg2/rectCritDamage/textCritDamage", ToText(critDamage, "0.0%"));
}

void SkillDetailView::RefreshAttributes() {
    const auto& shown = baseCfg->ShowSkillAttribute;
    for (size_t i = 0; i < attriItems.size(); ++i) {
        const bool used = i < shown.size();
        // Rows beyond the skill's attributes are hidden and not filled: three attributes in five
        // rows leave the last two off.
        attriItems[i]->SetActive(used);
        if (used) attriItems[i]->SetData(skillId, shown[i], nowLevel);
    }
    // The window fits its content, so the levels' list keeps its own height instead of taking what the attributes
    // leave of a fixed area.
    Get<RectTransform>("Win/rectSizeFit")->RebuildLayout();
}

// Entries are created as needed and kept for later refreshes: after a first run with four texts, a
// second with four creates none. A skill without texts has a count of 0, which hides every entry
// and keeps `found` from being read.
void SkillDetailView::RefreshDescriptions() {
    const auto& described = LobbySkillManager::Instance().skillLevelDescDic;
    const auto found = described.find(skillId);
    const size_t count = found != described.end() ? found->second.size() : 0;
    const char* kTemplate = "Win/rectSizeFit/rectScroll/Scroll View/Viewport/Content/Item";
    while (descItems.size() < count) descItems.push_back(GetWidget<SkillDetailDescItem>(Instantiate(kTemplate)));
    for (size_t i = 0; i < descItems.size(); ++i) {
        descItems[i]->SetActive(i < count);
        if (i < count) {
            descItems[i]->SetData(*found->second[i], Own<const std::vector<std::string>&>([this](const auto& parts) {
                ShowLinkedSkill(*preview_, parts);
            }));
        }
    }
    // Done after all texts are set, since their lengths decide the height of the content.
    Get<RectTransform>("Win/rectSizeFit/rectScroll/Scroll View/Viewport/Content")->RebuildLayout();
}

// Below the top level it shows the price and the button, at the top level the notice instead. Both
// price lines are switched on first and then narrowed to the costs the row has, so a single cost
// leaves only the first.
void SkillDetailView::RefreshCostUI() {
    const bool canUp = nowLevel < maxLevel;
    for (const char* node : {"Win/imageCostOne", "Win/imageCostTwo", "Win/btnLvUp"}) SetActive(node, canUp);
    SetActive("Win/rectMaxLv", !canUp);
    if (!canUp) return;
    if (!levelCfg) return Log::LogError("技能{0}没有{1}级的配置", skillId, nowLevel);
    // The price shown (`costs`) is read from the level's row at each refresh, so no copy is kept.
    const auto& costs = levelCfg->LevelUpConsume;
    // A line without a cost would show the template's price, so it goes.
    SetActive("Win/imageCostOne", costs.Count() > 0);
    SetActive("Win/imageCostTwo", costs.Count() > 1);
    if (costs.Count() > 0) RefreshOneCost("Win/imageCostOne", "Win/imageCostOne/textCostOne", costs[0]);
    if (costs.Count() > 1) RefreshOneCost("Win/imageCostTwo", "Win/imageCostTwo/textCostTwo", costs[1]);
}

// A cost is an item id and an amount, and a missing value reads as 0. The icon changes only when
// the item has a table row.
void SkillDetailView::RefreshOneCost(const char* image, const char* text, const Configs::Array<int>& cost) {
    const int item = cost.ValueOr(0, 0);
    SetText(text, OwnedOverNeeded(LobbyPlayerDataManager::Instance().GetItemOwnNums(item), cost.ValueOr(1, 0)));
    if (const auto* row = Configs::ItemConfig().Find(item)) SetSprite(image, row->Icon);
}

void SkillDetailView::OnSkillDetailAttriItemClick(const AttriParts& parts, Vec3 position) {
    if (parts.empty()) return;
    const struct {
        ELobbyAttriSubType subType;
        const char* label;
        const char* text;
    } kLines[] = {{ELobbyAttriSubType::Base, "textAttriBase", "基础:{0}"},
                  {ELobbyAttriSubType::LvUp, "textAttriLvUp", "升级:{0}"},
                  {ELobbyAttriSubType::Chip, "textAttriChip", "芯片:{0}"}};
    const std::string root = std::string(kBreakdown) + "/";
    // A line appears only if the attribute has that part, so one made of base and chip hides the
    // level line.
    for (const auto& line : kLines) {
        const auto part = parts.find(static_cast<int>(line.subType));
        SetActive(root + line.label, part != parts.end());
        if (part != parts.end()) SetText(root + line.label, Format(line.text, part->second));
    }
    const Ref<Node> breakdown = Get(kBreakdown);
    // Ends a pop still running from an earlier tap, which would otherwise go on changing the scale
    // set below.
    Tween::KillAll(breakdown);
    breakdown->SetLocalScale(0);
    Tween::Scale(breakdown, 1, kPopSeconds).SetEase(Ease::OutBounce).SetTarget(breakdown);
    breakdown->SetActive(true);
    breakdown->SetPosition(position);
    const Ref<RectTransform> rect = breakdown->Get<RectTransform>();
    // The popup takes its height from the tapped row but keeps an anchored x of 0. This has to
    // follow SetPosition, which sets the y read here.
    rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
}

void SkillDetailView::OnUpgradeSkill(int) {
    SoundManager::Instance().PlaySound(kUpgradeSound);
    // Reads the new level into the cache first; drawing alone would repeat the old level and
    // price.
    RefreshData();
    RefreshAll();
}

// Item counts change only what is held, not the level, so the cached rows can be drawn again as
// they are.
void SkillDetailView::OnItemCountChange(int, int) { RefreshAll(); }

void SkillDetailView::OnBtnLvUpClick() {
    // A level without its row has no price to check; the refresh has already reported it.
    if (!levelCfg) return;
    // This does not hold back the request below, which is sent whatever the check finds.
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(levelCfg->LevelUpConsume,
                                                                     Own(&SkillDetailView::CloseSelf));
    // The server decides; a refusal leaves the level as it is.
    LobbySkillManager::Instance().UpgradeSkillReq(skillId);
}

void SkillLvUpSuccessView::OnInit(const Args& args) { ReadArg(args, 0, skillId, true); }

void SkillLvUpSuccessView::OnLoadComplete() {
    BindClick("btnMask", &SkillLvUpSuccessView::CloseSelf);
    item->SetClickData(false);
    // The text node stays the same, so the handler is bound once here and OnShow only changes the
    // text.
    BindLinks(*this, "rectDesc/textDesc", Own<const std::vector<std::string>&>([this](const auto& parts) {
        SkillDetailView::ShowLinkedSkill(*preview_, parts);
    }));
    preview_->SetShow(false);
}

void SkillLvUpSuccessView::OnShow() {
    item->SetData(skillId);
    const LobbySkillManager& skills = LobbySkillManager::Instance();
    const int level = skills.LevelOf(skillId);
    // The old level is derived and not passed in, on the premise of a rise by one: a record now at
    // 4 shows Lv.3->Lv.4. The record must therefore hold the new level before the window is shown.
    SetText("textLvTip", Format("Lv.{0}->Lv.{1}", level - 1, level));
    // Hidden first and shown again only when a text for exactly this level is found, so both early
    // ends leave it off.
    SetActive("rectDesc", false);
    const auto described = skills.skillLevelDescDic.find(skillId);
    if (described == skills.skillLevelDescDic.end()) return;
    for (const Configs::SkillLevelItem* row : described->second) {
        if (row->Levels != level) continue;
        SetText("rectDesc/textDesc", row->LevelDesc);
        SetActive("rectDesc", true);
        return;
    }
}

// The icon widget is a widget of the window and ends with it; what is left is the guide's step.
void SkillLvUpSuccessView::OnDestroy() { GuideManager::Instance().FinishCurGuide(); }

}  // namespace wk

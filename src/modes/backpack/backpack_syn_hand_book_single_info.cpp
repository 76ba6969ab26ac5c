#include "modes/backpack/backpack_syn_hand_book_single_info.h"

#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_goods_skill.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/item_config.h"
#include "config/tables/lobby_skill_attribute.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "growth/skills/lobby_skill_manager.h"

namespace wk {
namespace {

constexpr int kSkillGoods = 1;
constexpr int kSpecialGoods = 2;
constexpr int kShownSubtype = 1;
constexpr int kShapeSide = 3;
/// The detail shows the goods' icon at seven tenths of its own scale.
constexpr float kIconScale = 0.7f;
constexpr char kLines[] = "win/info/rectScroll/Scroll View/Viewport/Content";

std::vector<const Configs::BackpackGoodsLevelItem*> LevelRowsOf(int goodsId) {
    std::vector<const Configs::BackpackGoodsLevelItem*> rows;
    for (const auto& row : Configs::BackpackGoodsLevel()) {
        if (row.GoodsID == goodsId) rows.push_back(&row);
    }
    return rows;
}

float OneDecimal(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10) / 10); }

/// The effect of a special level: the goods skill's text with an item's name or a number, and a second number.
std::string EffectOf(const Configs::BackpackGoodsLevelItem& row) {
    const auto& skill = row.GoodsSkill;
    if (skill.size() < 3 || skill[0] < 1) return {};
    const auto* effect =
        Configs::BackpackGoodsSkill().FindIf([&skill](const auto& each) { return each.GoodsSkillID == skill[0]; });
    if (!effect) return {};
    const auto* item = Configs::ItemConfig().Find(skill[1]);
    return Format(effect->SkillEffect, item ? item->Name : std::to_string(skill[1]), skill[2]);
}

/// Whether line `line` (from 1) is reached at `level`: a special goods marks its current level only.
bool IsMarked(int goodsType, int line, int level) {
    if (level < 1) return false;
    return goodsType == kSpecialGoods ? line == level : line <= level;
}

}  // namespace

class BackpackSynHandBookSingleInfo::BpsSkillDetailDescItem : public ViewItem {
public:
    void Show(int line, const std::string& text, bool marked) {
        SetActive(true);
        SetText("textDesc", Format("Lv{0} {1}", line, text));
        SetActive("unlockBg", marked);
    }
};

// A tap on an attribute line, or on a link in a level line, would only hand its values to the window, which has no
// use for them; so no line binds a tap, and an attribute line keeps no skillId, attriId, lv or values once drawn.
class BackpackSynHandBookSingleInfo::BspSkillDetailAttriItem : public ViewItem {
public:
    void SetData(int skillId, int attriId, int lv) {
        SetActive(true);
        float sum = 0;
        if (const auto* attribute = Configs::LobbySkillAttribute().Find(attriId)) {
            SetText("textAttriName", attribute->Name);
            for (const int subType : attribute->AttributeShowSubtype) {
                if (subType != kShownSubtype) continue;
                sum += OneDecimal(LobbySkillManager::Instance().GetAttriValue(skillId, lv, attriId, subType));
            }
        }
        SetText("textNowVal", Format("{0}", OneDecimal(sum)));
        SetActive("textAdd", false);
    }
};

void BackpackSynHandBookSingleInfo::OnInit(const Args& args) {
    const auto* row = args.Find<const Configs::BackpackGoodsItem*>(0);
    curData = row ? *row : nullptr;
    curLevel = args.GetInt(1, 0);
}

void BackpackSynHandBookSingleInfo::OnLoadComplete() {
    BindClick("btnMask", &BackpackSynHandBookSingleInfo::CloseSelf);
    SetActive(std::string(kLines) + "/Item", false);
}

void BackpackSynHandBookSingleInfo::OnRefresh() {
    if (!curData) return;
    ShowNameAndIcon();
    if (curData->GoodsType == kSkillGoods) {
        ShowSkillGoods();
    } else if (curData->GoodsType == kSpecialGoods) {
        ShowSpecialGoods();
    } else {
        SetActive("win/info/rectAttris", false);
        LinesFor(0);
    }
    ShowShape();
}

void BackpackSynHandBookSingleInfo::ShowNameAndIcon() {
    SetText("win/top/nameText", curData->GoodsName);
    std::string picture = curData->Pic;
    if (curLevel > 0) {
        for (const auto* row : LevelRowsOf(curData->GoodsID)) {
            if (row->Level == curLevel) {
                picture = row->Pic;
                break;
            }
        }
    }
    SetSprite("win/top/icon", picture);
    // The icon keeps its template size rather than the picture's own, as goods pictures are painted at the size
    // they are shown; a goods row without a scale of its own keeps that size instead of shrinking it to nothing.
    const float scale = (curData->ScalingParameters > 0 ? curData->ScalingParameters : 1) * kIconScale;
    Get("win/top/icon")->SetLocalScale({scale, scale, 1});
    SetText("win/top/levText", curLevel >= 1 ? Format("lv{0}", curLevel) : std::string());
}

void BackpackSynHandBookSingleInfo::ShowSkillGoods() {
    auto skillList = LevelRowsOf(curData->GoodsID);
    skillBaseId = skillList.empty() ? 0 : skillList.front()->PreSkillID;
    std::ranges::stable_sort(skillList, {}, &Configs::BackpackGoodsLevelItem::PreSkillID);
    const auto* baseCfg = Configs::SkillBase().Find(skillBaseId);
    SetActive("win/info/rectAttris", true);
    const auto attriItems = Get("win/info/rectAttris")->Children();
    for (size_t i = 0; i < attriItems.size(); ++i) {
        const bool shown = baseCfg && i < baseCfg->ShowSkillAttribute.size();
        attriItems[i]->SetActive(shown);
        if (shown)
            GetWidget<BspSkillDetailAttriItem>(attriItems[i])->SetData(skillBaseId, baseCfg->ShowSkillAttribute[i], 0);
    }
    if (!baseCfg) return;
    const auto lines = LinesFor(skillList.size());
    for (size_t i = 0; i < skillList.size(); ++i) {
        const int pre = skillList[i]->PreSkillID;
        // The first level is the skill itself, each later one an upgrade of it.
        const auto* upgrade = pre == skillBaseId ? nullptr : Configs::BattleSkillBuff().Find(pre);
        // An upgrade without a description would stand as a blank card.
        if (pre != skillBaseId && !upgrade) continue;
        const int line = static_cast<int>(i) + 1;
        lines[i]->Show(line, upgrade ? upgrade->Desc : baseCfg->BattleDesc,
                       IsMarked(curData->GoodsType, line, curLevel));
    }
    RectTransform::Of(*Get(kLines)).RebuildLayout();
}

void BackpackSynHandBookSingleInfo::ShowSpecialGoods() {
    SetActive("win/info/rectAttris", false);
    // Every level row of the goods, in table order.
    const auto speciaSkillList = LevelRowsOf(curData->GoodsID);
    const auto lines = LinesFor(speciaSkillList.size());
    for (size_t i = 0; i < speciaSkillList.size(); ++i) {
        const auto* goods = Configs::BackpackGoods().Find(speciaSkillList[i]->GoodsID);
        const int line = static_cast<int>(i) + 1;
        lines[i]->Show(line, EffectOf(*speciaSkillList[i]), IsMarked(goods ? goods->GoodsType : 0, line, curLevel));
    }
    RectTransform::Of(*Get(kLines)).RebuildLayout();
}

std::vector<Ref<BackpackSynHandBookSingleInfo::BpsSkillDetailDescItem>> BackpackSynHandBookSingleInfo::LinesFor(
    size_t count) {
    // Lines are reused: copying new ones at each showing would list every level again under the old ones.
    while (descItems.size() < count) {
        descItems.push_back(GetWidget<BpsSkillDetailDescItem>(Instantiate(std::string(kLines) + "/Item")));
    }
    for (const auto& line : descItems) line->SetActive(false);
    return {descItems.begin(), descItems.begin() + static_cast<std::ptrdiff_t>(count)};
}

void BackpackSynHandBookSingleInfo::ShowShape() {
    const auto& shape = curData->GridPosition;
    if (shape.empty() || shape.size() > kShapeSide) return;
    const auto shapeItemList = Get("win/top/shape")->Children();
    for (size_t index = 0; index < shapeItemList.size() && index < kShapeSide * kShapeSide; ++index) {
        const size_t row = index / kShapeSide;
        const size_t col = index % kShapeSide;
        shapeItemList[index]->SetActive(row < shape.size() && col < shape[row].size() && shape[row][col] == 1);
    }
}

}  // namespace wk

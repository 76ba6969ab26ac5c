#include "ui/widgets/prop_item.h"

#include <algorithm>

#include "config/tables/chip_config.h"
#include "config/tables/item_config.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/subscript_type.h"
#include "core/effect/effect_helper.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/scene/node_utils.h"
#include "core/text/language_manager.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

constexpr int kArmorDescText = 1501;
constexpr int kNoCorner = -1;
constexpr float kGlowScale = 0.61f;
constexpr float kPopSeconds = 0.1f;
constexpr float kCornerInset = 10;
/// The cell of the template, and its icon's margin there.
constexpr float kFullCell = 150;
constexpr float kIconMargin = 20;

/// What a cell shows of an item, beyond its count.
struct CellLooks {
    int quality = 0;
    std::string icon;
    std::string desc;
    std::string tagImage;
    std::string tagText;
    int corner = kNoCorner;
    bool glows = false;
};

bool IsChipBox(int itemId) {
    const int block = itemId / 1000;
    return block == 20301 || block == 20302 || block == 20306;
}

CellLooks PlainItemLooks(int itemId) {
    const auto* item = Configs::ItemConfig().Find(itemId);
    if (!item) return {};
    std::string desc = Utils::ChangeStrCode(item->Description);
    if (IsChipBox(itemId)) desc += GetChipBoxRatioStr(item->ProbalityShow);
    return {item->Quality,
            item->Icon,
            std::move(desc),
            item->TypeDesc.ValueOr(0, ""),
            item->TypeDesc.ValueOr(1, ""),
            item->SubscriptType,
            item->ShowRewardFx != 0};
}

/// A tip's text: the fishing, guard and collection tables hold it as shown; chips and fish have none.
std::string DescOf(PropType type, const std::string& stored) {
    switch (type) {
        case PropType::FishRod:
        case PropType::Guard:
        case PropType::Collectibles: return stored;
        case PropType::Chip:
        case PropType::Fish: return "";
        default: return Utils::ChangeStrCode(stored);
    }
}

CellLooks LooksOf(int itemId) {
    const PropType itemType = PropHelper::GetItemType(itemId);
    switch (itemType) {
        case PropType::Item:
        case PropType::FortressSkin:
        case PropType::MonthCard:
        case PropType::CollectiblesDebris: return PlainItemLooks(itemId);
        case PropType::Gun: Log::LogError("老版武器已弃用"); return {};
        default: break;
    }

    const std::optional<PropData> prop = PropHelper::FindPropData(itemId);
    if (!prop) return {};
    CellLooks looks{prop->quality, prop->propIcon, DescOf(itemType, prop->propDesc)};
    if (itemType == PropType::Chip) {
        looks.corner = Configs::ChipConfig().At(itemId).SubscriptType;
    } else if (itemType == PropType::Armor && !prop->propName.empty()) {
        looks.desc = LanguageManager::Instance().GetText(kArmorDescText, prop->propName);
    } else if (itemType == PropType::NewGun) {
        const auto& gun = Configs::NewGunQuality().At(itemId);
        if (IsSWeapon(gun.WeaponID)) looks.corner = Configs::NewWeapon().At(gun.WeaponID).SubscriptType;
        looks.glows = gun.ShowRewardFx != 0;
    }
    return looks;
}

Vec2 PairOr(const Configs::Array<int>& pair, Vec2 fallback) {
    return pair.size() < 2 ? fallback : Vec2(pair[0], pair[1]);
}

/// A cell smaller than the template's keeps its icon's margin in proportion, so that a 90-unit reward is as full as a
/// 150-unit one instead of half its cell; larger cells keep the template's margin.
void FitIconToCell(const RectTransform& cell, RectTransform& icon) {
    const float side = std::min(cell.Width(), cell.Height());
    if (side <= 0 || side >= kFullCell) return;
    constexpr float inset = kIconMargin / kFullCell;
    icon.SetAnchors({inset, inset}, {1 - inset, 1 - inset});
    icon.SetSizeDelta({0, 0});
    icon.SetAnchoredPosition({0, 0});
}

/// Counts of this many characters and more are long.
constexpr std::size_t kLongCount = 4;
/// Below this side a long count over the icon would hide half of it.
constexpr float kSmallCell = 120;
/// How high the count stands over the cell's foot: the icon of a small cell with a long count starts there.
constexpr float kCountBand = 34;

/// A long count in a small cell keeps a band along the foot, and the icon stands above it instead of under the
/// digits; a count under the cell, or a short one, leaves the icon where `FitIconToCell` put it.
void FitIconToCount(const RectTransform& cell, RectTransform& icon, const RectTransform& count, std::size_t length) {
    const float side = std::min(cell.Width(), cell.Height());
    if (side <= 0 || side >= kSmallCell) return;
    constexpr float inset = kIconMargin / kFullCell;
    const bool countInside = count.AnchoredPosition().y >= 0;
    const float bottom = countInside && length >= kLongCount ? kCountBand / side : inset;
    icon.SetAnchors({inset, bottom}, {1 - inset, 1 - inset});
}

}  // namespace

void PropItem::OnInit() {
    if (!oldScale) oldScale = GetNode()->LocalScale();
    BindClick("", &PropItem::OnClick);
    FitIconToCell(RectTransform::Of(*GetNode()), RectTransform::Of(*icon_.Get()));
    SetNumText("");
    SetTextNameIsShow(false);
}

// The cell's node is its list's to recycle or destroy, and an ended cell is never shown again, so its flags stay.
void PropItem::OnDestroy() {
    animTween.Kill(true);
    ResComp()->StopEffect(effectItem);
}

// `SetItemData` comes here with a `PropData`'s id, count and name, and takes no index: the cell never read it.
// Neither this nor the other set-up steps are virtual: the cells built on this one add steps and replace none.
void PropItem::SetData(int itemId, int num, const std::string& itemName) {
    const CellLooks looks = LooksOf(itemId);
    itemId_ = itemId;
    itemNum_ = num;
    quality_ = looks.quality;
    desc_ = looks.desc;

    const std::string count = num == 0 ? "" : std::to_string(num);
    FitIconToCount(RectTransform::Of(*GetNode()), RectTransform::Of(*icon_.Get()), RectTransform::Of(*count_.Get()),
                   count.size());
    SetNumText(count);
    if (const Ref<Text> name = FindComponent<Text>("Root/textName")) name->SetText(itemName);
    // A reused cell must not show the lifetime of the item it showed before.
    MyUtils::SetActive(FindComponent("Root/rectTtl"), false);
    SetEffect(looks.glows);
    SetFrameImg(quality_);
    // An item without a row shows no icon, not the one of the item that the cell showed before.
    ResComp()->ClearSprite(Get<Image>(icon_));
    SetIconImg(looks.icon);
    SetTagShow(!looks.tagImage.empty(), looks.tagText, looks.tagImage);
    SetCornerImg(looks.corner);
}

void PropItem::SetClickData(bool showDesc, Delegate<PropItem&> onClick) {
    showDesc_ = showDesc;
    onClick_ = std::move(onClick);
}

void PropItem::OnClick() {
    if (showDesc_) ShowPropItemDesc();
    onClick_(*this);
}

void PropItem::ShowPropItemDesc() {
    ShowItemDetail({tipPos_->Position(), PropDescEnum::item, desc_, itemId_, isFromBackPack, isFromCommonRewardView});
}

void ShowItemDesc(int itemId, Vec3 tipPos) {
    ShowItemDetail({tipPos, PropDescEnum::item, LooksOf(itemId).desc, itemId});
}

void PropItem::SetFrameImg(int quality) {
    frame_.SetActive(isShowImgFrame);
    // Cleared first, so that a reused cell shown without a frame of its quality never brings back the last item's.
    ResComp()->ClearSprite(Get<Image>(frame_));
    if (isShowImgFrame && quality >= 0) SetFrameImg(QualityFramePath(quality));
}

void PropItem::SetFrameImg(std::string path) { SetSprite(frame_, std::move(path), {.hideUntilLoaded = true}); }

void PropItem::SetIconImg(std::string path) { SetSprite(icon_, std::move(path), {.hideUntilLoaded = true}); }

void PropItem::SetTagShow(bool show, std::string text, std::string imagePath) {
    tag_.SetActive(show);
    // A ribbon still loading for the item shown before would show itself on arrival.
    if (!show) return ResComp()->ClearSprite(Get<Image>(tag_));
    tagText_.SetActive(!text.empty());
    SetText(tagText_, std::move(text));
    SetTagImg(std::move(imagePath));
}

void PropItem::SetTagImg(std::string path) {
    ResComp()->ClearSprite(Get<Image>(tag_));
    SetSprite(tag_, path.empty() ? UITexture("Common/common_jiaobiao01_img.png") : std::move(path),
              {.hideUntilLoaded = true});
}

void PropItem::SetCornerImg(int debrisCornerType) {
    const Ref<RectTransform> mark = FindComponent<RectTransform>("Root/imgCorner");  // the `rectImgCorner`
    if (!mark) return;
    const auto* row = Configs::SubscriptType().Find(debrisCornerType);
    SetActive(mark, row != nullptr);
    if (!row) return;
    SetSprite(mark, row->Icon);

    // Positions 1 to 4 count top left, top right, bottom left, bottom right: the `CornerPosition` and its default
    // offset follow from the number, in place of the `cornerPositions` and `cornerOffsets` tables.
    const Vec2 corner(row->Position % 2 == 0 ? 1 : 0, row->Position <= 2 ? 1 : 0);
    mark->SetAnchors(corner, corner);
    mark->SetPivot(corner);
    mark->SetAnchoredPosition(PairOr(row->Offset, (Vec2(1) - 2.0f * corner) * kCornerInset));
    mark->SetSize(PairOr(row->Size, mark->Size()));
}

void PropItem::SetTtlIsShow(int64_t ttl, bool inSeconds) {
    const Ref<Node> label = FindComponent("Root/rectTtl");
    if (!label || ttl <= 0) return;
    label->SetActive(true);
    SetText(label->Get("textTtl"), Format("{0}天", inSeconds ? ttl / kSecondsPerDay : ttl));
}

void PropItem::SetTextNameIsShow(bool show) { MyUtils::SetActive(FindComponent("Root/textName"), show); }

void PropItem::SetContentSize(int fontSize) {
    const Ref<Text> count = Get<Text>(count_);
    count->SetAutoSize(false);
    count->SetFontSize(static_cast<float>(fontSize));
}

void PropItem::SetMaskType(EPropItemMaskType type, const std::vector<EImgResType>& masked) {
    maskItems = masked;
    if (std::exchange(maskType_, type) != type) RefreshMaskSet();
}

void PropItem::RefreshMaskSet() {
    const Ref<Node> mask = FindComponent("Root/rectMaskRoot");
    const EPropItemMaskType type = maskType_;  // the `maskType`
    const Ref<Node> target = type == EPropItemMaskType::None ? GetNode() : mask;
    if (!target) return;
    if (mask) mask->SetActive(mask == target);

    // Listed in drawing order: the ribbon stays above the icon, wherever each of them stands.
    const std::pair<EImgResType, Ref<Node>> images[] = {
        {EImgResType::Frame, frame_.Get()}, {EImgResType::Icon, icon_.Get()}, {EImgResType::Tag, tag_.Get()}};
    for (int index = 0; const auto& [slot, image] : images) {
        const bool moves = type != EPropItemMaskType::Custom || std::ranges::count(maskItems, slot) > 0;
        if (moves && image->Parent() != target) image->SetParent(target);
        image->SetSiblingIndex(index++);
    }
}

void PropItem::SetEffect(bool show, const std::string& effectPath) {
    const Ref<Node> mount = FindComponent("Root/effectContent");
    if (!mount) return;
    const bool wanted = show && isEffectOpen;
    const std::string path = effectPath.empty() ? UIEffect("ui_fx_outfit_showReward") : effectPath;
    // A glow that already plays goes on, so that a list redrawn every second does not restart its glows each time.
    if (wanted && !IsPlaying(effectItem, path)) {
        ResComp()->StopEffect(effectItem);
        effectItem = ResComp()->PlayEffectSpecial(path, mount, -1, kGlowScale);
    }
    if (effectItem) effectItem->SetActive(wanted);
}

void PropItem::SetEffectScale(float scale) {
    if (const Ref<Node> mount = FindComponent("Root/effectContent")) mount->SetLocalScale(scale);
}

void PropItem::PlayAfterADShowAnim() {
    animTween.Kill(true);
    const Vec3 rest = oldScale.value_or(GetNode()->LocalScale());
    GetNode()->SetLocalScale(rest * 2.0f);
    animTween = Tween::Scale(GetNode(), rest, kPopSeconds).SetUnscaled();
}

}  // namespace wk

#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"

namespace wk {

/// What a description tip shows: a text bubble, an item card or a monster trait.
enum class PropDescEnum { rect, item, zombieSkill };

/// A monster trait, as its tip shows it: the base's `TestSubjectEntyData` as this layer can hold it, since the widgets
/// cannot see the base.
struct TraitDesc {
    std::string name;
    std::string description;
    int unlockLevel = 0;
    bool isUnlocked = true;
};

/// The argument of `PropDescTipView`. Built as an aggregate, which is its `PropDescData::PropDescData`: position, kind,
/// text, item id and the two flags, in that order; a trait's caller sets `zombieEntryData` afterwards.
struct PropDescData {
    /// Where on the screen the tapped thing's tip anchor is.
    Vec3 propTipPos{0};
    PropDescEnum propDescEnum = PropDescEnum::rect;
    std::string propMsg;
    int itemId = 0;
    /// Where the tapped cell stands, and so whether a box can be opened from its tip.
    bool isFromBackPack = false;
    bool isFromCommonRewardView = false;
    std::optional<TraitDesc> zombieEntryData;
};

/// Opens the detail of a chip, or else the tip of an item that has a description.
void ShowItemTip(const PropDescData& tip);

/// Opens the window of the item's own kind: a gun's or a super chip's detail, or else what `ShowItemTip` shows. Every
/// tap that shows an item of any kind comes here, so that no window is opened on an id of another kind.
void ShowItemDetail(const PropDescData& tip);

/// The argument of `SuperChipDetailView`.
struct SuperChipDetailViewParam {
    int chipId = 0;
    /// The loadout that the window acts on; -1 outside the equipment page.
    int packageId = 0;
    Vec3 tipPos{0};
    bool IsEquipOp = true;
    bool IsShowBtns = true;
    bool IsSendOp = false;
};

}  // namespace wk

#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "growth/equipment/views/chip_skill_item.h"
#include "growth/guns/gun_base_item.h"
#include "growth/guns/single_gun_item.h"
#include "growth/heroes/role_panel_attri_item.h"
#include "growth/heroes/role_skill_item_base.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/stars_item.h"

namespace wk::Configs {
struct HeroLevelconfigItem;
}  // namespace wk::Configs

namespace wk {

/// A chip of the picker's chip tab, marked when the shown loadout wears it. Its Init and OnDestroy are the base's.
class SendItemViewChipItem : public ListItem {
public:
    /// `onTap` is the picker's: it opens the chip's detail window, which the cell does not know.
    void SetData(const md::StashItemData& entry, int packageId, Delegate<PropItem&> onTap);

private:
    Child<PropItem> propItem{this, "Root/PropItem"};
};

/// A hero of the picker's hero tab: picture, frame, name, stars, and whether it is the one in use. Its Init and
/// OnDestroy are the base's: its pictures are held by the resource holder it is given, which releases one whose load
/// ends after that holder's end.
class SendItemViewRoleItem : public ListItem {
public:
    /// False, with an error, for a hero that the table does not know; the cell stays as it was.
    bool SetData(int roleId);

    int roleId = 0;
    int lv = 0;

private:
    Child<StarsItem> stars{this, "StarsItem"};
};

/// A gun by its id at its start quality, marked when it is the one in use; a tap shows it in the share's gun window.
/// Its card is a child of the cell's template and goes with it, so the cell has no `OnDestroy` of its own.
class SendItemViewGunItem : public ListItem {
public:
    /// False, with an error, for a gun that the table does not know; the cell stays as it was.
    virtual bool SetWeaponId(int id);

    int weaponId = 0;

protected:
    void OnInit() override;

private:
    Child<GunBaseItem> gunItem{this, "GunBaseItem"};
};

/// Shares one of the player's chips, heroes or guns in the chat page that opened it. A tap on an item opens its
/// detail window, whose send button posts the link. Argument: the message to send, with its channel, receiver and
/// bubble.
class ChatSendItemView : public UIWindowBase {
public:
    enum class MenueType { None = 0, Chip = 1, Role = 2, Gun = 3 };
    /// The kinds of the chip filter after "all": the six slots, then the three ultimate kinds.
    static constexpr int kSlotKinds = 6;
    static constexpr int kChipKinds = 9;

    /// The chips shown under a filter, best first: higher quality, then lower slot, then lower id; chips that the
    /// tables do not know come last, and only without a filter.
    static std::vector<md::StashItemData> ChipList(int slotType);
    /// The held heroes, the best and most starred first.
    static std::vector<int> RoleList();

    void OnBtnChipClick() { OnMenueBtnClick("Win/rectBtns/btnChip", MenueType::Chip); }
    void OnBtnRoleClick() { OnMenueBtnClick("Win/rectBtns/btnRole", MenueType::Role); }
    void OnBtnGunClick() { OnMenueBtnClick("Win/rectBtns/btnGun", MenueType::Gun); }
    void OnBtnSelectTypeClick();
    void OnMenueBtnClick(const std::string& button, MenueType type);
    void OnTypeBtnClick(int index, const std::string& label, const std::string& button);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    Task<> FetchMissing();
    void InitTypeButtons();
    void RefreshCurrentList();
    /// The chips of the chosen slot kind, as the list will show them.
    void RefreshPageListData();
    void RefreshChipListView();
    void RefreshRoleList();
    void RefreshGunList();
    void ShowEmptyTip(bool empty);
    void OnChipClick(PropItem& item);

    CellList<SendItemViewChipItem> chipScroll{this, "Win/rectChip/chipScrollView", "SendItemViewChipItem"};
    CellList<SendItemViewRoleItem> roleScroll{this, "Win/rectRole/roleScrollView", "SendItemViewRoleItem"};
    CellList<SingleGunItem> gunScroll{this, "Win/rectGun/gunScrollView", "SingleGunItem"};
    /// Moved under the tab shown, so held rather than looked up.
    Ref<Node> selectFrame;
    MenueType nowMenue = MenueType::None;
    int curSelectSlotType = 0;
    bool typeMenuOpen = false;
    std::vector<md::StashItemData> nowPackageList;
    std::vector<int> roleIdsList;
};

/// What the three detail windows of a shared item have in common: a send button shown only when the player shares
/// their own item, which posts the link into the picker's message and closes the window.
class ShareDetailView : public UIWindowBase {
protected:
    /// Only while a share picker has given a channel to post in; a send without one would post nowhere.
    bool CanSend() const;
    void Send(PropType kind, const std::vector<std::string>& args);

    bool showSend = false;
};

/// A chip shared in chat, or about to be. It opens at the height of what was tapped, centred across, and closes at
/// any press outside it. Arguments: the position, the chip id, and whether to offer the send button (true).
class SendItemChipDetailView : public ShareDetailView {
public:
    /// The lowest the panel's centre goes.
    static constexpr float kLowestY = -660;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    void OnHide() override;
    void OnDestroy() override;
    void LogListeners(bool added);
    void Place();
    void RefreshPanel();

    CellList<ChipSkillItem> chipSkillItems{this, "Win/skillNode/skills", "ChipSkillItem"};
    Vec3 tipPos{0};
    int chipId = 0;
    /// The press that opened the window is not one outside it.
    bool armed = false;
};

/// A hero shared in chat, or about to be: picture, quality, stars, star rows and story. Arguments: the hero id,
/// whether to offer the send button (true), and the star level that the link carries (0). The star rows
/// (`attriItems`) and `skillDescItem` are children of the template and go with the window: no `OnDestroy` is needed.
class SendItemRoleDetailView : public ShareDetailView {
public:
    static constexpr int kStarCount = 5;
    static constexpr int kStarRows = 5;

    int StarLevel() const { return starLv; }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    void RefreshInfo();
    void RefreshInfoShowHide();
    void RefreshStars(int shown);
    void RefreshStarRows();
    void OnSkillIconClick(int skillId);

    Child<RoleSkillItemBase> skillDescItem{this, "Win/rectSkillDesc/RoleSkillItem"};
    std::vector<Ref<Node>> stars;
    std::vector<Ref<RolePanelAttriItem>> attriItems;
    int roleId = 0;
    int starLv = 0;
    int curSelectInfoIndex = 0;
};

/// A gun by its id and quality, on the card of the gun lists. Arguments: the weapon id, whether to offer the send
/// button (true), and in view mode its level and quality.
class SendItemGunDetailView : public ShareDetailView {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnSendClick();

    Child<GunPanelBaseItem> Item{this, "Win/Item"};
    int weaponId = 0;
    int lv = 0;
    int quality = 0;
};

}  // namespace wk

#include "ui/popups/common_reward_view.h"

#include "config/tables/item_index.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/scroll_rect.h"
#include "proto/common/db_reward.pb.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

constexpr int kObtainSound = 20003;
constexpr int kPopInEffect = 2;
constexpr int kDefaultMinHeight = 350;

/// How a list's entries of one item come together.
enum class Merge {
    None,        ///< Each entry stands alone.
    All,         ///< Every entry counts, the first whatever its sign.
    FromAGrant,  ///< An id is stored from its first entry above 0 on; the later ones count whatever their sign.
};

/// Highest quality first; equal ones stay in the order in which they first appear. Merged, the list itself is the
/// table of first appearances (`rewardsDic`); unmerged, it is the `rewardsRepeat`. The sums go into copies: adding
/// them into the caller's own entries would count a list shown twice twice over.
std::vector<PropData> Arrange(const RewardList& rewards, Merge merge) {
    std::vector<PropData> props;
    for (const md::Reward& reward : rewards) {
        const int id = static_cast<int>(reward.itemid());
        if (const auto same = std::ranges::find(props, id, &PropData::propID);
            merge != Merge::None && same != props.end()) {
            same->count += reward.quantity();
            continue;
        }
        if (merge == Merge::FromAGrant && reward.quantity() <= 0) continue;
        PropData& prop = props.emplace_back(PropHelper::FindPropData(id).value_or(PropData(id, 0)));
        prop.count = reward.quantity();
        prop.ttlNum = reward.ttl();
    }
    std::ranges::stable_sort(props, std::greater(), &PropData::quality);
    return props;
}

/// Of `LobbyRewardManager`'s latest extended rewards, the collectibles tagged new.
std::vector<md::RewardExtend> NewCollectibles() {
    std::vector<md::RewardExtend> found;
    const RewardExtendList* latest = ports::LatestRewardExtends();
    if (!latest) return found;
    std::ranges::copy_if(*latest, std::back_inserter(found), [](const md::RewardExtend& entry) {
        return entry.has_rewarddata() && entry.tag() == md::REWARD_TAG_NEW &&
               PropHelper::GetItemType(static_cast<int>(entry.rewarddata().itemid())) == PropType::Collectibles;
    });
    return found;
}

/// Judged by the item's last entry in the latest extended rewards: a later entry of an item stands for the earlier.
bool IsNewCollectible(int itemId) {
    const RewardExtendList* latest = ports::LatestRewardExtends();
    if (!latest || PropHelper::GetItemType(itemId) != PropType::Collectibles) return false;
    const auto last = std::ranges::find_if(latest->rbegin(), latest->rend(), [itemId](const md::RewardExtend& entry) {
        return static_cast<int>(entry.rewarddata().itemid()) == itemId;
    });
    return last != latest->rend() && last->tag() == md::REWARD_TAG_NEW;
}

bool DeservesHighlight(int itemId, int quality) {
    const auto* kind = Configs::ItemIndex().Find(PropHelper::GetItemHeadIndex(itemId));
    return kind && kind->DisplayEffect > 0 && quality >= kind->DisplayEffect;
}

}  // namespace

void CommonRewardView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    // Made first, so that a list that cannot be read still shows, empty, and still ends.
    List& list = lists_.emplace_back(List{{}, args.GetOr<Action>(1), args.GetOr<Action>(2)});
    // A null list opens the view with no cells; a missing one, or one of another type, fails the step.
    list.rewards = Arrange(args.GetNullable<RewardList>(0), Merge::All);
}

void CommonRewardView::OnLoadComplete() {
    BindClick("btnMask", &CommonRewardView::Dismiss);
    BindClick("Win/adBtn", &CommonRewardView::OnClickAdBtn);  // the `btnAd`
    cells_->isEffectOpen = false;
}

// The show step (`OnShow`): drawn in the refresh that follows each show, and by `Dismiss` for the next list.
void CommonRewardView::OnRefresh() {
    // A re-open only queues its list, and a view shown again after being hidden keeps its cells and stays silent:
    // the sound and the cells mark a list's arrival, not the view's return.
    if (lists_.empty() || std::exchange(drawn_, true)) return;
    // Not `isOnlyOneSoundId`; `isCheck` with the default `checkTime`, 200 ms.
    SoundManager::Instance().PlaySound(kObtainSound);
    // The highlights of a list shown before go with its cells.
    ResComp()->ClearAllEffect();
    cells_->Show(lists_.front().rewards, [this](PropItem& cell, const PropData& reward) { Decorate(cell, reward); });
    // Set for an empty list too: an advert button with no advert behind it would only close the view.
    SetActive("Win/adBtn", static_cast<bool>(lists_.front().showVideoAction));
}

void CommonRewardView::Dismiss() {
    if (lists_.size() <= 1) return CloseSelf();
    const Action ended = std::move(lists_.front().handleEndCallback);
    lists_.pop_front();
    drawn_ = false;
    OnRefresh();
    // Last, since it may well open another list.
    Guarded(ended);
}

void CommonRewardView::Decorate(PropItem& cell, const PropData& reward) {
    cell.SetIsFromCommonRewardView(true);
    cell.SetTtlIsShow(reward.ttlNum, true);
    if (IsNewCollectible(reward.propID)) cell.SetTagShow(true, "新");
    CheckItemShowEffect(cell);
}

void CommonRewardView::CheckItemShowEffect(PropItem& cell) {
    if (DeservesHighlight(cell.ItemId(), cell.Quality()))
        ResComp()->PlayEffect(UIEffect("ui_fx_obtain_big"), cell.GetNode());
}

void CommonRewardView::OnClickAdBtn() {
    // Called by hand after the view has ended, it finds no list and only closes.
    if (!lists_.empty()) Guarded(lists_.front().showVideoAction);
    Dismiss();
}

void CommonRewardView::OnDestroy() {
    // A caller that closes the view ends every list, so that none waits for good.
    for (List& list : std::exchange(lists_, {})) Guarded(list.handleEndCallback);
    ports::FinishCurGuide();
    if (!LogicSceneManager::Instance().CurIsLobbyScene()) return;
    if (const auto collectibles = NewCollectibles(); !collectibles.empty()) {
        UIManager::OpenWindow(WindowModel::CollectionNewGetView, {collectibles});
    }
}

void CommonRewardPanel::OnInit(const Args& args) {
    // A missing or null list shows nothing; one of another type fails the step.
    const RewardList given = args.empty() ? RewardList() : args.GetNullable<RewardList>(0);
    std::vector<PropData> rewards = Arrange(given, args.GetOr(4, true) ? Merge::FromAGrant : Merge::None);
    // Merged or not, an entry of no item or of nothing left to grant would be a blank cell.
    std::erase_if(rewards, [](const PropData& reward) { return reward.propID == 0 || reward.count <= 0; });
    if (rewards.empty()) return rewards_.clear();
    // The place comes before the rewards are taken: a panel opened without it shows nothing, not cells at the origin.
    _pos = args.Get<Vec2>(1);
    _size = args.Get<Vec2>(2);
    rewards_ = std::move(rewards);
    // Of the two entry animations only the pop-in moves: a cell's plain show animation does nothing.
    popsIn_ = args.GetInt(3) == kPopInEffect;
    minHeight = args.GetInt(5, kDefaultMinHeight);
}

// Drawn on every show, with no `_isChange` to wait for the next update (`OnUpdate`): a panel shown again after its host
// hid it keeps its rewards instead of coming back empty. The load step's place, list size and least height
// (`OnLoadComplete`) are set here too, so that a new argument step moves them as well.
void CommonRewardPanel::OnRefresh() {
    Get<RectTransform>()->SetAnchoredPosition(_pos);
    Get<RectTransform>(cells_)->SetSize(_size);
    Get<ScrollRect>(cells_)->content->SetMinHeight(minHeight < 1 ? -1 : minHeight);
    cells_->isEffectOpen = false;
    cells_->Show(rewards_, [this](PropItem& cell, const PropData&) {
        if (popsIn_) cell.PlayAfterADShowAnim();
    });
}

}  // namespace wk

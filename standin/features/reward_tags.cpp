/*
 * Pushes a notice to the player with one item and its quantity, tagged as new or as changed; it
 * only tells and grants nothing itself.
 */
#include "standin/features/reward_tags.h"

#include "proto/session/ctl.pb.h"

namespace wk::standin {

void PushRewardTag(Player& player, int itemId, int count, bool isNew) {
    md::NoticeRewardExtend notice;
    md::RewardExtend& reward = *notice.add_rewardlist();
    reward.mutable_rewarddata()->set_itemid(itemId);
    reward.mutable_rewarddata()->set_quantity(count);
    reward.set_tag(isNew ? md::REWARD_TAG_NEW : md::REWARD_TAG_CHANGE);
    player.Push<md::CMD_NOTICE_REWARD_EXTEND>(notice);
}

}  // namespace wk::standin

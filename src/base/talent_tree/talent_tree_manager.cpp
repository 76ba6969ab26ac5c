/*
 * Asks the server for the talent tree and for single upgrades, and applies the replies to the one
 * shared `data`. Each applied reply changes the talents first, then the summed effects, and only
 * then fires its event, because the listening windows redraw from `data` at once. Returning to the
 * login screen empties that model.
 */
#include "base/talent_tree/talent_tree_manager.h"

#include "base/home_base/held_costs.h"
#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

void TalentTreeManager::Init() { EventDispatcher::Add(kOnBackToLogIn, {this, &TalentTreeManager::Forget}); }

void TalentTreeManager::GetTalentTree() {
    SocketManager::SendPbMsg<md::CMD_GET_TALENT_TREE>({}, {this, [this](const ReplyOf<md::CMD_GET_TALENT_TREE>& reply) {
                                                               // An empty list counts as a failure: the present
                                                               // tree stays and no event fires.
                                                               if (!reply || reply->talentlist().empty()) return;
                                                               for (const auto& talent : reply->talentlist())
                                                                   data.UpdateItemWithInfo(talent);
                                                               // Needs every record of the reply applied first,
                                                               // since tabs and floors are built from the talents
                                                               // held.
                                                               data.ClassifyItemData();
                                                               data.UpdateTalentEffectDic();
                                                               EventDispatcher::Fire(kTalentTreeDataGetSuccess);
                                                           }});
}

void TalentTreeManager::UpgradeTalentTree(int talentId, Delegate<bool> callback) {
    md::UpgradeTalentTree request;
    request.set_talentid(talentId);
    // An upgrade tapped again before its reply came would find the research under way and be refused; another
    // talent's, tapped meanwhile, is priced on what this one leaves.
    const TalentPtr talent = data.GetItemData(talentId);
    const auto spend = HoldCosts(talent ? talent->GetUpgradeConsume() : std::nullopt);
    // The handler never reads `spend`; capturing it keeps the held costs alive as long as the
    // handler itself.
    upgrades_.Send<md::CMD_UPGRADE_TALENT_TREE>(
        talentId, request, {this, [this, callback, spend](const ReplyOf<md::CMD_UPGRADE_TALENT_TREE>& reply) {
                                // A failed upgrade leaves talents and sums untouched, and only the
                                // caller hears of it.
                                if (!reply) {
                                    callback(false);
                                    return;
                                }
                                if (reply->has_talent()) data.UpdateItemWithInfo(reply->talent());
                                data.UpdateTalentEffectDic();
                                EventDispatcher::Fire(kTalentTreeUpgradeHandleSuccess);
                                callback(true);
                            }});
}

}  // namespace wk

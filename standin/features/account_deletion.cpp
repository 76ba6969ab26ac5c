/*
 * Marks an account for deletion on request and settles the mark later through SettleDeletion,
 * which deletes the account or lets it stand.
 */
#include "standin/features/account_deletion.h"

#include "config/enums/error_code.h"
#include "proto/session/ctl_login.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr int64_t kNotDeleted = -1;

struct DeletionRequest {
    int64_t day = kNotDeleted;
    WK_STATE(DeletionRequest, day)
};

void UnregisterAccount(Player& player, const md::UnRegisterAccount&, md::UnRegisterAccountRsp&) {
    Require(player.Role().clanid().empty(), "请先退出公会", Configs::ERROR_CODE_UNREGISTER_ACCOUNT_CLAN_EXIST);
    int64_t& day = player.State<DeletionRequest>().day;
    // A repeated request keeps the first day, so it does not prolong the grace period.
    if (day == kNotDeleted) day = player.GetClock().Today();
}

}  // namespace

bool SettleDeletion(Player& player, bool isLogin) {
    int64_t& day = player.State<DeletionRequest>().day;
    if (day == kNotDeleted) return true;
    // Checked before the login: marked on day 100, an account can be saved through day 114, but
    // not on 115.
    if (player.GetClock().Today() - day >= kDeletionGraceDays) {
        player.GetWorld().DeletePlayer(player.Uid());
        return false;
    }
    if (isLogin) day = kNotDeleted;
    return true;
}

WK_STANDIN_FEATURE(AccountDeletion) { routes.Handle<md::CMD_UNREGISTER_ACCOUNT>(UnregisterAccount); }

}  // namespace wk::standin

// Avatars, frames and titles: earned by levels passed and levels reached, and worn on the role.

#include <set>
#include <vector>

#include "config/enums/default_ids.h"
#include "config/tables/avatar_frame.h"
#include "config/tables/decorate.h"
#include "config/tables/global_base_config.h"
#include "config/tables/title.h"
#include "proto/player/ctl_head_image.pb.h"
#include "proto/session/ctl.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

/// What a new role wears, the same row as the client shows where a role names none.
int DefaultAvatar() { return Configs::GlobalBaseConfig().At(kDefaultHeadRow).IntArrayPara[0]; }
int DefaultFrame() { return Configs::GlobalBaseConfig().At(kDefaultHeadRow).IntArrayPara[1]; }

// What a row asks of the player. The terms add up, and one left at 0 asks nothing: {1005,
// {.passedLevel = 1}} is met as soon as battlelevel is 1, at whatever player level.
struct Terms {
    int passedLevel = 0;
    int playerLevel = 0;
    int firstDays = 0;  ///< Held only for so many days from the role's creation.
};

/// By row id, which the three tables do not share. A row that is not here is everyone's from the start.
const std::map<int, Terms> kTerms = {
    {1005, {.passedLevel = 1}},  {1006, {.passedLevel = 3}},  {1007, {.passedLevel = 5}},  {1008, {.playerLevel = 5}},
    {1009, {.playerLevel = 10}}, {1010, {.passedLevel = 8}},  {1011, {.passedLevel = 10}}, {1012, {.playerLevel = 20}},
    {1013, {.passedLevel = 15}}, {1014, {.playerLevel = 25}}, {1015, {.passedLevel = 20}}, {2002, {.firstDays = 7}},
    {2003, {.passedLevel = 3}},  {2004, {.playerLevel = 10}}, {2005, {.passedLevel = 8}},  {2006, {.playerLevel = 20}},
    {2007, {.passedLevel = 20}}, {3001, {.passedLevel = 1}},  {3002, {.playerLevel = 5}},  {3003, {.passedLevel = 5}},
    {3004, {.playerLevel = 15}}, {3005, {.passedLevel = 15}}, {3006, {.passedLevel = 20}},
};

// Both sets hold row ids of all three tables together, which works only while the tables do not
// share ids. An id in `announced` raises no further unlock notice; one in `seen` has lost its
// "new" mark.
struct Wardrobe {
    std::set<int> announced;
    std::set<int> seen;
    /// Kept while another avatar is worn.
    std::string platformPicture;
    WK_STATE(Wardrobe, announced, seen, platformPicture)
};

/// 0 for what is held for ever.
int64_t ExpiryOf(Player& player, int id) {
    // A row with no terms and a row without `firstDays` both come out as 0 days. Row 2002 ends 7 *
    // kSecondsPerDay after the role's creation.
    const int days = kTerms.contains(id) ? kTerms.at(id).firstDays : 0;
    return days > 0 ? player.Role().createtime() + days * kSecondsPerDay : 0;
}

// Worked out from the role and the clock on each call, so a row that has run out stops being owned
// without any clean-up. At the very second of the expiry it is already gone. An id that no table
// holds, 0 included, also counts as owned here; RequireOwned is what ties an id to a table.
bool Owns(Player& player, int id) {
    if (!kTerms.contains(id)) return true;
    const int64_t expiry = ExpiryOf(player, id);
    return player.Role().battlelevel() >= kTerms.at(id).passedLevel &&
           player.Role().level() >= kTerms.at(id).playerLevel && (expiry == 0 || player.Now() < expiry);
}

std::vector<int> Owned(Player& player, const auto& table) {
    std::vector<int> ids;
    for (const auto& row : table) {
        if (row.IsOpen == 1 && Owns(player, row.Id)) ids.push_back(row.Id);
    }
    return ids;
}

/// The id of the owned row that a request names, in decimal.
int RequireOwned(Player& player, const auto& table, const std::string& key) {
    // The ids are compared as text, so the request needs no parsing: "1005" matches row 1005,
    // while "01005", an empty string or a closed row's id ends in the refusal.
    for (const int id : Owned(player, table)) {
        if (std::to_string(id) == key) return id;
    }
    Refuse("尚未解锁");
}

// Fills the fields that the three kinds of record share. Only a row with terms can be new, so what
// everyone holds from the start never carries the mark, nor does the platform picture, which comes
// with id 0.
void Describe(Player& player, int id, bool worn, auto& record) {
    const bool owned = Owns(player, id);
    record.set_isunlock(owned);
    record.set_iswear(worn);
    record.set_isnew(owned && kTerms.contains(id) && !player.State<Wardrobe>().seen.contains(id));
    // Left unset for a row held for ever and for one that is not owned.
    if (owned && ExpiryOf(player, id) > 0) record.mutable_headrewarddata()->set_expired(ExpiryOf(player, id));
}

// The role has room for one avatar, so a platform picture that is being replaced must be saved
// before the two setters overwrite it; otherwise the player could not go back to it.
void WearAvatar(Player& player, md::HEAD_IMG_TYPE type, const std::string& data) {
    md::HeadImgInfo& head = *player.Role().mutable_headimg();
    if (head.headtype() == md::HEAD_IMG_CUSTOM) player.State<Wardrobe>().platformPicture = head.headdata();
    head.set_headtype(type);
    head.set_headdata(data);
}

// The picture on the role comes before the saved copy, which WearAvatar writes only when the
// picture is taken off. Empty for a player who has never worn one.
std::string PlatformPicture(Player& player) {
    const md::HeadImgInfo& head = player.Role().headimg();
    return head.headtype() == md::HEAD_IMG_CUSTOM ? head.headdata() : player.State<Wardrobe>().platformPicture;
}

void GetAvatars(Player& player, const md::GetUserHeadImage&, md::GetUserHeadImageRsp& response) {
    const auto add = [&](md::HEAD_IMG_TYPE type, const std::string& data, int id) {
        const md::HeadImgInfo& worn = player.Role().headimg();
        md::HeadImageInfo& record = *response.add_headimg();
        record.set_headtype(type);
        record.set_headdata(data);
        Describe(player, id, worn.headtype() == type && worn.headdata() == data, record);
    };
    // Locked and closed rows are listed too, and the client tells them apart by the fields that
    // Describe sets.
    for (const auto& row : Configs::Decorate()) add(md::HEAD_IMG_ID, std::to_string(row.Id), row.Id);
    if (const std::string picture = PlatformPicture(player); !picture.empty()) add(md::HEAD_IMG_CUSTOM, picture, 0);
}

void GetFrames(Player& player, const md::GetUserHeadFrame&, md::GetUserHeadFrameRsp& response) {
    // A frame can run out while it is worn. The role keeps it until the frames are next listed,
    // and it must be replaced before the loop so that the default is the one marked as worn.
    if (!Owns(player, player.Role().headframe())) player.Role().set_headframe(DefaultFrame());
    for (const auto& row : Configs::AvatarFrame()) {
        md::HeadFrameInfo& record = *response.add_headframe();
        record.set_headframe(row.Id);
        Describe(player, row.Id, player.Role().headframe() == row.Id, record);
    }
}

void GetTitles(Player& player, const md::GetUserDesignation&, md::GetUserDesignationRsp& response) {
    for (const auto& row : Configs::Title()) {
        md::DesignationInfo& record = *response.add_designation();
        record.set_designation(row.Id);
        Describe(player, row.Id, player.Role().currentequipdesignation() == row.Id, record);
    }
}

void SetAvatar(Player& player, const md::SetUserHeadImage& request, md::SetUserHeadImageRsp&) {
    const bool isPicture = request.headtype() == md::HEAD_IMG_CUSTOM;
    if (isPicture) {
        // The client can only return to a picture the server already knows. Without the test for
        // empty data, a player who has no picture would match an empty request and end up wearing
        // nothing.
        Require(!request.headdata().empty() && request.headdata() == PlatformPicture(player), "尚未解锁");
    } else {
        RequireOwned(player, Configs::Decorate(), request.headdata());
    }
    // A type other than the custom one was checked against the table above, so it is stored as
    // HEAD_IMG_ID whatever the request called it.
    WearAvatar(player, isPicture ? md::HEAD_IMG_CUSTOM : md::HEAD_IMG_ID, request.headdata());
}

void SetFrame(Player& player, const md::SetUserHeadFrame& request, md::SetUserHeadFrameRsp&) {
    player.Role().set_headframe(RequireOwned(player, Configs::AvatarFrame(), std::to_string(request.headframe())));
}

void SetTitle(Player& player, const md::SetUserDesignation& request, md::SetUserDesignationRsp&) {
    // 0 takes the title off and needs no ownership.
    if (request.designation() != 0) RequireOwned(player, Configs::Title(), std::to_string(request.designation()));
    player.Role().set_currentequipdesignation(request.designation());
}

// Clears the "new" mark that Describe sets. `checkdata` is a decimal row id for all three kinds,
// and marking a row twice changes nothing.
void MarkSeen(Player& player, const md::CheckUserHead& request, md::CheckUserHeadRsp&) {
    const auto mark = [&](const auto& table) {
        player.State<Wardrobe>().seen.insert(RequireOwned(player, table, request.checkdata()));
    };
    switch (request.checktype()) {
        case md::CHECK_HEAD_IMAGE: return mark(Configs::Decorate());
        case md::CHECK_HEAD_FRAME: return mark(Configs::AvatarFrame());
        case md::CHECK_DESIGNATION: return mark(Configs::Title());
        default: Refuse("请求的内容不存在");
    }
}

/// Whether the player has come to own a row of the table since this was last asked.
bool HasGained(Player& player, const auto& table) {
    bool gained = false;
    // `|=` does not stop at the first gain, and it must not: an id left out of `announced` would
    // raise the same notice again at the next event. An id is never removed, so a row is announced
    // once.
    for (const int id : Owned(player, table)) gained |= player.State<Wardrobe>().announced.insert(id).second;
    return gained;
}

// One notice per table, however many rows were gained; it carries no ids.
void AnnounceGains(Player& player) {
    if (HasGained(player, Configs::Decorate())) player.Push<md::CMD_NOTICE_UNLOCK_HEAD_IMAGE>({});
    if (HasGained(player, Configs::AvatarFrame())) player.Push<md::CMD_NOTICE_UNLOCK_HEAD_FRAME>({});
    if (HasGained(player, Configs::Title())) player.Push<md::CMD_NOTICE_UNLOCK_DESIGNATION>({});
}

/// A newcomer wears the defaults; a seeded player something of what he has earned.
void Dress(Player& player, const RoleCreated&) {
    // Runs for newcomers as well as seeded players, because it also records the starting rows as
    // announced; without that the first battle would report them as gains. The choice repeats for
    // the same fight value: at 1000 with 5 owned rows, 1000 / 7 is 142 and 142 % 5 is 2, the third
    // row.
    const auto pick = [&](const auto& table, int usual) {
        const std::vector<int> owned = Owned(player, table);
        player.State<Wardrobe>().announced.insert(owned.begin(), owned.end());
        return player.IsSeeded() && !owned.empty() ? owned[player.Role().bestfightvalue() / 7 % owned.size()] : usual;
    };
    // Seeded players are other people: each wears a face of the table, not the newcomer's.
    const int usualAvatar = DefaultAvatar();
    const auto faceOf = [&player, usualAvatar] {
        std::vector<int> faces;
        for (const auto& row : Configs::Decorate()) {
            if (row.Id != usualAvatar) faces.push_back(row.Id);
        }
        return faces.empty() ? usualAvatar
                             : faces[static_cast<std::size_t>(player.Role().bestfightvalue() / 7) % faces.size()];
    };
    const int avatar = pick(Configs::Decorate(), usualAvatar);
    // A seeded player whose pick is the default avatar gets a face from the rest of the table,
    // earned or not.
    WearAvatar(player, md::HEAD_IMG_ID, std::to_string(player.IsSeeded() && avatar == usualAvatar ? faceOf() : avatar));
    player.Role().set_headframe(pick(Configs::AvatarFrame(), DefaultFrame()));
    player.Role().set_currentequipdesignation(pick(Configs::Title(), 0));
}

}  // namespace

WK_STANDIN_FEATURE(Decorations) {
    routes.Handle<md::CMD_GET_USER_HEAD_IMAGE>(GetAvatars);
    routes.Handle<md::CMD_GET_USER_HEAD_FRAME>(GetFrames);
    routes.Handle<md::CMD_GET_USER_DESIGNATION>(GetTitles);
    routes.Handle<md::CMD_SET_USER_HEAD_IMAGE>(SetAvatar);
    routes.Handle<md::CMD_SET_USER_HEAD_FRAME>(SetFrame);
    routes.Handle<md::CMD_SET_USER_DESIGNATION>(SetTitle);
    routes.Handle<md::CMD_CHECK_USER_HEAD>(MarkSeen);

    routes.On<RoleCreated>(Dress);
    routes.On<LevelReached>([](Player& player, const LevelReached&) { AnnounceGains(player); });
    // Lost battles come through here too and find nothing new. A campaign level set by the debug
    // command is announced at the next of these two events.
    routes.On<BattleEnded>([](Player& player, const BattleEnded&) { AnnounceGains(player); });
}

}  // namespace wk::standin

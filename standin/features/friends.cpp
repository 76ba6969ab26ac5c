// Friends, applications, the black list and the daily stamina gifts. A friendship is kept on both sides; an
// application on the side of the one who receives it. Seeded players answer applications and give gifts.

#include "standin/features/friends.h"
#include "config/enums/item_type.h"

#include <algorithm>
#include <ranges>
#include <set>

#include "config/enums/month_card.h"
#include "config/enums/task_behavior.h"
#include "proto/social/ctl_friend.pb.h"
#include "standin/feature.h"
#include "standin/features/month_cards.h"

namespace wk::standin {
namespace {

using Configs::ERROR_CODE_ALREADY_BE_FRIEND;
using Configs::ERROR_CODE_ALREADY_IN_BLACKLIST;
using Configs::ERROR_CODE_BLACKLIST_FULL;
using Configs::ERROR_CODE_FRIEND_ALREADY_SEND;
using Configs::ERROR_CODE_FRIEND_FULL_OTHER;
using Configs::ERROR_CODE_FRIEND_FULL_SELF;
using Configs::ERROR_CODE_OUT_RECEIVE;
using Configs::ERROR_CODE_OUT_SEND;

constexpr int kMaxFriends = 50;
constexpr int kMaxBlack = 50;
constexpr int kDailyGifts = 10;
constexpr int kGiftCount = 2;
constexpr int kMaxListed = 99;
constexpr int kMaxRecommended = 30;
/// Seconds before a seeded player accepts an application.
constexpr int64_t kSeededAnswerDelay = 10;

// A friend's record also holds the latest gift received from that friend, so ending the friendship
// loses a gift not yet claimed. Friendships must be changed in both players' books together, which
// MakeFriends and Unfriend do.
struct FriendBook {
    std::map<std::string, md::Friend> friends;
    std::vector<std::string> applications;  ///< Received, newest first.
    std::vector<std::string> black;         ///< Newest first.
    WK_STATE(FriendBook, friends, applications, black)
};

// Read through Daily, unlike the lasting FriendBook. The size of `sentTo` is the number of gifts
// sent, so there is no separate counter to keep in step.
struct GiftsToday {
    std::set<std::string> sentTo;
    int claimed = 0;
    WK_STATE(GiftsToday, sentTo, claimed)
};

/// Answers of seeded players that are due later.
struct SeededAnswer {
    int64_t due = 0;
    std::string seeded;
    std::string applicant;
    WK_STATE(SeededAnswer, due, seeded, applicant)
};
// One list shared by the whole world, with the answers owed to different applicants mixed
// together. An entry is a reminder and not the application itself, which stays in the seeded
// player's book.
struct SeededAnswers {
    std::vector<SeededAnswer> due;
    WK_STATE(SeededAnswers, due)
};

FriendBook& BookOf(Player& player) { return player.State<FriendBook>(); }
bool Contains(const std::vector<std::string>& uids, const std::string& uid) {
    return std::ranges::find(uids, uid) != uids.end();
}
// `about` is the one who acted and `to` the one who is told.
void Notify(Player& to, Player& about, md::FRIEND_HANDLE_TYPE handler) {
    md::NoticeFriendHandler notice;
    notice.set_friendid(about.Uid());
    notice.set_friendname(about.Role().rolename());
    notice.set_handler(handler);
    to.Push<md::CMD_NOTICE_FRIEND_HANDLER>(notice);
}

void MakeFriends(Player& a, Player& b) {
    // Runs twice with the roles swapped, so both books get the same treatment. Applications are
    // cleared in both directions, which covers two players who had applied to each other.
    for (auto [one, other] : {std::pair{&a, &b}, {&b, &a}}) {
        FriendBook& book = BookOf(*one);
        std::erase(book.applications, other->Uid());
        // If the two are friends already, the record is reused and keeps its gift, but its
        // creation time is renewed.
        md::Friend& record = book.friends[other->Uid()];
        record.set_frienduid(other->Uid());
        record.set_createtime(one->Now());
    }
}

// Erasing a uid that is not there does nothing, so BlackList can call this for strangers too.
void Unfriend(Player& a, Player& b) {
    BookOf(a).friends.erase(b.Uid());
    BookOf(b).friends.erase(a.Uid());
}

// The first match decides, friendship before the black list. The result is seen from the player's
// side: APPLYING means that the player waits for the other's answer, and being on the other's
// black list is not revealed.
md::FRIEND_STATUS RelationOf(Player& player, Player& other) {
    if (friends::AreFriends(player, other.Uid())) return md::FRIEND_STATUS_COMMUNION;
    if (Contains(BookOf(player).black, other.Uid())) return md::FRIEND_STATUS_BLACKLIST;
    if (Contains(BookOf(other).applications, player.Uid())) return md::FRIEND_STATUS_APPLYING;
    return md::FRIEND_STATUS_UNKNOWN;
}

md::FriendListItem RowOf(Player& player, Player& other) {
    md::FriendListItem row;
    *row.mutable_friendroleinfo() = other.Role();
    *row.mutable_userstatus() = friends::StatusOf(other);
    row.set_friendstatus(RelationOf(player, other));
    row.set_isownforevercard(month_cards::Holds(other, Configs::MONTH_CARD_FOREVER));
    // Rows of people who are not friends go without the record and the gift flag. The flag tells
    // whether this friend has had today's gift; the day's overall limit is reported by
    // ListFriends.
    if (const auto found = BookOf(player).friends.find(other.Uid()); found != BookOf(player).friends.end()) {
        *row.mutable_friendinfo() = found->second;
        row.set_cansenditem(!player.Daily<GiftsToday>().sentTo.contains(other.Uid()));
    }
    return row;
}

/// Whom a list may show the player: not itself, nobody blocked, and with `withFriends` false no friend.
bool MayList(Player& player, const std::string& uid, bool withFriends) {
    // AreBlocked comes last because it looks up the other player, which the cheaper tests before
    // it often spare.
    return uid != player.Uid() && (withFriends || !friends::AreFriends(player, uid)) &&
           !friends::AreBlocked(player, uid);
}

/// Adds the player of the uid, if it is still there; whether there is room for more.
bool AddFound(World& world, const std::string& uid, std::vector<Player*>& found, int most) {
    // A uid without a player uses up no place, so the search goes on.
    if (Player* other = world.FindPlayer(uid)) found.push_back(other);
    return std::ssize(found) < most;
}

/// Players whom the player might befriend, nearest in level first.
std::vector<Player*> Strangers(Player& player) {
    std::vector<Player*> strangers;
    World& world = player.GetWorld();
    world.GetDirectory().VisitNearest(Directory::Nearness::Level, player.Role().level(), [&](const std::string& uid) {
        // True asks for the next player. Someone who may not be listed is passed over without
        // using a place, and the thirtieth player added turns the answer to false.
        return !MayList(player, uid, false) || AddFound(world, uid, strangers, kMaxRecommended);
    });
    return strangers;
}

void AddRows(Player& player, const std::vector<Player*>& others, md::GetFriendListRsp& response) {
    for (Player* other : others) *response.add_list() = RowOf(player, *other);
}

// Keeps the order of the uids and leaves out those whose player is not found, so the result can be
// shorter than the input.
std::vector<Player*> PlayersOf(Player& player, const std::vector<std::string>& uids) {
    std::vector<Player*> players;
    for (const std::string& uid : uids) {
        if (Player* other = player.GetWorld().FindPlayer(uid)) players.push_back(other);
    }
    return players;
}

void ListFriends(Player& player, md::GetFriendListRsp& response) {
    const auto friends = friends::FriendsOf(player);
    AddRows(player, friends, response);
    response.set_totalnum(static_cast<int>(friends.size()));
    response.set_onlinefriendnum(
        static_cast<int>(std::ranges::count_if(friends, [](Player* other) { return friends::IsOnline(*other); })));
    response.set_maxnum(kMaxFriends);
    const GiftsToday& today = player.Daily<GiftsToday>();
    // Derived from the set of receivers: after 3 gifts, 10 - 3 = 7 remain.
    response.set_remainsendgiftnum(std::max(0, kDailyGifts - static_cast<int>(today.sentTo.size())));
    response.set_remainclaimgiftnum(std::max(0, kDailyGifts - today.claimed));
}

void ListRecommended(Player& player, const md::Paginate& page, md::GetFriendListRsp& response) {
    const auto strangers = Strangers(player);
    const PageWindow window = ClampedPageOf(page, std::ssize(strangers), kMaxListed);
    for (int64_t i = window.first; i < window.end; ++i) *response.add_list() = RowOf(player, *strangers.at(i));
    // Counts the strangers found, not the rows of this page, so that a client can tell whether
    // more pages follow.
    response.set_totalnum(static_cast<int>(strangers.size()));
}

void Search(Player& player, const std::string& keyword, md::GetFriendListRsp& response) {
    Require(!keyword.empty(), "搜索内容不能为空");
    std::vector<Player*> found;
    World& world = player.GetWorld();
    world.GetDirectory().VisitNamed(keyword, [&](const std::string& uid) {
        // Unlike the recommendations, a search shows friends as well; the player itself and those
        // blocked on either side stay hidden.
        return !MayList(player, uid, true) || AddFound(world, uid, found, kMaxListed);
    });
    AddRows(player, found, response);
    response.set_totalnum(static_cast<int>(found.size()));
}

void GetList(Player& player, const md::GetFriendList& request, md::GetFriendListRsp& response) {
    response.set_listtype(request.listtype());
    switch (request.listtype()) {
        case md::FRIEND_LIST: return ListFriends(player, response);
        case md::FRIEND_LIST_INTEREST: return ListRecommended(player, request.paginate(), response);
        case md::FRIEND_LIST_ROUND: return Search(player, request.keyword(), response);
        case md::FRIEND_LIST_APPLY:
            AddRows(player, PlayersOf(player, BookOf(player).applications), response);
            // Taken from the rows just added, so applicants who are not found are not counted.
            response.set_totalnum(response.list_size());
            return;
        case md::FRIEND_LIST_BLACK:
            AddRows(player, PlayersOf(player, BookOf(player).black), response);
            // Counts the stored uids, the same number that Black holds against the limit, so it
            // can be higher than the number of rows.
            response.set_totalnum(static_cast<int>(BookOf(player).black.size()));
            response.set_maxnum(kMaxBlack);
            return;
        default: Refuse("列表类型不存在");
    }
}

// A friendship takes a place in both books, so both need room: 49 friends leave space for one
// more, and 50 are refused, with a different error code for each side.
void RequireRoomFor(Player& player, Player& other) {
    Require(std::ssize(BookOf(player).friends) < kMaxFriends, "好友数量已达上限", ERROR_CODE_FRIEND_FULL_SELF);
    Require(std::ssize(BookOf(other).friends) < kMaxFriends, "对方好友数量已达上限", ERROR_CODE_FRIEND_FULL_OTHER);
}

void Apply(Player& player, const md::AddFriend& request, md::AddFriendRsp&) {
    Player& other = friends::Other(player, request.frienduid());
    Require(!friends::AreFriends(player, other.Uid()), "你们已经是好友了", ERROR_CODE_ALREADY_BE_FRIEND);
    Require(!friends::AreBlocked(player, other.Uid()), "无法添加该玩家", ERROR_CODE_ALREADY_IN_BLACKLIST);
    // Room is asked for here and again when the application is accepted, as either book may have
    // filled up in the meantime.
    RequireRoomFor(player, other);
    Require(!Contains(BookOf(other).applications, player.Uid()), "已发送过好友申请", ERROR_CODE_FRIEND_ALREADY_SEND);
    // ApplyTo makes no checks of its own beyond avoiding a double entry, so the tests above must
    // come first.
    friends::ApplyTo(player, other);
    Notify(other, player, md::FRIEND_HANDLE_APPLY);
    player.Publish(Did{Configs::TASK_BEHAVIOR_APPLY_FOR_FRIENDS});
    if (other.IsSeeded()) {
        // Applying at time 1000 makes the answer due at 1010. It is given by AnswerApplications
        // when time passes for the applicant, so the seeded player need not do anything.
        player.GetWorld().Shared<SeededAnswers>().due.push_back(
            {player.Now() + kSeededAnswerDelay, other.Uid(), player.Uid()});
    }
}

void Remove(Player& player, const md::RemoveFriend& request, md::RemoveFriendRsp&) {
    Require(!request.frienduid().empty(), "请选择好友");
    for (const std::string& uid : request.frienduid()) {
        Player& other = friends::Other(player, uid);
        // Tested anew for each uid, so one listed twice is refused the second time, the friendship
        // being gone by then.
        Require(friends::AreFriends(player, uid), "对方不是你的好友");
        Unfriend(player, other);
        Notify(other, player, md::FRIEND_HANDLE_DELETE);
    }
}

void Black(Player& player, const md::MoveFriendToBlack& request, md::MoveFriendToBlackRsp&) {
    Player& other = friends::Other(player, request.frienduid());
    FriendBook& book = BookOf(player);
    Require(!Contains(book.black, other.Uid()), "已在黑名单中", ERROR_CODE_ALREADY_IN_BLACKLIST);
    Require(std::ssize(book.black) < kMaxBlack, "黑名单已满", ERROR_CODE_BLACKLIST_FULL);
    // Must be read before BlackList, which ends the friendship; afterwards the answer would be
    // false and the former friend would not be told. A stranger gets no notice.
    const bool wereFriends = friends::AreFriends(player, other.Uid());
    friends::BlackList(player, other);
    if (wereFriends) Notify(other, player, md::FRIEND_HANDLE_BLACK);
}

void Unblack(Player& player, const md::RecoverFriendFromBlack& request, md::RecoverFriendFromBlackRsp&) {
    // The number erased serves as the test: 0 means that the uid was not on the list. The
    // friendship that the blocking ended does not come back.
    Require(std::erase(BookOf(player).black, request.frienduid()) > 0, "对方不在黑名单中");
}

void SendGift(Player& from, Player& to) {
    // The gift is made anew and is not taken from the sender's own stamina.
    const md::GiftItem gift = friends::StaminaGift(from);
    *BookOf(to).friends.at(from.Uid()).mutable_gift() = gift;
    md::NoticeFriendGift notice;
    notice.set_frienduid(from.Uid());
    *notice.mutable_gift() = gift;
    to.Push<md::CMD_NOTICE_FRIEND_GIFT>(notice);
}

/// A seeded player greets a new friend with the day's stamina rather than waiting for the next morning.
void GreetNewFriend(Player& seeded, Player& player) {
    // Does nothing between two seeded players, or when the first of the two is a real one, so
    // callers need not test for that. The friendship must have been made before, as SendGift
    // writes into its record.
    if (seeded.IsSeeded() && !player.IsSeeded()) SendGift(seeded, player);
}

void Handle(Player& player, const md::HandleFriendApply& request, md::HandleFriendApplyRsp&) {
    const bool agree = request.handler() == md::FRIEND_HANDLE_AGREE;
    Require(agree || request.handler() == md::FRIEND_HANDLE_REFUSE, "操作类型不存在");
    Require(!request.frienduid().empty(), "没有好友申请");
    for (const std::string& uid : request.frienduid()) {
        // Read again for each uid. The application is erased below, so a uid listed twice is
        // refused at its second turn.
        Require(Contains(BookOf(player).applications, uid), "该申请已失效");
        Player& other = friends::Other(player, uid);
        std::erase(BookOf(player).applications, uid);
        if (agree) {
            // The limits matter just for acceptance; an application can be refused with a full
            // book.
            RequireRoomFor(player, other);
            MakeFriends(player, other);
        }
        Notify(other, player, agree ? md::FRIEND_HANDLE_AGREE : md::FRIEND_HANDLE_REFUSE);
        // Follows MakeFriends, which creates the record that the greeting gift is put into.
        if (agree) GreetNewFriend(other, player);
    }
}

void SendGifts(Player& player, const md::SendItemToFriend& request, md::SendItemToFriendRsp& response) {
    GiftsToday& today = player.Daily<GiftsToday>();
    Require(!request.frienduids().empty(), "没有可赠送的好友");
    // The set folds repeated uids into one, so a friend named twice gets a single gift and does
    // not trip the test for a gift already sent. The gifts go out in the order of the uids.
    for (const std::string& uid : std::set(request.frienduids().begin(), request.frienduids().end())) {
        Require(friends::AreFriends(player, uid), "对方不是你的好友");
        Require(!today.sentTo.contains(uid), "今日已赠送过该好友", Configs::ERROR_CODE_ALREADY_OPERATE);
        // Tested for each gift: with 9 sent and two friends named, the first gets the tenth gift
        // and the second meets the refusal.
        Require(std::ssize(today.sentTo) < kDailyGifts, "今日赠送次数已用完", ERROR_CODE_OUT_SEND);
        today.sentTo.insert(uid);
        SendGift(player, friends::Other(player, uid));
        player.Publish(Did{Configs::TASK_BEHAVIOR_GIFT_ENERGY});
    }
    // Needs no floor at 0, because the test in the loop keeps the set at ten or fewer.
    response.set_remainsendgiftnum(kDailyGifts - static_cast<int>(today.sentTo.size()));
}

void ClaimGifts(Player& player, const md::ClaimItemFromFriend& request, md::ClaimItemFromFriendRsp& response) {
    GiftsToday& today = player.Daily<GiftsToday>();
    Require(!request.frienduids().empty(), "没有可领取的体力");
    // Repeated uids count once, as in SendGifts; otherwise the second would be refused as already
    // received.
    for (const std::string& uid : std::set(request.frienduids().begin(), request.frienduids().end())) {
        Require(friends::AreFriends(player, uid), "对方不是你的好友");
        md::Friend& record = BookOf(player).friends.at(uid);
        // A gift once received stays in the record with that status, so claiming from the same
        // friend works again when SendGift has put a new one in its place.
        Require(record.gift().status() == md::REWARD_STATUS_UNCLAIMED, "没有可领取的体力",
                Configs::ERROR_CODE_ALREADY_RECEIVE);
        // The limit is on gifts claimed, whoever sent them: ten a day at two each make twenty
        // stamina.
        Require(today.claimed < kDailyGifts, "今日领取次数已用完", ERROR_CODE_OUT_RECEIVE);
        ++today.claimed;
        // The status changes in the stored record before the grant, so the gift is already spent
        // when its stamina arrives.
        record.mutable_gift()->set_status(md::REWARD_STATUS_RECEIVED);
        player.Grant(record.gift().itemid(), record.gift().num());
    }
    response.set_remainclaimgiftnum(kDailyGifts - today.claimed);
}

/// Seeded players accept the applications that have waited long enough.
void AnswerApplications(Player& player) {
    auto& due = player.GetWorld().Shared<SeededAnswers>().due;
    std::vector<SeededAnswer> ready;
    // Takes out this player's due entries and leaves the rest, including those of other
    // applicants. They are gathered first and handled afterwards, so that the shared list is not
    // being changed while friendships are made and notices sent.
    std::erase_if(due, [&](const SeededAnswer& answer) {
        const bool isReady = answer.applicant == player.Uid() && answer.due <= player.Now();
        if (isReady) ready.push_back(answer);
        return isReady;
    });
    for (const SeededAnswer& answer : ready) {
        Player* seeded = player.GetWorld().FindPlayer(answer.seeded);
        // The application may have gone during the wait, because one of the two blocked the other
        // or they became friends in another way; the reminder is then dropped.
        if (!seeded || !Contains(BookOf(*seeded).applications, player.Uid())) continue;
        // Room is tested without refusing, since this runs on passing time and there is no request
        // to answer.
        if (std::ssize(BookOf(player).friends) >= kMaxFriends || std::ssize(BookOf(*seeded).friends) >= kMaxFriends)
            continue;
        MakeFriends(*seeded, player);
        Notify(player, *seeded, md::FRIEND_HANDLE_AGREE);
        GreetNewFriend(*seeded, player);
    }
}

/// Seeded friends send their stamina each morning.
void SeededGifts(Player& player) {
    if (player.IsSeeded()) return;
    std::vector<std::string> uids;
    for (const auto& [uid, record] : BookOf(player).friends) uids.push_back(uid);
    // PlayersOf passes over friends who are no longer found.
    for (Player* other : PlayersOf(player, uids)) {
        // The day's gift replaces the previous one, so gifts left unclaimed do not pile up.
        if (other->IsSeeded()) SendGift(*other, player);
    }
}

/// Two seeded players near the new player's level ask to be friends.
void SeededApplications(Player& player) {
    if (player.IsSeeded()) return;
    auto strangers = Strangers(player);
    // Strangers come nearest in level first and the erasure keeps that order, so the two taken are
    // the closest seeded ones. They are sought among the thirty or fewer that Strangers returns,
    // and there may be none.
    std::erase_if(strangers, [](Player* other) { return !other->IsSeeded(); });
    for (Player* other : strangers | std::views::take(2)) friends::ApplyTo(*other, player);
}

/// Tells the player's online friends that it has come.
void AnnounceLogin(Player& player) {
    md::NoticeFriendChange notice;
    notice.set_frienduid(player.Uid());
    *notice.mutable_status() = friends::StatusOf(player);
    std::vector<std::string> uids;
    for (const auto& [uid, record] : BookOf(player).friends) uids.push_back(uid);
    for (Player* other : PlayersOf(player, uids)) other->Push<md::CMD_NOTICE_FRIEND_CHANGE>(notice);
}

/// A fixed number of the uid, for the seeded players' schedule.
int ScheduleOf(const std::string& uid) {
    int sum = 0;
    // Read as unsigned, so that bytes above 127 do not make the sum negative and spoil the
    // remainders taken in StatusOf. The uid "12" gives 49 + 50 = 99.
    for (const unsigned char c : uid) sum += c;
    return sum;
}

}  // namespace

namespace friends {

md::GiftItem StaminaGift(const Player& from) {
    md::GiftItem gift;
    gift.set_itemid(ToInt(EItemType::Power));
    gift.set_num(kGiftCount);
    // A gift starts out unclaimed, which is the status that ClaimGifts asks for.
    gift.set_status(md::REWARD_STATUS_UNCLAIMED);
    gift.set_sendtime(from.Now());
    return gift;
}

bool AreFriends(Player& player, const std::string& uid) { return BookOf(player).friends.contains(uid); }

std::vector<Player*> FriendsOf(Player& player) {
    std::vector<std::string> uids;
    for (const auto& [uid, record] : BookOf(player).friends) uids.push_back(uid);
    return PlayersOf(player, uids);
}

bool HasBlackListed(Player& player, const std::string& uid) { return Contains(BookOf(player).black, uid); }

bool AreBlocked(Player& player, const std::string& uid) {
    // Blocking works both ways: it is enough that one has the other on the black list. A uid
    // without a player is blocked just when the player's own list holds it.
    if (HasBlackListed(player, uid)) return true;
    Player* other = player.GetWorld().FindPlayer(uid);
    return other && Contains(BookOf(*other).black, player.Uid());
}

bool IsOnline(Player& player) { return !StatusOf(player).offline(); }

md::UserStatus StatusOf(Player& player) {
    md::UserStatus status;
    const int schedule = ScheduleOf(player.Uid());
    // A seeded player's presence is fixed by its uid: a sum of 99 divides by 3 and so is online,
    // 100 is offline. Real players are looked up in the world.
    const bool online = player.IsSeeded() ? schedule % 3 == 0 : player.GetWorld().IsOnline(player.Uid());
    status.set_offline(!online);
    if (online) {
        // Asked of those online: 147 divides by 3 and by 7 and shows as in battle, while 99 shows
        // as merely online.
        status.set_olstatus(player.IsSeeded() && schedule % 7 == 0 ? md::OLSTATUS_ON_BATTLE : md::OLSTATUS_ON_LINE);
    } else {
        const int64_t left = player.User().lastloginouttime();
        // This is the time gone by since logging out, not a point in time: leaving at 1200 gives
        // 300 at 1500. It is 0 when no logout is recorded, and a logout later than the present
        // also gives 0.
        status.set_lasttime(left > 0 ? std::max<int64_t>(0, player.Now() - left) : 0);
    }
    return status;
}

void Befriend(Player& a, Player& b) { MakeFriends(a, b); }

void ApplyTo(Player& from, Player& to) {
    auto& applications = BookOf(to).applications;
    // A second application leaves the first where it stands; a new one goes to the front, which
    // keeps the list newest first.
    if (!Contains(applications, from.Uid())) applications.insert(applications.begin(), from.Uid());
}

// Also clears the applications between the two in both directions, so that neither can be accepted
// later. The size limit is not tested here; Black does that before calling.
void BlackList(Player& player, Player& other) {
    Unfriend(player, other);
    std::erase(BookOf(player).applications, other.Uid());
    std::erase(BookOf(other).applications, player.Uid());
    auto& black = BookOf(player).black;
    if (!Contains(black, other.Uid())) black.insert(black.begin(), other.Uid());
}

void GiveGift(Player& from, Player& to) { SendGift(from, to); }

// Gives the handlers a player who exists and is not the one asking, so they can use the reference
// without further tests.
Player& Other(Player& player, const std::string& uid) {
    Require(uid != player.Uid(), "不能对自己操作");
    return Found(player.GetWorld().FindPlayer(uid));
}

}  // namespace friends

WK_STANDIN_FEATURE(Friends) {
    routes.Handle<md::CMD_GET_FRIEND_LIST>(GetList);
    routes.Handle<md::CMD_ADD_FRIEND>(Apply);
    routes.Handle<md::CMD_REMOVE_FRIEND>(Remove);
    routes.Handle<md::CMD_MOVE_FRIEND_TO_BLACK>(Black);
    routes.Handle<md::CMD_RECOVER_FRIEND_FROM_BLACK>(Unblack);
    routes.Handle<md::CMD_HANDLE_FRIEND_APPLY>(Handle);
    routes.Handle<md::CMD_SEND_ITEM_TO_FRIEND>(SendGifts);
    routes.Handle<md::CMD_CLAIM_ITEM_FROM_FRIEND>(ClaimGifts);
    routes.On<LoggedIn>([](Player& player, const LoggedIn&) { AnnounceLogin(player); });
    // Tied to the applicant's passing time: AnswerApplications picks out the entries that name
    // this player as applicant.
    routes.On<TimePassed>([](Player& player, const TimePassed&) { AnswerApplications(player); });
    routes.On<DayStarted>([](Player& player, const DayStarted&) { SeededGifts(player); });
    routes.On<RoleCreated>([](Player& player, const RoleCreated&) { SeededApplications(player); });
}

}  // namespace wk::standin

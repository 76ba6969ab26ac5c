// Masters and apprentices. A relation is kept on both sides; an application on the side of the one who receives it.
// The fight bounds and the places come from `GlobalBaseConfig` rows 38 and 39, as the client reads them.

#include "standin/features/mentoring.h"

#include <algorithm>
#include <ranges>
#include <set>

#include "config/enums/task_behavior.h"
#include "config/tables/global_base_config.h"
#include "proto/social/ctl_relationship.pb.h"
#include "standin/feature.h"
#include "standin/features/friends.h"
#include "standin/features/profile.h"

namespace wk::standin {
namespace {

// Keeps who teaches whom: asking, answering, ending, daily gifts and the lists the client shows.
// An application goes into the receiver's book; agreeing checks both sides again, and
// `MakeRelation` then writes one record into each player's book, which `EndRelation` removes from
// both. The answers of seeded players wait in a list shared by the world until the applicant's own
// time event works through it. Who may teach or learn is worked out each time from the fight
// value, the books and the configured places; only the registration as a master is stored.
constexpr int kFightRow = 38;
constexpr int kCapacityRow = 39;
constexpr int kMaxListed = 50;
/// Seconds before a seeded player accepts an application.
constexpr int64_t kSeededAnswerDelay = 10;

struct Application {
    std::string from;
    bool asMaster = false;  ///< The applicant offers to teach.
    WK_STATE(Application, from, asMaster)
};

struct MentoringBook {
    // Keyed by the uid of the other player. A master's record of an apprentice and the
    // apprentice's of the master are separate, and each holds the gift that its owner has
    // received.
    std::map<std::string, md::RelationShip> masters;
    std::map<std::string, md::RelationShip> apprentices;
    std::vector<Application> applications;  ///< Received, newest first.
    // Set by registering, and not by taking an apprentice; `IsMaster` accepts either.
    bool becameMaster = false;
    WK_STATE(MentoringBook, masters, apprentices, applications, becameMaster)
};

struct MentoringGiftsToday {
    std::set<std::string> sentTo;
    WK_STATE(MentoringGiftsToday, sentTo)
};

// An answer that a seeded player owes. It names the two players but not the role asked for, so the
// application is looked up again when the answer falls due.
struct SeededMentorAnswer {
    int64_t due = 0;
    std::string seeded;
    std::string applicant;
    WK_STATE(SeededMentorAnswer, due, seeded, applicant)
};
struct SeededMentorAnswers {
    std::vector<SeededMentorAnswer> due;
    WK_STATE(SeededMentorAnswers, due)
};

MentoringBook& BookOf(Player& player) { return player.State<MentoringBook>(); }

// Reads one number from `IntSecondPara` by its outer and inner index. A missing row, entry or
// number ends up as -1 and refuses the request, so that 0 stays a valid bound.
int Bound(int row, int outer, int inner) {
    const auto* found = Configs::GlobalBaseConfig().Find(row);
    const int value = found ? found->IntSecondPara.ValueOr(outer, {}).ValueOr(inner, -1) : -1;
    Require(value >= 0, "师徒配置缺失", Configs::ERROR_CODE_COMMON_CONFIG_EMPTY);
    return value;
}
int64_t FightOf(Player& player) { return player.Role().bestfightvalue(); }
// The teaching bound is inclusive and the learning bound below is exclusive: were both 5000, a
// player at exactly 5000 could teach and not learn.
bool CanTeach(Player& player) { return FightOf(player) >= Bound(kFightRow, 0, 2); }
bool CanLearn(Player& player) { return FightOf(player) < Bound(kFightRow, 1, 2); }
int MasterPlaces() { return Bound(kCapacityRow, 0, 1); }
// The most masters one apprentice can have, not a number of apprentices.
int ApprenticePlaces() { return Bound(kCapacityRow, 1, 1); }

/// A master is one who teaches or has registered to; the rest learn or have no side.
bool IsMaster(Player& player) { return BookOf(player).becameMaster || !BookOf(player).apprentices.empty(); }
md::RELATION_TYPE SideOf(Player& player) {
    if (IsMaster(player)) return md::RELATION_TYPE_MENTOR;
    return BookOf(player).masters.empty() ? md::RELATION_TYPE_UNKNOWN : md::RELATION_TYPE_MENTEE;
}
bool HasRoomToTeach(Player& player) { return std::ssize(BookOf(player).apprentices) < MasterPlaces(); }
bool HasRoomToLearn(Player& player) { return std::ssize(BookOf(player).masters) < ApprenticePlaces(); }
// One who is already a master needs no fight value here, only a free place.
bool MayTeach(Player& player) { return (CanTeach(player) || IsMaster(player)) && HasRoomToTeach(player); }
bool MayLearn(Player& player) { return !IsMaster(player) && CanLearn(player) && HasRoomToLearn(player); }

bool AreRelated(Player& player, const std::string& uid) {
    return BookOf(player).masters.contains(uid) || BookOf(player).apprentices.contains(uid);
}
// Looks among the applications that `to` has received. The pointer goes into that list and is void
// after an insert or erase there, so callers copy `asMaster` first.
const Application* ApplicationFrom(Player& to, const std::string& uid) {
    const auto& applications = BookOf(to).applications;
    const auto found = std::ranges::find(applications, uid, &Application::from);
    return found == applications.end() ? nullptr : &*found;
}
void Notify(Player& to, Player& about, md::RELATION_HANDLE_TYPE handler) {
    md::NoticeRelationHandler notice;
    notice.set_uid(about.Uid());
    notice.set_rolename(about.Role().rolename());
    notice.set_handler(handler);
    to.Push<md::CMD_NOTICE_RELATION_HANDLER>(notice);
}

// Writes both sides in one go, and clears applications between the two in either direction, so
// that none is left to be accepted later. Limits are not checked here.
void MakeRelation(Player& master, Player& apprentice) {
    for (Player* one : {&master, &apprentice}) {
        Player& other = one == &master ? apprentice : master;
        std::erase_if(BookOf(*one).applications, [&](const Application& a) { return a.from == other.Uid(); });
        // The other is filed under what it is to `one`: in the master's book the apprentice goes
        // under `apprentices`.
        auto& side = one == &master ? BookOf(*one).apprentices : BookOf(*one).masters;
        md::RelationShip& record = side[other.Uid()];
        record.set_uid(other.Uid());
        record.set_createtime(one->Now());
        one->Publish(Did{Configs::TASK_BEHAVIOR_RELATION_BECOM_MENTOR});
    }
}

// Erases from both maps of both books, so the caller need not know who taught whom; erasing an
// absent uid does nothing.
void EndRelation(Player& a, Player& b) {
    for (auto [one, other] : {std::pair{&a, &b}, {&b, &a}}) {
        BookOf(*one).masters.erase(other->Uid());
        BookOf(*one).apprentices.erase(other->Uid());
    }
}

// What `other` is to `player`. Failing a relation, it is what `other` would become by an
// application that `player` sent: an offer to teach gives the mentee status. One received from
// `other` does not show here.
md::RELATION_SHIP_STATUS StatusTowards(Player& player, Player& other) {
    if (BookOf(player).masters.contains(other.Uid())) return md::RELATION_SHIP_STATUS_MENTOR;
    if (BookOf(player).apprentices.contains(other.Uid())) return md::RELATION_SHIP_STATUS_MENTEE;
    if (const Application* sent = ApplicationFrom(other, player.Uid()))
        return sent->asMaster ? md::RELATION_SHIP_STATUS_APPLYING_MENTEE : md::RELATION_SHIP_STATUS_APPLYING_MENTOR;
    return md::RELATION_SHIP_STATUS_UNKNOWN;
}

md::RelationItem RowOf(Player& player, Player& other) {
    md::RelationItem row;
    *row.mutable_rolebaseinfo() = BaseInfoOf(other);
    *row.mutable_userstatus() = friends::StatusOf(other);
    row.set_lasttime(row.userstatus().lasttime());
    row.set_relationshipstatus(StatusTowards(player, other));
    MentoringBook& book = BookOf(player);
    for (auto* side : {&book.masters, &book.apprentices}) {
        if (const auto found = side->find(other.Uid()); found != side->end()) {
            *row.mutable_relationshipinfo() = found->second;
            row.set_cansenditem(!player.Daily<MentoringGiftsToday>().sentTo.contains(other.Uid()));
        }
    }
    return row;
}

// A list of its own, so callers can erase from `side` while they go through it. Uids without a
// player are left out; the order is by uid, as in the map.
std::vector<Player*> PlayersOf(Player& player, const std::map<std::string, md::RelationShip>& side) {
    std::vector<Player*> players;
    for (const auto& [uid, record] : side) {
        if (Player* other = player.GetWorld().FindPlayer(uid)) players.push_back(other);
    }
    return players;
}

void GetData(Player& player, const md::GetRelationData&, md::GetRelationDataRsp& response) {
    MentoringBook& book = BookOf(player);
    for (Player* other : PlayersOf(player, IsMaster(player) ? book.apprentices : book.masters))
        *response.add_relationshiplist() = RowOf(player, *other);
    response.set_iscanasmentor(CanTeach(player));
    response.set_iscanasmentee(CanLearn(player));
    // One who teaches is a master, registered or not.
    response.set_becomeasmentor(book.becameMaster || !book.apprentices.empty());
    response.set_relationtype(SideOf(player));
}

/// Those the player might ask: apprentices for a master, masters for the rest; nearest in fight value first.
/// Walked in the directory by fight value, so that only the players looked at are opened, until the list is full.
std::vector<Player*> Candidates(Player& player, const std::string& keyword) {
    const bool teaching = IsMaster(player);
    World& world = player.GetWorld();
    const Directory& directory = world.GetDirectory();
    std::vector<Player*> found;
    directory.VisitNearest(Directory::Nearness::FightValue, FightOf(player), [&](const std::string& uid) {
        // Returning true goes on to the next player, false ends the walk. The tests that need only
        // the uid or the directory come before `FindPlayer`, which opens the player.
        if (uid == player.Uid() || AreRelated(player, uid) || friends::AreBlocked(player, uid)) return true;
        // A keyword must be the whole uid or a part of the name; an empty one lets everyone
        // through.
        if (!keyword.empty() && uid != keyword && directory.Find(uid)->name.find(keyword) == std::string::npos)
            return true;
        Player* other = world.FindPlayer(uid);
        if (other && (teaching ? MayLearn(*other) : MayTeach(*other))) found.push_back(other);
        return std::ssize(found) < kMaxListed;
    });
    return found;
}

/// One page of the players; a page past the end starts over, so that each refresh shows someone.
void AddPage(Player& player, const std::vector<Player*>& players, const md::Paginate& paginate,
             md::GetRelationInterestListRsp& response, bool wrap) {
    response.set_totalnum(static_cast<int>(players.size()));
    if (players.empty()) return;
    // At least 1, as the size is a divisor in the next step.
    const int size = std::clamp(paginate.pagesize(), 1, kMaxListed);
    const int pages = (static_cast<int>(players.size()) + size - 1) / size;
    md::Paginate wanted = paginate;
    // With 23 players and a size of 10 there are 3 pages, so page 4 becomes (4 - 1) % 3 + 1 = 1.
    // Page 0 or less counts as page 1.
    if (wrap) wanted.set_page((std::max(paginate.page(), 1) - 1) % pages + 1);
    const PageWindow window = ClampedPageOf(wanted, std::ssize(players), kMaxListed);
    for (int64_t i = window.first; i < window.end; ++i) *response.add_list() = RowOf(player, *players[i]);
}

/// An application lapses once the pair it asks for can no longer be made: one side took the other role since, or has
/// no place left. Listed, it would offer an agreement that is refused.
void LapseStaleApplications(Player& player) {
    std::erase_if(BookOf(player).applications, [&](const Application& application) {
        Player* applicant = player.GetWorld().FindPlayer(application.from);
        if (!applicant) return true;
        Player& master = application.asMaster ? *applicant : player;
        Player& apprentice = application.asMaster ? player : *applicant;
        return !MayTeach(master) || !MayLearn(apprentice);
    });
}

void GetList(Player& player, const md::GetRelationInterestList& request, md::GetRelationInterestListRsp& response) {
    switch (request.relationlisttype()) {
        case md::RELATION_LIST_INTEREST:
            // Suggestions wrap round, while search results and applications below do not.
            return AddPage(player, Candidates(player, ""), request.paginate(), response, true);
        case md::RELATION_LIST_ROUND:
            Require(!request.keyword().empty(), "搜索内容不能为空");
            return AddPage(player, Candidates(player, request.keyword()), request.paginate(), response, false);
        case md::RELATION_LIST_APPLY: {
            // Cleared first, so that the total sent with the page counts only applications that
            // can still be agreed to.
            LapseStaleApplications(player);
            std::vector<Player*> applicants;
            for (const Application& application : BookOf(player).applications) {
                if (Player* other = player.GetWorld().FindPlayer(application.from)) applicants.push_back(other);
            }
            return AddPage(player, applicants, request.paginate(), response, false);
        }
        default: Refuse("列表类型不存在");
    }
}

void RequireMayPair(Player& master, Player& apprentice) {
    Require(MayTeach(master), "师傅的徒弟数量已达到上限或战力不足");
    Require(MayLearn(apprentice), "徒弟的师傅数量已达到上限或不符合条件");
}

void Apply(Player& player, const md::AddRelation& request, md::AddRelationRsp&) {
    Player& other = friends::Other(player, request.uid());
    Require(!AreRelated(player, other.Uid()), "你们已经是师徒了");
    Require(!friends::AreBlocked(player, other.Uid()), "无法向该玩家申请");
    Require(!ApplicationFrom(other, player.Uid()), "已发送过申请");
    // The applicant's own role decides what is asked: a master offers to teach, anyone else asks
    // to learn.
    const bool asMaster = IsMaster(player);
    asMaster ? RequireMayPair(player, other) : RequireMayPair(other, player);
    mentoring::ApplyTo(player, other, asMaster);
    Notify(other, player, md::RELATION_HANDLE_APPLY);
    // Applied at 1000, the answer is due from 1010 on, but is given only with a `TimePassed` of
    // the applicant.
    if (other.IsSeeded()) {
        player.GetWorld().Shared<SeededMentorAnswers>().due.push_back(
            {player.Now() + kSeededAnswerDelay, other.Uid(), player.Uid()});
    }
}

// Checks again at the moment of agreeing, since either may have filled its places or changed role
// after the application was sent.
void Accept(Player& player, Player& applicant, bool asMaster) {
    Player& master = asMaster ? applicant : player;
    Player& apprentice = asMaster ? player : applicant;
    RequireMayPair(master, apprentice);
    MakeRelation(master, apprentice);
}

void Handle(Player& player, const md::HandleRelationApply& request, md::HandleRelationApplyRsp&) {
    const bool agree = request.handler() == md::RELATION_HANDLE_AGREE;
    Require(agree || request.handler() == md::RELATION_HANDLE_REFUSE, "操作类型不存在");
    Require(!request.uid().empty(), "没有师徒申请");
    for (const std::string& uid : request.uid()) {
        const Application* application = ApplicationFrom(player, uid);
        Require(application != nullptr, "该申请已失效");
        // Copied before the erasing below, which leaves `application` dangling.
        const bool asMaster = application->asMaster;
        Player& other = friends::Other(player, uid);
        std::erase_if(BookOf(player).applications, [&](const Application& a) { return a.from == uid; });
        // Each agreement uses up a place before the next is checked: with 2 left, the third uid
        // agreed to in one request is refused.
        if (agree) Accept(player, other, asMaster);
        Notify(other, player, agree ? md::RELATION_HANDLE_AGREE : md::RELATION_HANDLE_REFUSE);
    }
}

void Remove(Player& player, const md::RemoveRelation& request, md::RemoveRelationRsp&) {
    Require(!request.uid().empty(), "请选择师徒");
    for (const std::string& uid : request.uid()) {
        // A uid named twice is refused the second time, as the relation has ended by then.
        Require(AreRelated(player, uid), "你们不是师徒");
        Player& other = friends::Other(player, uid);
        EndRelation(player, other);
        Notify(other, player, md::RELATION_HANDLE_DELETE);
    }
}

/// Registering as a master ends the player's own apprenticeships.
void BecomeMaster(Player& player, const md::RelationBecomeMentor&, md::RelationBecomeMentorRsp&) {
    Require(CanTeach(player), "战力不足，无法收徒");
    // Tests the flag and not `IsMaster`, so one who already has apprentices can still register.
    Require(!BookOf(player).becameMaster, "已经可以收徒");
    for (Player* master : PlayersOf(player, BookOf(player).masters)) {
        EndRelation(player, *master);
        Notify(*master, player, md::RELATION_HANDLE_DELETE);
    }
    BookOf(player).becameMaster = true;
}

// The player's own record about the other, from whichever map has it. Refuses when they are not
// related.
md::RelationShip& RecordOf(Player& player, const std::string& uid) {
    MentoringBook& book = BookOf(player);
    if (const auto found = book.masters.find(uid); found != book.masters.end()) return found->second;
    const auto found = book.apprentices.find(uid);
    Require(found != book.apprentices.end(), "你们不是师徒");
    return found->second;
}

// Writes the gift into the receiver's record, where `ClaimGifts` finds it. It takes the place of
// an earlier gift, claimed or not, so gifts do not add up.
void SendGift(Player& from, Player& to) {
    const md::GiftItem gift = friends::StaminaGift(from);
    *RecordOf(to, from.Uid()).mutable_gift() = gift;
    md::NoticeRelationGift notice;
    notice.set_uid(from.Uid());
    *notice.mutable_gift() = gift;
    to.Push<md::CMD_NOTICE_RELATION_GIFT>(notice);
}

void SendGifts(Player& player, const md::SendItemToRelationPlayer& request, md::SendItemToRelationPlayerRsp& response) {
    MentoringGiftsToday& today = player.Daily<MentoringGiftsToday>();
    Require(!request.uidlist().empty(), "没有可赠送的师徒");
    // The set drops repeated uids; without it the second would be refused as already sent today.
    for (const std::string& uid : std::set(request.uidlist().begin(), request.uidlist().end())) {
        Require(AreRelated(player, uid), "你们不是师徒");
        Require(!today.sentTo.contains(uid), "今日已赠送过", Configs::ERROR_CODE_ALREADY_OPERATE);
        today.sentTo.insert(uid);
        SendGift(player, friends::Other(player, uid));
        player.Publish(Did{Configs::TASK_BEHAVIOR_RELATION_SEND_GIFT});
    }
    const auto& book = BookOf(player);
    response.set_remainsendgiftnum(
        static_cast<int>(book.masters.size() + book.apprentices.size() - today.sentTo.size()));
}

void ClaimGifts(Player& player, const md::ClaimItemFromRelationPlayer& request,
                md::ClaimItemFromRelationPlayerRsp& response) {
    Require(!request.uidlist().empty(), "没有可领取的体力");
    for (const std::string& uid : std::set(request.uidlist().begin(), request.uidlist().end())) {
        md::RelationShip& record = RecordOf(player, uid);
        Require(record.gift().status() == md::REWARD_STATUS_UNCLAIMED, "没有可领取的体力",
                Configs::ERROR_CODE_ALREADY_RECEIVE);
        record.mutable_gift()->set_status(md::REWARD_STATUS_RECEIVED);
        player.Grant(record.gift().itemid(), record.gift().num());
    }
    response.set_remainclaimgiftnum(0);
}

/// The player itself when it teaches, else its first master.
Player* MasterOfGroup(Player& player) {
    if (IsMaster(player)) return &player;
    const auto masters = PlayersOf(player, BookOf(player).masters);
    // The first by uid, not by the time of the relation.
    return masters.empty() ? nullptr : masters.front();
}

/// The group is the player's master with all its apprentices, or the player with its own.
void GetGroup(Player& player, const md::GetMentorMemberList&, md::GetMentorMemberListRsp& response) {
    Player* master = MasterOfGroup(player);
    if (!master) return;
    *response.mutable_mentorbaseinfo() = RowOf(player, *master);
    for (Player* apprentice : PlayersOf(*master, BookOf(*master).apprentices))
        *response.add_menteebaseinfolist() = RowOf(player, *apprentice);
    // A registered master without apprentices gets its own row but a count of 0, as there is no
    // group yet.
    response.set_mentorcount(master == &player && BookOf(player).apprentices.empty() ? 0 : 1);
    response.set_menteecount(response.menteebaseinfolist_size());
}

/// Seeded players accept the applications that have waited long enough, when both still may.
void AnswerApplications(Player& player) {
    auto& due = player.GetWorld().Shared<SeededMentorAnswers>().due;
    std::vector<SeededMentorAnswer> ready;
    // Due answers are copied out and removed first, so each is dealt with once, whatever comes of
    // it. Only those to this player's applications are taken; the rest wait for their own
    // applicants.
    std::erase_if(due, [&](const SeededMentorAnswer& answer) {
        const bool isReady = answer.applicant == player.Uid() && answer.due <= player.Now();
        if (isReady) ready.push_back(answer);
        return isReady;
    });
    for (const SeededMentorAnswer& answer : ready) {
        Player* seeded = player.GetWorld().FindPlayer(answer.seeded);
        const Application* application = seeded ? ApplicationFrom(*seeded, player.Uid()) : nullptr;
        // The application may have gone since, for instance when the two were paired another way.
        if (!application) continue;
        const bool asMaster = application->asMaster;
        Player& master = asMaster ? player : *seeded;
        Player& apprentice = asMaster ? *seeded : player;
        // Erased before the check, so that a refusal does not leave it standing.
        std::erase_if(BookOf(*seeded).applications, [&](const Application& a) { return a.from == player.Uid(); });
        // Refuses with a notice instead of `Require`, so the remaining answers are still handled.
        if (!MayTeach(master) || !MayLearn(apprentice)) {
            Notify(player, *seeded, md::RELATION_HANDLE_REFUSE);
            continue;
        }
        MakeRelation(master, apprentice);
        Notify(player, *seeded, md::RELATION_HANDLE_AGREE);
    }
}

/// A seeded master near the new player offers to teach it.
void SeededOffer(Player& player) {
    if (player.IsSeeded() || !MayLearn(player)) return;
    for (Player* other : player.GetWorld().SeededPlayers()) {
        // The first that qualifies makes the one offer. The fight value is needed here even for a
        // registered master.
        if (other->IsSeeded() && CanTeach(*other) && HasRoomToTeach(*other)) {
            mentoring::ApplyTo(*other, player, true);
            return;
        }
    }
}

/// Seeded partners send their stamina each morning.
void SeededGifts(Player& player) {
    if (player.IsSeeded()) return;
    for (auto* side : {&BookOf(player).masters, &BookOf(player).apprentices}) {
        for (Player* other : PlayersOf(player, *side)) {
            // These gifts go straight to `SendGift` and are not entered in `MentoringGiftsToday`;
            // the day's start is what spaces them.
            if (other->IsSeeded()) SendGift(*other, player);
        }
    }
}

}  // namespace

namespace mentoring {

// What the player with that uid is to `player`, so MENTOR means that `uid` teaches.
md::RELATION_TYPE RelationTo(Player& player, const std::string& uid) {
    if (BookOf(player).masters.contains(uid)) return md::RELATION_TYPE_MENTOR;
    if (BookOf(player).apprentices.contains(uid)) return md::RELATION_TYPE_MENTEE;
    return md::RELATION_TYPE_UNKNOWN;
}

// The qualifier picks the function above; without it this one would call itself.
md::RELATION_TYPE SideOf(Player& player) { return standin::SideOf(player); }

// Master first, then the apprentices by uid. Empty without a master, and also for a master without
// apprentices.
std::vector<Player*> GroupOf(Player& player) {
    Player* master = MasterOfGroup(player);
    if (!master || BookOf(*master).apprentices.empty()) return {};
    std::vector<Player*> group = PlayersOf(*master, BookOf(*master).apprentices);
    group.insert(group.begin(), master);
    return group;
}

// Does not check fight value, places or role; that is left to the caller.
void Bind(Player& master, Player& apprentice) { MakeRelation(master, apprentice); }

// Stricter than the test used for applications: a player who still has a master is turned down.
bool MayTeach(Player& player) { return standin::MayTeach(player) && BookOf(player).masters.empty(); }

// Only sets the flag: unlike `BecomeMaster`, it does not test the fight value or end
// apprenticeships.
void RegisterAsMaster(Player& player) { BookOf(player).becameMaster = true; }

void ApplyTo(Player& from, Player& to, bool asMaster) {
    auto& applications = BookOf(to).applications;
    // A second application from the same player changes nothing, even if it offers the other role.
    // The newest goes to the front.
    if (!ApplicationFrom(to, from.Uid())) applications.insert(applications.begin(), {from.Uid(), asMaster});
}

}  // namespace mentoring

WK_STANDIN_FEATURE(Mentoring) {
    routes.Handle<md::CMD_GET_RELATION_DATA>(GetData);
    routes.Handle<md::CMD_GET_RELATION_INTEREST_LIST>(GetList);
    routes.Handle<md::CMD_ADD_RELATION>(Apply);
    routes.Handle<md::CMD_HANDLE_RELATION_APPLY>(Handle);
    routes.Handle<md::CMD_REMOVE_RELATION>(Remove);
    routes.Handle<md::CMD_RELATION_BECOME_MENTOR>(BecomeMaster);
    routes.Handle<md::CMD_SEND_ITEM_TO_RELATION_PLAYER>(SendGifts);
    routes.Handle<md::CMD_CLAIM_ITEM_FROM_RELATION_PLAYER>(ClaimGifts);
    routes.Handle<md::CMD_GET_MENTOR_MEMBER_LIST>(GetGroup);
    routes.On<TimePassed>([](Player& player, const TimePassed&) { AnswerApplications(player); });
    routes.On<DayStarted>([](Player& player, const DayStarted&) { SeededGifts(player); });
    routes.On<RoleCreated>([](Player& player, const RoleCreated&) { SeededOffer(player); });
}

}  // namespace wk::standin

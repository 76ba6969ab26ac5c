// Guilds: membership, titles, history, donations, the welfare pack and the guild boss. The client checks almost
// nothing, so every right, cost and gate is checked here, and a request always acts on the caller's own guild.

#include "standin/features/guild.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/enums/advertise_id.h"
#include "config/enums/guild_rules.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/enums/skill_attribute.h"
#include "config/enums/task_behavior.h"
#include "config/tables/clan.h"
#include "config/tables/clan_boss.h"
#include "config/tables/clan_flag.h"
#include "config/tables/clan_welfare.h"
#include "config/tables/global_base_config.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "engine/base/random.h"
#include "engine/text/utf8.h"
#include "proto/clan/ctl_clan.pb.h"
#include "standin/feature.h"
#include "standin/features/ads.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/battles.h"
#include "standin/features/profile.h"
#include "standin/features/shop.h"
#include "standin/features/tasks.h"

namespace wk::standin {
namespace {

using namespace Configs;

// Rows of GlobalBaseConfig. The creation row and the donation row keep item and amount in
// IntArrayPara, the donation row keeps its rewards in IntSecondPara, and the limit row lists the
// daily donations without and with a month card.
constexpr int kCreateCostRow = 602;
constexpr int kDonateRow = 603;
constexpr int kDonateLimitRow = 604;
constexpr int kAdDonationsPerDay = 1;
// The table constant is in hours, while leftAt and Now are compared in seconds.
constexpr int64_t kRejoinCooldown = int64_t{GuildEnum::QUIT_GUILD_CD_TIEM} * kSecondsPerHour;
constexpr int kMaxWaiting = 20;
constexpr int kHistoryKept = 100;
// Name and slogan limits count characters, not bytes, so a Chinese character counts as one
// although UTF-8 stores it in several bytes.
constexpr size_t kNameMin = 2;
constexpr size_t kNameMax = 7;
constexpr size_t kSloganMax = 60;
constexpr const char* kSloganRefusal = "公告含有不允许的字符";
constexpr char kInvalidName[] = "名称含有不允许的字符";
constexpr int kRenameCost = 200;
// A first bound on the damage that a client reports. EndBoss also applies the tighter bound of the
// fight's own level.
constexpr float kDamageCap = 1e10f;
/// The most rows that one page of a list holds; a larger size is read as this.
constexpr int kMaxPageSize = 100;
constexpr int kAttackAttribute = ToInt(ESkillAttribute::RoleActRate);
/// Box tasks of the guild count its activity points and are not skipped.
constexpr int kBoxTask = 7;
/// The guild activity points that a donation gives; they are the guild's experience too.
constexpr int kActivityItem = 10201061;
/// The most donations that a seeded guild member has made today.
constexpr int kMostSeededDonations = 3;

// ---- Stored state

struct GuildIndex {
    // The ids stand in founding order, with the seeded guilds first, and code here relies on that
    // for the first guild. nextId only grows, so the id of a disbanded guild is not handed out
    // again.
    std::vector<std::string> ids;
    int nextId = 1;
    bool seeded = false;
    WK_STATE(GuildIndex, ids, nextId, seeded)
};

/// One guild. `clan.Members` is the member list, with each member's join time and total activity.
struct GuildState {
    // History runs from oldest to newest, since AddHistory appends at the back and trims at the
    // front.
    md::Clan clan;
    std::vector<md::ClanEvent> history;
    WK_STATE(GuildState, clan, history)
};

/// A guild's day: its boss damage and buff, and its welfare pack with the bargains on it.
struct GuildToday {
    // Damage here comes from credited fights and sweeps only. What seeded members are taken to
    // have dealt is computed on reading, so storing it here as well would count it twice. A
    // welfareId of 0 means that no pack has been drawn yet, and layers count only while buffEnd
    // lies in the future.
    std::map<std::string, float> bestByUid;
    float damage = 0;
    int layers = 0;
    int64_t buffEnd = 0;
    int welfareId = 0;
    int priceItem = 0;
    int originalPrice = 0;
    int price = 0;
    std::vector<md::ClanBargainEvent> bargains;
    WK_STATE(GuildToday, bestByUid, damage, layers, buffEnd, welfareId, priceItem, originalPrice, price, bargains)
};

// A leftAt of 0 stands for a player who has not left a guild, so the cooldown does not apply.
struct Membership {
    int64_t leftAt = 0;
    WK_STATE(Membership, leftAt)
};

/// What a member did for the guild today.
struct GuildDay {
    // This belongs to the player and not to the guild, so someone who changes guilds during the
    // day keeps the donations, bargain, purchase and boss fights already used.
    int donations = 0;
    int adDonations = 0;
    int active = 0;
    bool bargained = false;
    bool bought = false;
    int bossFights = 0;
    bool foughtBoss = false;
    float best = 0;
    bool enhanced = false;
    WK_STATE(GuildDay, donations, adDonations, active, bargained, bought, bossFights, foughtBoss, best, enhanced)
};

// ---- Seeded guilds

struct SeededGuild {
    // The member count includes the captain. It is a wish: SeedGuild stops early when the pool of
    // players runs out.
    const char* name;
    const char* slogan;
    int level;
    md::CLAN_APPLY_TYPE rule;
    int members;
};

// Order matters. The first guild gets the applicants and is the one that JoinSeededGuild picks,
// and the strongest players of the pool are dealt out first.
constexpr std::array kSeededGuilds{
    SeededGuild{"铁壁守望", "城墙在，我们就在。每日捐献，首领必打。", 6, md::CLAN_APPLY_APPROVAL, 6},
    SeededGuild{"赤焰军团", "火力全开，欢迎所有热爱守城的指挥官！", 5, md::CLAN_APPLY_FREE, 6},
    SeededGuild{"星夜骑士团", "夜里守城的人，白天也不休息。", 4, md::CLAN_APPLY_APPROVAL, 5},
    SeededGuild{"北境之盾", "活跃优先，公会战全员参加。", 3, md::CLAN_APPLY_APPROVAL, 5},
    SeededGuild{"疾风旅团", "新人友好，进来就能领福利。", 3, md::CLAN_APPLY_FREE, 4},
    SeededGuild{"苍岚议会", "慢慢发展，一起变强。", 2, md::CLAN_APPLY_APPROVAL, 4},
    SeededGuild{"雷鸣要塞", "随缘加入，佛系守城。", 1, md::CLAN_APPLY_FREE, 3},
    SeededGuild{"晨曦同盟", "暂不招人，感谢关注。", 2, md::CLAN_APPLY_FORBID, 3},
};
/// The small guilds that the free seeded players may found, each approving its applicants.
constexpr std::array kSmallGuilds{
    SeededGuild{"荒原哨所", "新会起步，欢迎常驻玩家。", 1, md::CLAN_APPLY_APPROVAL, 1},
    SeededGuild{"灰烬小队", "每天上线守一次城就好。", 1, md::CLAN_APPLY_APPROVAL, 1},
    SeededGuild{"远山营地", "招收稳定在线的指挥官。", 1, md::CLAN_APPLY_APPROVAL, 1},
    SeededGuild{"黎明前哨", "一起冲公会战排名！", 1, md::CLAN_APPLY_APPROVAL, 1},
};
/// The seeded guild whose two applicants wait for an officer: the strongest, which the drive accounts join.
constexpr size_t kGuildWithApplicants = 0;
// Create uses the same number as the limit when it fills a new guild's waiting list.
constexpr int kSeededApplicants = 2;

// FNV-1a in 32 bits, where unsigned overflow wraps by design. It turns a uid or a guild id into a
// fixed pseudo-random number, so the seeded figures stay the same between calls without being
// stored.
uint32_t Fnv(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// ---- Helpers

GuildIndex& Index(World& world) { return world.Shared<GuildIndex>("guilds"); }
// This opens whatever id it is given without looking at the index; NewGuild relies on that to
// start a fresh guild. An id that comes from a client must go through AnyGuild first.
GuildState& GuildAt(World& world, const std::string& id) { return world.Shared<GuildState>("guild:" + id); }
// The day number is part of the request, which ties boss damage, buff and welfare pack to the
// current day.
GuildToday& TodayOf(World& world, const std::string& id) {
    return world.Open<GuildToday>("*guild-day:" + id, world.GetClock().Today());
}

const ClanItem& LevelRow(int level) { return Found(Clan().Find(level)); }

// The highest level whose requirement is met, whatever the order of the rows, and at least 1. With
// requirements 0, 1000 and 3000, an experience of 2999 gives level 2.
int LevelOfExp(int exp) {
    int level = 1;
    for (const auto& row : Clan()) {
        if (row.RequireExp <= exp) level = std::max(level, row.Level);
    }
    return level;
}

// The pointer leads into the guild's own list, so changes through it are kept, but it must not be
// used after that member is erased. Null means that the uid is not a member.
md::ClanMember* MemberOf(GuildState& guild, const std::string& uid) {
    auto& members = *guild.clan.mutable_members();
    const auto found = std::ranges::find(members, uid, &md::ClanMember::uid);
    return found != members.end() ? &*found : nullptr;
}

bool IsSubCaptain(const GuildState& guild, const std::string& uid) {
    return std::ranges::find(guild.clan.subcaptains(), uid) != guild.clan.subcaptains().end();
}

// The captain is tested first. A uid outside the guild also comes out as general, so callers must
// settle membership beforehand.
md::CLAN_MEMBER_TYPE TitleOf(const GuildState& guild, const std::string& uid) {
    if (guild.clan.captainuid() == uid) return md::CLAN_MEMBER_CAPTAIN;
    return IsSubCaptain(guild, uid) ? md::CLAN_MEMBER_SUB_CAPTAIN : md::CLAN_MEMBER_GENERAL;
}

// Removes the first match and does nothing if there is none, so callers need not check. It serves
// protobuf lists as well as the plain vector of guild ids.
template <class Field>
void EraseValue(Field& field, const std::string& value) {
    const auto found = std::ranges::find(field, value);
    if (found != field.end()) field.erase(found);
}

// A time of 0 means now; seeding passes past times and sorts afterwards. Once the list holds more
// than 100 entries the front one goes, which is the oldest only as long as the list is in time
// order.
void AddHistory(World& world, GuildState& guild, const std::string& text, int64_t time = 0) {
    md::ClanEvent& event = guild.history.emplace_back();
    event.set_clanid(guild.clan.id());
    event.set_content(text);
    event.set_eventtime(time != 0 ? time : world.GetClock().Now());
    if (guild.history.size() > kHistoryKept) guild.history.erase(guild.history.begin());
}

const std::string& NameOf(World& world, const std::string& uid) {
    Player* player = world.FindPlayer(uid);
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNobody;
    return player ? player->Role().rolename() : kNobody;
}

/// The guild as one player sees it: own members with today's activity, or, for an outsider, no member records.
md::Clan ViewOf(World& world, const GuildState& guild, bool withMembers) {
    // Works on a copy, so the derived counts, activity and online states never reach the stored
    // guild. The member count is set before the lists are cleared, so an outsider still sees how
    // many members there are.
    md::Clan clan = guild.clan;
    clan.set_currentcount(guild.clan.members_size());
    clan.set_maxcount(LevelRow(guild.clan.level()).MaxMemberNum);
    if (!withMembers) {
        clan.clear_members();
        clan.clear_waitapprovalusers();
        return clan;
    }
    for (md::ClanMember& member : *clan.mutable_members()) {
        Player* player = world.FindPlayer(member.uid());
        if (!player) continue;
        // Today's activity lives in the player's GuildDay, not in the member record, and is filled
        // in for the reply.
        member.set_dayactiveval(player->Daily<GuildDay>().active);
        member.set_olstatus(world.IsOnline(member.uid()) ? md::OLSTATUS_ON_LINE : md::OLSTATUS_OFF_LINE);
    }
    return clan;
}

// Call this after the change is made, because the notice carries the guild as it is at that
// moment. Offline members are passed over.
void Notify(World& world, const GuildState& guild, md::CLAN_CHANGE change) {
    for (const md::ClanMember& member : guild.clan.members()) {
        if (!world.IsOnline(member.uid())) continue;
        md::NoticeInitClan notice;
        *notice.mutable_clan() = ViewOf(world, guild, true);
        notice.set_changetype(change);
        Found(world.FindPlayer(member.uid())).Push<md::CMD_NOTICE_INIT_CLAN>(notice);
    }
}

void SeedGuilds(World& world);

/// The caller's own guild; refuses a caller without one, or one who names another.
GuildState& OwnGuild(Player& player, const std::string& named = {}) {
    // Seeding comes first so that the guild exists before it is looked up. Membership is then
    // checked on both sides, the role's guild id and the guild's member list, so handlers may use
    // MemberOf on the caller afterwards without testing for null.
    SeedGuilds(player.GetWorld());
    const std::string& id = player.Role().clanid();
    Require(!id.empty() && (named.empty() || named == id), "你不在该公会中", ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    GuildState& guild = GuildAt(player.GetWorld(), id);
    Require(MemberOf(guild, player.Uid()) != nullptr, "你不在该公会中", ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    return guild;
}

// The index decides whether a guild exists. A disbanded guild is gone from it and is refused here,
// and an unknown id is turned away before GuildAt would open state under it.
GuildState& AnyGuild(World& world, const std::string& id) {
    SeedGuilds(world);
    const auto& ids = Index(world).ids;
    Require(std::ranges::find(ids, id) != ids.end(), "公会不存在", ERROR_CODE_CLAN_NO_CREATE);
    return GuildAt(world, id);
}

void RequireCaptain(const GuildState& guild, const Player& player) {
    Require(guild.clan.captainuid() == player.Uid(), "没有权限", ERROR_CODE_CLAN_NO_AUTHORITY);
}

void RequireOfficer(const GuildState& guild, const Player& player) {
    Require(TitleOf(guild, player.Uid()) != md::CLAN_MEMBER_GENERAL, "没有权限", ERROR_CODE_CLAN_NO_AUTHORITY);
}

// An absent member counts as 0 seconds, as if having joined just now.
int64_t MembershipSeconds(Player& player, GuildState& guild) {
    const md::ClanMember* member = MemberOf(guild, player.Uid());
    return member ? player.Now() - member->jointime() : 0;
}

// Both conditions must hold, and the membership time must exceed the limit, not merely reach it.
// The welfare pack and the boss share this gate with their own level and text.
void RequireOpen(Player& player, GuildState& guild, int level, const char* text) {
    Require(guild.clan.level() >= level && MembershipSeconds(player, guild) > GuildEnum::kDayOfMembership, text,
            ERROR_CODE_CLAN_FUNCTION_CLOSED);
}

/// Player-chosen texts are shown as rich text elsewhere: markup could hide buttons or fake links.
bool HasMarkup(const std::string& text) { return text.find_first_of("<>|") != std::string::npos; }

// The name is compared by its NameKey with those of all indexed guilds. Passing the guild's own id
// leaves it out, so a rename that differs only in ways the key ignores does not clash with itself;
// Create passes an empty id and is compared with everyone.
void RequireGuildName(World& world, const std::string& name, const std::string& ownId) {
    const size_t length = CountCharacters(name);
    Require(length >= kNameMin && length <= kNameMax, "公会名称需为2至7个字", ERROR_CODE_CLAN_NAME_LENGTH_INVALID);
    RequireName(name, kInvalidName, ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL);
    Require(!HasMarkup(name), kInvalidName, ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL);
    const std::string key = NameKey(name);
    for (const std::string& id : Index(world).ids) {
        if (id == ownId) continue;
        Require(NameKey(GuildAt(world, id).clan.name()) != key, "公会名称已被使用", ERROR_CODE_CLAN_NAME_EXIST);
    }
}

/// A badge is the decimal id of a `ClanFlag` row.
int BadgeOf(const std::string& text) {
    // The whole text must be one number that names a flag row. "12" is parsed in full, "12a" stops
    // before its end and is refused, and so are an empty text and a number too large for int.
    int badge = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), badge);
    Require(!text.empty() && error == std::errc() && end == text.data() + text.size() && ClanFlag().Contains(badge),
            "请选择公会徽章");
    return badge;
}

void RequireSlogan(const std::string& slogan) {
    Require(CountCharacters(slogan) <= kSloganMax, "公告过长", ERROR_CODE_CLAN_ANN_OUT_RANG);
    Require(!HasMarkup(slogan), kSloganRefusal, ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL);
    // A guild may say nothing at all; what it says shows, on as many lines as it likes.
    if (!slogan.empty()) RequireMessage(slogan, kSloganRefusal, ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL, Lines::Many);
}

// Someone who has joined a guild must not stay on other waiting lists, or another guild's officers
// would still be offered the applicant.
void DropFromWaitLists(World& world, const std::string& uid) {
    for (const std::string& id : Index(world).ids) {
        GuildState& guild = GuildAt(world, id);
        if (std::ranges::find(guild.clan.waitapprovalusers(), uid) != guild.clan.waitapprovalusers().end()) {
            EraseValue(*guild.clan.mutable_waitapprovalusers(), uid);
        }
    }
}

// Writes both sides of a membership, the member record and the role's guild id, which OwnGuild
// expects to agree. It does not check for room or cooldown. The new member is last in the list,
// and the seeding code relies on that when it sets total activity through rbegin.
void AddMember(World& world, GuildState& guild, Player& joiner, int64_t joinTime) {
    md::ClanMember& member = *guild.clan.add_members();
    member.set_uid(joiner.Uid());
    member.set_jointime(joinTime);
    joiner.Role().set_clanid(guild.clan.id());
    DropFromWaitLists(world, joiner.Uid());
}

/// A player joins: at once for an open guild, or when an officer agrees.
void Join(World& world, GuildState& guild, Player& joiner) {
    // Room is checked here even though Apply checks it too, since the guild may have filled up
    // while the applicant waited.
    Require(guild.clan.members_size() < LevelRow(guild.clan.level()).MaxMemberNum, "公会成员已满",
            ERROR_CODE_CLAN_FULL);
    AddMember(world, guild, joiner, joiner.Now());
    AddHistory(world, guild, joiner.Role().rolename() + "加入了公会");
    // Built after AddMember, so the guild in the notice already lists the joiner.
    md::NoticeJoinedClan joined;
    *joined.mutable_clan() = ViewOf(world, guild, true);
    joiner.Push<md::CMD_NOTICE_JOINED_CLAN>(joined);
    Notify(world, guild, md::CLAN_CHANGE_MEMBER);
}

/// A member goes, by choice or not; the guild's officers and today's records forget them.
void Leave(World& world, GuildState& guild, Player& leaver, const std::string& historyText) {
    // The leaver must be a member, because the search result is erased without a test; callers
    // make sure through OwnGuild or MemberOf. Since the member is erased before Notify, the others
    // get the change notice and the leaver gets the removal notice instead.
    auto& members = *guild.clan.mutable_members();
    members.erase(std::ranges::find(members, leaver.Uid(), &md::ClanMember::uid));
    EraseValue(*guild.clan.mutable_subcaptains(), leaver.Uid());
    leaver.Role().clear_clanid();
    // Starts the cooldown that RequireMayJoin checks, for a removed member just as for one who
    // quits.
    leaver.State<Membership>().leftAt = leaver.Now();
    AddHistory(world, guild, historyText);
    leaver.Push<md::CMD_NOTICE_REMOVED_FROM_CLAN>(md::NoticeRemovedFromClan());
    Notify(world, guild, md::CLAN_CHANGE_MEMBER);
}

void RequireMayJoin(Player& player) {
    Require(player.Role().clanid().empty(), "你已加入公会", ERROR_CODE_CLAN_USER_JOINED_OTHER);
    const int64_t leftAt = player.State<Membership>().leftAt;
    Require(leftAt == 0 || player.Now() - leftAt >= kRejoinCooldown, "退出公会8小时后才能加入新的公会",
            ERROR_CODE_CLAN_JOIN_NOT_ALLOW);
}

// Registers the guild in the index and gives it level 1, but neither captain nor members. The
// caller must add those.
std::string NewGuild(World& world, const std::string& name) {
    GuildIndex& index = Index(world);
    const std::string id = "clan-" + std::to_string(index.nextId++);
    index.ids.push_back(id);
    GuildState& guild = GuildAt(world, id);
    guild.clan.set_id(id);
    guild.clan.set_name(name);
    guild.clan.set_level(1);
    guild.clan.set_createtime(world.GetClock().Now());
    return id;
}

// ---- Seeding

/// The guild activity that one donation earns: the activity items among its rewards.
int ActivityOf(const Configs::GlobalBaseConfigItem& donation) {
    // Each reward is an item and an amount. Entries of the activity item are added up and others
    // ignored, so a donation without that item earns nothing for the guild.
    int activity = 0;
    for (const auto& reward : donation.IntSecondPara) {
        if (reward[0] == kActivityItem) activity += reward[1];
    }
    return activity;
}

int ActivityOfOneDonation() { return ActivityOf(Found(GlobalBaseConfig().Find(kDonateRow))); }

// Takes players from the back of the pool and removes them, so no player lands in two guilds. The
// first one taken becomes captain.
void SeedGuild(World& world, const SeededGuild& seed, size_t number, std::vector<Player*>& pool) {
    GuildState& guild = GuildAt(world, NewGuild(world, seed.name));
    const int64_t now = world.GetClock().Now();
    guild.clan.set_slogan(seed.slogan);
    // Badges run from 1 up to the number of flags and then start over: with 10 flags, guild number
    // 10 gets badge 1 again.
    guild.clan.set_icon(std::to_string(number % ClanFlag().Count() + 1));
    guild.clan.set_level(seed.level);
    guild.clan.set_exp(LevelRow(seed.level).RequireExp + 120 * seed.members);
    guild.clan.set_applytype(seed.rule);
    // Each guild is three days older than the one before: number 0 was founded 20 days ago, number
    // 3 29 days ago. That leaves room for the joins and level-ups, which are dated after the
    // founding.
    const int64_t founded = now - static_cast<int64_t>(20 + number * 3) * kSecondsPerDay;
    guild.clan.set_createtime(founded);
    for (int k = 0; k < seed.members && !pool.empty(); ++k) {
        Player& member = *pool.back();
        pool.pop_back();
        // Member 1 joined 3 days and 1 hour ago, member 5 joined 7 days and 5 hours ago. Later
        // members in the list are thus the older ones, apart from the founder.
        const int64_t joined = k == 0 ? founded : now - (k + 2) * kSecondsPerDay - k * kSecondsPerHour;
        AddMember(world, guild, member, joined);
        guild.clan.mutable_members()->rbegin()->set_totalactiveval(400 + 170 * k * (seed.level + 1));
        // Most members have already donated a few times today.
        GuildDay& today = member.Daily<GuildDay>();
        // Cycles through 0 to 3, so members 0 to 5 have made 0, 1, 2, 3, 0 and 1 donations. The
        // activity is derived from the same count and so matches it.
        today.donations = k % (kMostSeededDonations + 1);
        today.active = today.donations * ActivityOfOneDonation();
        const std::string& name = member.Role().rolename();
        AddHistory(world, guild, name + (k == 0 ? "创建了公会" : "加入了公会"), joined);
        if (k == 0) guild.clan.set_captainuid(member.Uid());
        if (k == 1 && seed.members >= 5) {
            guild.clan.add_subcaptains(member.Uid());
            AddHistory(world, guild, name + "被任命为副会长", joined + 3600);
        }
    }
    for (int level = 2; level <= seed.level; ++level) {
        AddHistory(world, guild, "公会升到了" + std::to_string(level) + "级", founded + level * 2 * kSecondsPerDay);
    }
    // Entries were added member by member and then by level, not by time. Sorting restores oldest
    // first, which AddHistory needs when it trims the front; the stable sort keeps entries of
    // equal time as they were added.
    std::ranges::stable_sort(guild.history, {}, &md::ClanEvent::eventtime);
}

/// Eight guilds of the seeded players, always the same ones; a few seeded players stay free to apply.
void SeedGuilds(World& world) {
    // The flag is set before the work starts, so the seeding runs once and a call made during it
    // returns at once. Entry points call this freely before they touch guilds.
    if (std::exchange(Index(world).seeded, true)) return;
    std::vector<Player*> pool = world.SeededPlayers();
    // The strongest players are made last, and the first guilds are the strongest.
    for (size_t i = 0; i < kSeededGuilds.size(); ++i) SeedGuild(world, kSeededGuilds[i], i, pool);
    // Index and table positions agree only because nothing is founded before the seeding; Create
    // and FoundSmallGuilds call SeedGuilds first for that reason.
    GuildState& approving = GuildAt(world, Index(world).ids[kGuildWithApplicants]);
    for (int i = 0; i < kSeededApplicants && !pool.empty(); ++i) {
        approving.clan.add_waitapprovalusers(pool.back()->Uid());
        pool.pop_back();
    }
}

/// A seeded member's best damage on the boss today, steady within the day.
float SeededDamage(World& world, const std::string& uid) {
    // Real players get 0, so their damage comes from fights alone. The factor runs from 30 to 69
    // and changes with the day: a best fight value of 1000 and a roll of 12 give 42000.
    Player* player = world.FindPlayer(uid);
    if (!player || !player->IsSeeded()) return 0;
    const uint32_t roll = Fnv(uid + std::to_string(world.GetClock().Today())) % 40;
    return static_cast<float>(player->Role().bestfightvalue()) * static_cast<float>(30 + roll);
}

// A recorded result takes precedence over the computed one. A real member who has not fought today
// comes out as 0 and is dropped from the ranks.
float BestToday(World& world, GuildToday& today, const std::string& uid) {
    const auto found = today.bestByUid.find(uid);
    return found != today.bestByUid.end() ? found->second : SeededDamage(world, uid);
}

// Adds the computed damage of seeded members to the stored sum, so the figure is above 0 for a
// seeded guild that has not fought, given members with a fight value.
float GuildDamageToday(World& world, const GuildState& guild) {
    float total = TodayOf(world, guild.clan.id()).damage;
    for (const md::ClanMember& member : guild.clan.members()) total += SeededDamage(world, member.uid());
    return total;
}

// ---- Membership and administration

void Search(Player& player, const md::SearchClan& request, md::SearchClanRsp& response) {
    World& world = player.GetWorld();
    SeedGuilds(world);
    std::vector<const GuildState*> found;
    for (const std::string& id : Index(world).ids) {
        const GuildState& guild = GuildAt(world, id);
        // Without a key, guilds of the requested joining rule are listed, never those closed to
        // applicants. With a key, a part of the name or the exact id matches and the rule is
        // ignored, so a closed guild can still be found.
        const bool matches = request.key().empty()
                                 ? guild.clan.applytype() == request.applytype()
                                 : guild.clan.name().find(request.key()) != std::string::npos || id == request.key();
        if (matches && (!request.key().empty() || guild.clan.applytype() != md::CLAN_APPLY_FORBID)) {
            found.push_back(&guild);
        }
    }
    // Higher level first, then more members. The stable sort leaves full ties in founding order.
    std::ranges::stable_sort(found, [](const GuildState* a, const GuildState* b) {
        if (a->clan.level() != b->clan.level()) return a->clan.level() > b->clan.level();
        return a->clan.members_size() > b->clan.members_size();
    });
    // The listing asks from 1, search and quick join from 0: both are the first page.
    const PageWindow window = ClampedPageOf(request.paginate(), std::ssize(found), kMaxPageSize);
    for (int64_t i = window.first; i < window.end; ++i) *response.add_clanlist() = ViewOf(world, *found[i], false);
}

// Name, slogan, badge and cooldown are settled before the price is taken, and the price before the
// guild is registered. A refusal therefore leaves neither a cost nor a guild without a founder.
void Create(Player& player, const md::CreateClan& request, md::CreateClanRsp& response) {
    World& world = player.GetWorld();
    SeedGuilds(world);
    RequireMayJoin(player);
    RequireGuildName(world, request.clanname(), {});
    RequireSlogan(request.slogan());
    const int badge = BadgeOf(request.icon());
    const auto& cost = Found(GlobalBaseConfig().Find(kCreateCostRow)).IntArrayPara;
    player.Take(cost[0], cost[1], "创建公会所需的钻石不足", ERROR_CODE_CLAN_CREATE_COST_NO_ENOUGH);
    GuildState& guild = GuildAt(world, NewGuild(world, request.clanname()));
    guild.clan.set_slogan(request.slogan());
    guild.clan.set_icon(std::to_string(badge));
    // A new guild is either free or by approval. Other values in the request, including closed,
    // become approval.
    guild.clan.set_applytype(request.applytype() == md::CLAN_APPLY_FREE ? md::CLAN_APPLY_FREE
                                                                        : md::CLAN_APPLY_APPROVAL);
    guild.clan.set_captainuid(player.Uid());
    AddMember(world, guild, player, player.Now());
    AddHistory(world, guild, player.Role().rolename() + "创建了公会");
    // Two of the free seeded players knock at once, so that a new captain has applicants to look at.
    for (Player* other : world.SeededPlayers()) {
        if (guild.clan.waitapprovalusers_size() >= kSeededApplicants) break;
        if (other->IsSeeded() && other->Role().clanid().empty()) guild.clan.add_waitapprovalusers(other->Uid());
    }
    *response.mutable_clan() = ViewOf(world, guild, true);
    // The founder has joined too: its client takes it into the guild as it does any joiner.
    md::NoticeJoinedClan joined;
    *joined.mutable_clan() = response.clan();
    player.Push<md::CMD_NOTICE_JOINED_CLAN>(joined);
}

// A free guild takes the player at once through Join, which does its own check for room. For
// approval, the request must find room in the guild, must not be a repeat, and is refused once 20
// others wait.
void Apply(Player& player, const md::ApplyJoinClan& request, md::ApplyJoinClanRsp&) {
    World& world = player.GetWorld();
    RequireMayJoin(player);
    GuildState& guild = AnyGuild(world, request.clanid());
    Require(guild.clan.applytype() != md::CLAN_APPLY_FORBID, "该公会暂不招收成员", ERROR_CODE_CLAN_JOIN_FORBID);
    if (guild.clan.applytype() == md::CLAN_APPLY_FREE) return Join(world, guild, player);
    Require(guild.clan.members_size() < LevelRow(guild.clan.level()).MaxMemberNum, "公会成员已满",
            ERROR_CODE_CLAN_FULL);
    auto& waiting = *guild.clan.mutable_waitapprovalusers();
    Require(std::ranges::find(waiting, player.Uid()) == waiting.end(), "已发送过申请",
            ERROR_CODE_ALREADY_SEND_CLAN_REQUEST);
    Require(waiting.size() < kMaxWaiting, "该公会申请人数已满", ERROR_CODE_CLAN_APPLY_FULL);
    waiting.Add(std::string(player.Uid()));
    // The waiting list is part of what members are sent, so online members learn of the applicant
    // without asking.
    Notify(world, guild, md::CLAN_CHANGE_CLAN);
}

void Approve(Player& player, const md::HandleClanApply& request, md::HandleClanApplyRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    RequireOfficer(guild, player);
    // A refusal merely removes the applicant from the list. An agreement goes through Join, with
    // its check for room on each one, so two agreements with one free place do not both pass.
    for (const md::UserApply& apply : request.userapplies()) {
        auto& waiting = *guild.clan.mutable_waitapprovalusers();
        Require(std::ranges::find(waiting, apply.uid()) != waiting.end(), "该玩家已不在申请列表中",
                ERROR_CODE_CLAN_ALREADY_OPERATE);
        EraseValue(waiting, apply.uid());
        if (!apply.agree()) continue;
        Player& applicant = Found(world.FindPlayer(apply.uid()));
        Require(applicant.Role().clanid().empty(), "该玩家已加入其他公会", ERROR_CODE_CLAN_APPLY_PLAYER_HAD_IN_CLAN);
        Join(world, guild, applicant);
    }
    Notify(world, guild, md::CLAN_CHANGE_CLAN);
    *response.mutable_clan() = ViewOf(world, guild, true);
}

// If the player cannot be found, title and online state are still filled in while the role data
// stays empty.
md::ClanMemberInfo MemberInfo(World& world, const GuildState& guild, const md::ClanMember& member) {
    md::ClanMemberInfo info;
    Player* player = world.FindPlayer(member.uid());
    if (player) {
        *info.mutable_baseinfo() = BaseInfoOf(*player);
        info.mutable_baseinfo()->mutable_roleinfo()->set_clanid(guild.clan.id());
        *info.mutable_data() = member;
        info.mutable_data()->set_dayactiveval(player->Daily<GuildDay>().active);
    }
    const bool online = world.IsOnline(member.uid());
    info.mutable_status()->set_olstatus(online ? md::OLSTATUS_ON_LINE : md::OLSTATUS_OFF_LINE);
    info.mutable_status()->set_offline(!online);
    // This is the number of seconds since the player left, not a point in time.
    if (!online && player)
        info.mutable_status()->set_lasttime(world.GetClock().Now() - player->User().lastloginouttime());
    info.set_membertype(TitleOf(guild, member.uid()));
    return info;
}

void Members(Player& player, const md::GetClanMemberList& request, md::GetClanMemberListRsp& response) {
    World& world = player.GetWorld();
    const GuildState& guild = OwnGuild(player, request.clanid());
    const PageWindow window = ClampedPageOf(request.paginate(), guild.clan.members_size(), kMaxPageSize);
    for (int64_t i = window.first; i < window.end; ++i) {
        *response.add_memberlist() = MemberInfo(world, guild, guild.clan.members(static_cast<int>(i)));
    }
    *response.mutable_clan() = ViewOf(world, guild, true);
}

void WaitList(Player& player, const md::GetClanWaitApprovalList& request, md::GetClanWaitApprovalListRsp& response) {
    const GuildState& guild = OwnGuild(player, request.clanid());
    RequireOfficer(guild, player);
    for (const std::string& uid : guild.clan.waitapprovalusers()) {
        if (Player* applicant = player.GetWorld().FindPlayer(uid)) *response.add_list() = BaseInfoOf(*applicant);
    }
}

int DonateLimit(Player& player) {
    const auto& limits = Found(GlobalBaseConfig().Find(kDonateLimitRow)).IntArrayPara;
    const bool card =
        std::ranges::any_of(GuildEnum::kDonateMonthCards, [&player](int id) { return HasMonthCard(player, id); });
    // The first limit is for players without a month card, the second for those with one, and a
    // missing second falls back to the first. With {3, 5} a card holder gets 5; with {3} everyone
    // gets 3.
    return limits.ValueOr(card ? 1 : 0, limits.ValueOr(0, 0));
}

// Takes the reply as auto because the guild info and the donation replies have the same fields.
// The remainder stops at 0, since the limit can drop below what was already given: 5 donations
// made and a limit back at 3 would otherwise show -2.
void FillDonateCounts(Player& player, auto& response) {
    const GuildDay& day = player.Daily<GuildDay>();
    response.set_remaindonatecount(std::max(0, DonateLimit(player) - day.donations));
    response.set_adremaindonatecount(std::max(0, kAdDonationsPerDay - day.adDonations));
    response.set_maxdonatecount(DonateLimit(player));
}

// Works for any indexed guild. Members see the full view and their remaining donations, while
// others get the outline without member lists.
void Info(Player& player, const md::GetClanInfo& request, md::GetClanInfoRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = AnyGuild(world, request.clanid());
    const bool own = player.Role().clanid() == request.clanid();
    *response.mutable_clan() = ViewOf(world, guild, own);
    response.set_captainrolename(NameOf(world, guild.clan.captainuid()));
    if (own) FillDonateCounts(player, response);
}

// The new captain leaves the sub-captain list, which keeps the captain out of it. The old one is
// not added there and so becomes a general member.
void HandOver(Player& player, const md::ChangeClanCaptain& request, md::ChangeClanCaptainRsp&) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    RequireCaptain(guild, player);
    Require(request.captaintouid() != player.Uid() && MemberOf(guild, request.captaintouid()), "该玩家不是公会成员",
            ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    EraseValue(*guild.clan.mutable_subcaptains(), request.captaintouid());
    guild.clan.set_captainuid(request.captaintouid());
    AddHistory(world, guild, player.Role().rolename() + "将会长转让给" + NameOf(world, request.captaintouid()));
    Notify(world, guild, md::CLAN_CHANGE_CAPTAIN);
}

void ChangeTitle(Player& player, const md::ChangeClanMemberTitle& request, md::ChangeClanMemberTitleRsp&) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player);
    RequireCaptain(guild, player);
    const std::string& uid = request.memberid();
    Require(uid != player.Uid() && MemberOf(guild, uid), "该玩家不是公会成员", ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    if (request.clantitle() == md::CLAN_MEMBER_TITLE_SUB_CAPTAIN) {
        Require(!IsSubCaptain(guild, uid), "该成员已是副会长", ERROR_CODE_CLAN_ALREADY_OPERATE);
        // The number of sub-captains is bounded by the guild's level. Only appointing needs the
        // check, as dismissing frees a place.
        Require(guild.clan.subcaptains_size() < LevelRow(guild.clan.level()).MaxAdjutantNum, "副会长人数已满",
                ERROR_CODE_CLAN_SUB_CAPTAIN_FULL);
        guild.clan.add_subcaptains(uid);
        AddHistory(world, guild, NameOf(world, uid) + "被任命为副会长");
    } else {
        Require(request.clantitle() == md::CLAN_MEMBER_TITLE_NORMAL && IsSubCaptain(guild, uid), "该成员不是副会长",
                ERROR_CODE_CLAN_ALREADY_OPERATE);
        EraseValue(*guild.clan.mutable_subcaptains(), uid);
        AddHistory(world, guild, NameOf(world, uid) + "被撤销了副会长");
    }
    Notify(world, guild, md::CLAN_CHANGE_MEMBER);
}

void Remove(Player& player, const md::RemoveClanMember& request, md::RemoveClanMemberRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    const std::string& uid = request.memberuid();
    Require(uid != player.Uid() && MemberOf(guild, uid), "该玩家不是公会成员", ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    const md::CLAN_MEMBER_TYPE mine = TitleOf(guild, player.Uid());
    const md::CLAN_MEMBER_TYPE theirs = TitleOf(guild, uid);
    // A captain may remove any other member; a sub-captain may remove only general ones, which
    // covers neither the captain nor another sub-captain.
    const bool allowed =
        mine == md::CLAN_MEMBER_CAPTAIN || (mine == md::CLAN_MEMBER_SUB_CAPTAIN && theirs == md::CLAN_MEMBER_GENERAL);
    Require(allowed, "没有权限", ERROR_CODE_CLAN_NO_AUTHORITY);
    Leave(world, guild, Found(world.FindPlayer(uid)), NameOf(world, uid) + "被移出了公会");
    response.set_playerid(player.Uid());
    response.set_memberuid(uid);
}

// A captain can go only as the last member, so a guild with members keeps its captain. Dropping
// the id from the index then ends the guild: search, applications, ranks and name checks no longer
// see it.
void Quit(Player& player, const md::QuitClan& request, md::QuitClanRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    const bool captain = guild.clan.captainuid() == player.Uid();
    Require(!captain || guild.clan.members_size() == 1, "请先转让会长", ERROR_CODE_CLAN_NO_AUTHORITY);
    Leave(world, guild, player, player.Role().rolename() + "退出了公会");
    if (captain) EraseValue(Index(world).ids, guild.clan.id());
    response.set_playerid(player.Uid());
}

void Edit(Player& player, const md::EditClan& request, md::EditClanRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player);
    RequireCaptain(guild, player);
    const md::Clan& change = request.clan();
    // An empty or unchanged name skips the name check and the fee, so an edit of the slogan alone
    // is free.
    if (!change.name().empty() && change.name() != guild.clan.name()) {
        RequireGuildName(world, change.name(), guild.clan.id());
        player.Take(ToInt(EItemType::Diamond), kRenameCost);
        AddHistory(world, guild, "公会更名为" + change.name());
        guild.clan.set_name(change.name());
    }
    RequireSlogan(change.slogan());
    // The slogan is replaced on every edit, so a request with an empty one clears it. The joining
    // rule differs: a value other than free or approval leaves it as it was.
    guild.clan.set_slogan(change.slogan());
    if (change.applytype() == md::CLAN_APPLY_FREE || change.applytype() == md::CLAN_APPLY_APPROVAL) {
        guild.clan.set_applytype(change.applytype());
    }
    Notify(world, guild, md::CLAN_CHANGE_CLAN);
    *response.mutable_clan() = ViewOf(world, guild, true);
}

void History(Player& player, const md::GetClanEventHistory& request, md::GetClanEventHistoryRsp& response) {
    for (const md::ClanEvent& event : OwnGuild(player, request.clanid()).history) *response.add_eventlist() = event;
}

// ---- Donations

void Donate(Player& player, const md::DonateClanActiveVal& request, md::DonateClanActiveValRsp& response) {
    // An advert donation and a paid one use separate daily counters but earn the same rewards and
    // activity. The limit is tested before anything is paid or counted.
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player);
    GuildDay& day = player.Daily<GuildDay>();
    const auto& row = Found(GlobalBaseConfig().Find(kDonateRow));
    if (request.viewaddonate()) {
        Require(day.adDonations < kAdDonationsPerDay, "今日捐献次数已用完", ERROR_CODE_CLAN_DONATE_TIMES_OUT);
        ++day.adDonations;
        ads::Watched(player);
    } else {
        Require(day.donations < DonateLimit(player), "今日捐献次数已用完", ERROR_CODE_CLAN_DONATE_TIMES_OUT);
        // The price is the table's, whatever the request says it is.
        player.Take(row.IntArrayPara[0], row.IntArrayPara[1]);
        ++day.donations;
    }
    *response.mutable_rewarditems() = player.Grant(row.IntSecondPara);
    // The same activity goes to three totals: the member's day, the member's lifetime and the
    // guild's experience. With 50 per donation, a guild at 980 goes to 1030 and passes a
    // requirement of 1000.
    const int activity = ActivityOf(row);
    day.active += activity;
    md::ClanMember& member = *MemberOf(guild, player.Uid());
    member.set_totalactiveval(member.totalactiveval() + activity);
    guild.clan.set_exp(guild.clan.exp() + activity);
    const int level = LevelOfExp(guild.clan.exp());
    // The level is only ever raised here. A jump over several levels writes one history entry, for
    // the level reached.
    if (level > guild.clan.level()) {
        guild.clan.set_level(level);
        AddHistory(world, guild, "公会升到了" + std::to_string(level) + "级");
        Notify(world, guild, md::CLAN_CHANGE_CLAN);
    }
    FillDonateCounts(player, response);
    response.set_clanactivenum(guild.clan.exp());
    player.Publish(Did{TASK_BEHAVIOR_CLAN_DONATE});
}

// ---- Welfare

/// Today's pack of the guild, drawn once by weight among its level's packs, with the seeded members' bargains on it.
GuildToday& WelfareOf(World& world, GuildState& guild) {
    // The first caller of the day draws the pack from the guild's level at that moment, and later
    // calls return the same one even if the guild has risen since. Bargain, Buy and Bargains all
    // come through here, so whichever runs first makes the draw.
    GuildToday& today = TodayOf(world, guild.clan.id());
    if (today.welfareId != 0) return today;
    const auto& ids = LevelRow(guild.clan.level()).WelfareID;
    Require(!ids.empty(), "公会福利尚未开放", ERROR_CODE_CLAN_FUNCTION_CLOSED);
    int total = 0;
    for (const int id : ids) total += ClanWelfare().At(id).Weight;
    int roll = Random::Global().Range(0, std::max(1, total));
    // The last pack stands as the result if the loop picks none, as when all weights are 0.
    today.welfareId = ids.back();
    for (const int id : ids) {
        // Each weight is subtracted until the roll drops below 0. With weights 10, 30 and 60, a
        // roll of 35 becomes 25 and then -5, so the second pack is drawn.
        if ((roll -= ClanWelfare().At(id).Weight) < 0) {
            today.welfareId = id;
            break;
        }
    }
    const auto& pack = ClanWelfare().At(today.welfareId);
    today.priceItem = pack.Value[0][0];
    today.originalPrice = today.price = pack.Value[0][1];
    // One to three bargains, fixed by guild and day. Fewer are made if the guild has fewer seeded
    // members.
    const int seededBargains =
        1 + static_cast<int>(Fnv(guild.clan.id() + std::to_string(world.GetClock().Today())) % 3);
    for (const md::ClanMember& member : guild.clan.members()) {
        if (std::ssize(today.bargains) >= seededBargains) break;
        Player* seeded = world.FindPlayer(member.uid());
        if (!seeded || !seeded->IsSeeded()) continue;
        // Falls between the pack's two discounts, both included, and depends on the uid alone.
        const int rate =
            pack.MinDiscount + static_cast<int>(Fnv(member.uid()) % (pack.MaxDiscount - pack.MinDiscount + 1));
        md::ClanBargainEvent& event = today.bargains.emplace_back();
        event.set_uid(member.uid());
        event.set_rate(rate);
        event.set_num(std::min(today.price - pack.LowestValue, today.originalPrice * rate / 1000));
        today.price -= event.num();
    }
    return today;
}

md::WealPrice PriceOf(const GuildToday& today) {
    md::WealPrice price;
    price.set_itemid(today.priceItem);
    price.set_originalprice(today.originalPrice);
    price.set_currprice(today.price);
    return price;
}

constexpr const char* kWelfareClosed = "公会等级2级且入会满24小时后开放";

// The bargain is used up once per player and day, whichever guild it was for. WelfareOf must run
// before the price is changed, since it draws the pack and sets the starting price.
void Bargain(Player& player, const md::ClanWealBargain& request, md::ClanWealBargainRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    RequireOpen(player, guild, GuildEnum::kWelfareLevel, kWelfareClosed);
    GuildDay& day = player.Daily<GuildDay>();
    Require(!day.bargained, "今日已砍过价", ERROR_CODE_CLAN_WELFARE_TIMES_OUT);
    GuildToday& today = WelfareOf(world, guild);
    const auto& pack = ClanWelfare().At(today.welfareId);
    const int rate = Random::Global().Range(pack.MinDiscount, pack.MaxDiscount + 1);
    md::ClanBargainEvent& event = today.bargains.emplace_back();
    event.set_uid(player.Uid());
    event.set_rate(rate);
    // The rate is in thousandths of the original price, and the cut stops at the pack's lowest
    // value. With an original price of 1000, a rate of 80 and a lowest value of 500, a price of
    // 900 falls by 80, but one of 520 falls by only 20.
    event.set_num(std::max(0, std::min(today.price - pack.LowestValue, today.originalPrice * rate / 1000)));
    today.price -= event.num();
    day.bargained = true;
    *response.mutable_bargainevent() = event;
    *response.mutable_wealprice() = PriceOf(today);
    Notify(world, guild, md::CLAN_CHANGE_WEAL);
}

void Buy(Player& player, const md::ClanWealBuy& request, md::ClanWealBuyRsp& response) {
    GuildState& guild = OwnGuild(player, request.clanid());
    RequireOpen(player, guild, GuildEnum::kWelfareLevel, kWelfareClosed);
    GuildDay& day = player.Daily<GuildDay>();
    Require(!day.bought, "今日已购买", ERROR_CODE_CLAN_WELFARE_TIMES_OUT);
    const GuildToday& today = WelfareOf(player.GetWorld(), guild);
    // The price is the guild's shared one at this moment, so a member who buys after further
    // bargains pays less. An earlier buyer gets nothing back.
    player.Take(today.priceItem, today.price);
    day.bought = true;
    *response.mutable_wealrewards() = player.Grant(ClanWelfare().At(today.welfareId).WelfareItems);
    player.Publish(Did{TASK_BEHAVIOR_CLAN_BUY});
}

void Bargains(Player& player, const md::GetClanWealBargainList& request, md::GetClanWealBargainListRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    response.set_isboughtweal(player.Daily<GuildDay>().bought);
    // A young guild has no pack yet: the list is empty rather than refused, since the client asks on every refresh.
    if (guild.clan.level() < GuildEnum::kWelfareLevel) return;
    const GuildToday& today = WelfareOf(world, guild);
    *response.mutable_wealprice() = PriceOf(today);
    *response.mutable_wealrewards() = ToRewards(ClanWelfare().At(today.welfareId).WelfareItems);
    // The list shows bargains in the order they were made, the seeded ones first. A bargainer who
    // can no longer be found is left out, though the price keeps that cut.
    for (const md::ClanBargainEvent& event : today.bargains) {
        Player* bargainer = world.FindPlayer(event.uid());
        if (!bargainer) continue;
        md::ClanWealBargainItem& item = *response.add_list();
        item.set_itemid(today.priceItem);
        *item.mutable_bargainevent() = event;
        *item.mutable_roleinfo() = bargainer->Role();
    }
}

// ---- The boss

constexpr const char* kBossClosed = "公会等级3级且入会满24小时后开放";

const ClanBossItem& BossOfToday(World& world) {
    std::vector<const ClanBossItem*> open;
    for (const auto& row : ClanBoss()) {
        if (row.IsOpen != 0) open.push_back(&row);
    }
    Require(!open.empty(), "公会首领尚未开放", ERROR_CODE_CLAN_FUNCTION_CLOSED);
    // The day number walks through the open rows, so all guilds face the same boss and it changes
    // daily when more than one is open. On day 20000 with three open rows the remainder is 2, the
    // third row. Opening or closing a row shifts the cycle.
    return *open[static_cast<size_t>(world.GetClock().Today()) % open.size()];
}

/// Today's boss, for a guild whose level has opened the boss.
const ClanBossItem& OpenBossOfToday(Player& player, GuildState& guild) {
    RequireOpen(player, guild, GuildEnum::kBossLevel, kBossClosed);
    return BossOfToday(player.GetWorld());
}

md::ClanBossEnhancement EnhancementOf(const ClanBossItem& boss, const GuildToday& today, int64_t now) {
    md::ClanBossEnhancement enhancement;
    // The stored layers are not cleared when the buff runs out, so they have to be read together
    // with buffEnd.
    const int layers = today.buffEnd > now ? today.layers : 0;
    enhancement.set_currlayer(layers);
    enhancement.set_maxlayer(boss.BuffStack);
    enhancement.set_overtime(today.buffEnd);
    md::Int32Int32Entry& bonus = *enhancement.add_attributebonus();
    bonus.set_key(kAttackAttribute);
    // The fraction per layer becomes a whole percentage: 0.05 with 3 layers gives 15. Rounding
    // matters because the float product may land just under the whole number, and a plain cast
    // would then lose one.
    bonus.set_value(static_cast<int>(std::lround(boss.BuffValue * static_cast<float>(layers) * 100)));
    return enhancement;
}

/// The client offers the enhancement on this alone: the player's once a day, with room left on the guild's stack.
bool CanEnhance(const ClanBossItem& boss, const GuildToday& today, const GuildDay& day, int64_t now) {
    const int layers = today.buffEnd > now ? today.layers : 0;
    return !day.enhanced && layers < boss.BuffStack;
}

// Shows the state without changing fights or buff. The player's own figure is the best single
// result of the day, while the guild's is a sum that includes the seeded members.
void BossInfo(Player& player, const md::GetClanBossBattle& request, md::GetClanBossBattleRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    const ClanBossItem& boss = OpenBossOfToday(player, guild);
    GuildToday& today = TodayOf(world, guild.clan.id());
    const GuildDay& day = player.Daily<GuildDay>();
    response.set_bossid(boss.BossID);
    response.set_overtime(player.GetClock().NextMidnight());
    response.set_maxchgnum(boss.ChallengeTimes);
    response.set_remainchgnum(std::max(0, boss.ChallengeTimes - day.bossFights));
    response.set_dailymydamage(day.best);
    response.set_dailyclandamage(GuildDamageToday(world, guild));
    response.set_enhancementnum(CanEnhance(boss, today, day, player.Now()) ? 1 : 0);
    *response.mutable_enhancement() = EnhancementOf(boss, today, player.Now());
    *response.mutable_todayrewards() = ToRewards(boss.Rewards);
}

void Enhance(Player& player, const md::ClanBossBattleEnh& request, md::ClanBossBattleEnhRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player, request.clanid());
    const ClanBossItem& boss = OpenBossOfToday(player, guild);
    GuildDay& day = player.Daily<GuildDay>();
    Require(!day.enhanced, "今日已强化过", ERROR_CODE_CLAN_BUFF_OUT_TIMES);
    GuildToday& today = TodayOf(world, guild.clan.id());
    // An expired stack has to be emptied before the limit is checked, otherwise a full but dead
    // stack would refuse the new layer.
    if (today.buffEnd <= player.Now()) today.layers = 0;
    Require(today.layers < boss.BuffStack, "强化层数已达上限", ERROR_CODE_CLAN_BUFF_STACK_LIMITED);
    ++today.layers;
    // A new layer restarts the time for the whole stack, not just for itself.
    today.buffEnd = player.Now() + boss.BuffTime;
    day.enhanced = true;
    response.set_enhancementnum(0);
    *response.mutable_enhancement() = EnhancementOf(boss, today, player.Now());
}

/// One fight or sweep of the boss at `damage`: it counts for the member, the guild, the tasks and the ranks.
void CreditBossDamage(Player& player, GuildState& guild, float damage) {
    World& world = player.GetWorld();
    GuildDay& day = player.Daily<GuildDay>();
    GuildToday& today = TodayOf(world, guild.clan.id());
    // The best result is a maximum while the guild's damage is a sum: fights of 300 and 200 leave
    // a best of 300 and add 500 to the guild.
    day.best = std::max(day.best, damage);
    today.bestByUid[player.Uid()] = day.best;
    today.damage += damage;
    // Reported damage may reach 1e10, beyond what an int holds, and such a conversion is undefined
    // in C++. The limit of 2e9 stays below the int maximum of 2147483647.
    const int counted = static_cast<int>(std::min(damage, 2e9f));
    player.Publish(Did{TASK_BEHAVIOR_BOSS_SELF_DAMAGE, counted});
    // The guild's damage task advances for all members who can be found, the fighter included, who
    // thus gets both events.
    for (const md::ClanMember& member : guild.clan.members()) {
        if (Player* other = world.FindPlayer(member.uid()))
            other->Publish(Did{TASK_BEHAVIOR_BOSS_CLAN_DAMAGE, counted});
    }
    Notify(world, guild, md::CLAN_CHANGE_BOOS_DAMAGE);
}

// Starting checks the daily limit but does not use up a challenge; EndBoss counts it. BeginBattle
// records the level id, from which the boss is found again at the end.
void StartBoss(Player& player, const md::StartBattleBoss&, md::StartBattleBossRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player);
    const ClanBossItem& boss = OpenBossOfToday(player, guild);
    Require(player.Daily<GuildDay>().bossFights < boss.ChallengeTimes, "今日挑战次数已用完",
            ERROR_CODE_CLAN_BOSS_OUT_TIMES);
    BeginBattle(player, BattleKind::GuildBoss, boss.LevelID);
    const GuildToday& today = TodayOf(world, guild.clan.id());
    *response.mutable_battlelinkdata() = LinkDataOf(player);
    // The client finds the buff by the boss's monster id.
    response.mutable_battlelinkdata()->set_bossid(boss.BossID);
    response.mutable_battlelinkdata()->set_bossenhancementnum(today.buffEnd > player.Now() ? today.layers : 0);
}

/// The boss that the running fight began against: one begun before midnight ends against it, whatever boss the new
/// day brings.
const ClanBossItem& BossOfRunningFight(Player& player) {
    // The battle kind is checked first, so the level read next belongs to a guild boss fight.
    RequireRunningBattle(player, {.kind = BattleKind::GuildBoss});
    const int level = player.State<RunningBattle>().level;
    return Found(ClanBoss().FindIf([&](const ClanBossItem& row) { return row.LevelID == level; }));
}

void EndBoss(Player& player, const md::UpdateBattleBossResult& request, md::UpdateBattleBossResultRsp& response) {
    World& world = player.GetWorld();
    GuildState& guild = OwnGuild(player);
    const ClanBossItem& boss = BossOfRunningFight(player);
    const float damage = request.damage();
    // The finiteness test turns away NaN and infinity before they can enter the stored sums, where
    // a NaN would spoil every later total of the day. The next check narrows the bound to what
    // this boss level can yield.
    Require(std::isfinite(damage) && damage >= 0 && damage <= kDamageCap, "伤害数据异常");
    Require(damage <= YieldOf(BattleKind::GuildBoss, boss.LevelID).MostDamageToBoss(), "伤害数据异常");
    EndBattle(player, BattleKind::GuildBoss, boss.LevelID, true);
    GuildDay& day = player.Daily<GuildDay>();
    ++day.bossFights;
    // Opens the sweep for the rest of the day, and the damage credited next becomes the result
    // that a sweep repeats.
    day.foughtBoss = true;
    CreditBossDamage(player, guild, damage);
    response.set_damage(damage);
    response.set_clandamage(GuildDamageToday(world, guild));
    *response.mutable_rewardlist() = player.Grant(boss.Rewards);
}

// A sweep repeats the player's best damage of today without a battle. It uses up one challenge,
// adds to the guild's total and pays the same rewards as a fight.
void Sweep(Player& player, const md::SweepClanBoss& request, md::SweepClanBossRsp& response) {
    GuildState& guild = OwnGuild(player, request.clanid());
    const ClanBossItem& boss = OpenBossOfToday(player, guild);
    GuildDay& day = player.Daily<GuildDay>();
    Require(day.foughtBoss, "今日挑战一次后才能扫荡");
    Require(day.bossFights < boss.ChallengeTimes, "今日挑战次数已用完", ERROR_CODE_CLAN_BOSS_OUT_TIMES);
    ++day.bossFights;
    CreditBossDamage(player, guild, day.best);
    *response.mutable_rewards() = player.Grant(boss.Rewards);
}

// ---- Boss-damage ranks

struct Ranked {
    // A row is about a guild or about a player, so one of guild and uid is left empty, and
    // FillRank fills in whichever is set. The pointer borrows the stored guild and must not be
    // kept beyond the request.
    float score;
    const GuildState* guild;
    std::string uid;
};

// Index counts from 1, and 0 stands for not ranked. The score loses its fraction here, after the
// sorting on the exact value.
void FillRank(World& world, const Ranked& entry, int index, md::ClanRankItem& item) {
    item.set_index(index);
    item.set_score(static_cast<int64_t>(entry.score));
    if (entry.guild) *item.mutable_clandata() = ViewOf(world, *entry.guild, false);
    if (!entry.uid.empty()) *item.mutable_baseinfo() = BaseInfoOf(Found(world.FindPlayer(entry.uid)));
}

void Ranks(Player& player, const md::GetClanRank& request, md::GetClanRankRsp& response) {
    World& world = player.GetWorld();
    GuildState& own = OwnGuild(player);
    std::vector<Ranked> rows;
    const bool personal = request.ranktype() == md::CLAN_RANK_TYPE_PERSONAL_DAMAGE;
    // The personal ranking covers the caller's own guild only; the other one compares all indexed
    // guilds.
    if (personal) {
        GuildToday& today = TodayOf(world, own.clan.id());
        for (const md::ClanMember& member : own.clan.members()) {
            rows.push_back({BestToday(world, today, member.uid()), nullptr, member.uid()});
        }
    } else {
        for (const std::string& id : Index(world).ids) {
            const GuildState& guild = GuildAt(world, id);
            rows.push_back({GuildDamageToday(world, guild), &guild, {}});
        }
    }
    // Rows without damage are dropped before ranks are given, so they take no place.
    std::erase_if(rows, [](const Ranked& row) { return row.score <= 0; });
    std::ranges::stable_sort(rows, std::greater<>(), &Ranked::score);
    const PageWindow window = ClampedPageOf(request.paginate(), std::ssize(rows), kMaxPageSize);
    for (int64_t i = window.first; i < window.end; ++i) {
        FillRank(world, rows[static_cast<size_t>(i)], static_cast<int>(i) + 1, *response.add_list());
    }
    response.set_ranktype(request.ranktype());
    response.set_nextrefreshtime(player.GetClock().NextMidnight());
    // Searched in the whole ranking, not in the requested page, so the caller's own place is right
    // on every page. Without a place, the reply still names the player or guild with score 0 and
    // index 0.
    const auto mine = std::ranges::find_if(
        rows, [&](const Ranked& row) { return personal ? row.uid == player.Uid() : row.guild == &own; });
    const Ranked self = mine != rows.end() ? *mine : Ranked{0, personal ? nullptr : &own, personal ? player.Uid() : ""};
    FillRank(world, self, mine != rows.end() ? static_cast<int>(mine - rows.begin()) + 1 : 0,
             *response.mutable_myleaderboard());
}

// ---- Advert skips of guild tasks

/// An advert finishes one open guild task for the player, within today's adverts of the placement.
void SkipTask(Player& player, const md::GetAdTaskReward& request, md::GetAdTaskRewardRsp&) {
    const auto& row = Found(TaskList().Find(static_cast<int>(request.taskid())));
    Require(row.TaskSystem == md::TASK_SYSTEM_TYPE_CLAN && row.PointsOrNot != kBoxTask, "该任务不能跳过");
    // Called for its refusal alone: the caller must be in a guild. All checks stand before
    // SpendView, so a refused skip uses up no advert.
    OwnGuild(player);
    const md::TaskData task = TaskOf(player, row);
    // A chain's closed step is one the player cannot see yet, so nothing offers its skip.
    Require(task.isrealopen(), "任务尚未开启");
    Require(task.processcnt() < row.NumberOfTask.ValueOr(0, 1), "任务已完成");
    // The placement is the guild tasks' own: another would be a fresh three views a day.
    Require(request.adid() == Configs::ADVERTISE_ID_CLANMISSION, "广告位不正确");
    ads::SpendView(player, request.adid());
    FinishSkippedTask(player, row);
}

// ---- The guild shop

constexpr int kGuildShop = ToInt(ShopEnum::ShopType::GuildShop);

/// Goods of the guild shop unlock with the guild's level (condition 1, its first parameter).
void RequireGuildLevelFor(Player& player, const shop::Goods& goods, int) {
    // Only goods with condition 1 and a parameter can pass; those with another condition or none
    // are refused. A parameter of 3 lets a guild of level 3 buy and refuses one of level 2.
    const GuildState& guild = OwnGuild(player);
    const bool unlocked =
        goods.BuyCondition == 1 && !goods.BuyConditionParam.empty() && guild.clan.level() >= goods.BuyConditionParam[0];
    Require(unlocked, "公会等级不足");
}

}  // namespace

// Puts the player into the first seeded guild without the checks of Join for room or the cooldown
// and without notices. A player who already has a guild is left alone.
void guild::JoinSeededGuild(Player& player, int daysAgo) {
    World& world = player.GetWorld();
    SeedGuilds(world);
    if (!player.Role().clanid().empty()) return;
    GuildState& guild = GuildAt(world, Index(world).ids.front());
    AddMember(world, guild, player, player.Now() - daysAgo * kSecondsPerDay);
    // As many donations on each day before today as the most eager members make.
    const int pastDonations = daysAgo * kMostSeededDonations;
    // The member just added is the last one. With 3 days in the guild this comes to 9 donations'
    // worth of activity.
    guild.clan.mutable_members()->rbegin()->set_totalactiveval(pastDonations * ActivityOfOneDonation());
    AddHistory(world, guild, player.Role().rolename() + "加入了公会");
}

void guild::FoundSmallGuilds(World& world) {
    SeedGuilds(world);
    std::vector<Player*> pool;
    for (Player* player : world.SeededPlayers()) {
        // Seeded players who wait at a guild are left out, because founding one of their own would
        // take them off that list and leave its officers without applicants.
        const bool waits = std::ranges::any_of(Index(world).ids, [&](const std::string& id) {
            return std::ranges::find(GuildAt(world, id).clan.waitapprovalusers(), player->Uid()) !=
                   GuildAt(world, id).clan.waitapprovalusers().end();
        });
        if (player->IsSeeded() && player->Role().clanid().empty() && !waits) pool.push_back(player);
    }
    for (size_t i = 0; i < kSmallGuilds.size() && !pool.empty(); ++i) {
        // Numbering continues after the seeded guilds, so the first small guild is number 8 and,
        // by the formula in SeedGuild, 44 days old. Each takes one player, and fewer are founded
        // if the pool runs dry.
        SeedGuild(world, kSmallGuilds[i], kSeededGuilds.size() + i, pool);
    }
}

// No value means that the player has no guild. Otherwise the result is the outsider's view,
// without member records or applicants.
std::optional<md::Clan> guild::ListedClanOf(Player& player) {
    SeedGuilds(player.GetWorld());
    if (player.Role().clanid().empty()) return std::nullopt;
    return ListedClan(player.GetWorld(), player.Role().clanid());
}

std::vector<std::string> guild::GuildIds(World& world) {
    SeedGuilds(world);
    return Index(world).ids;
}

// The id is not checked and nothing is seeded here, so it should come from GuildIds or from a
// role.
md::Clan guild::ListedClan(World& world, const std::string& id) { return ViewOf(world, GuildAt(world, id), false); }

std::vector<std::string> guild::MemberUids(World& world, const std::string& id) {
    std::vector<std::string> uids;
    for (const md::ClanMember& member : GuildAt(world, id).clan.members()) uids.push_back(member.uid());
    return uids;
}

void guild::TakeCaptaincy(Player& player) {
    World& world = player.GetWorld();
    SeedGuilds(world);
    if (player.Role().clanid().empty()) return;
    GuildState& guild = GuildAt(world, player.Role().clanid());
    // The player leaves the sub-captain list before the places are counted, which may free one for
    // the former captain. With fewer than two left the former captain becomes a sub-captain,
    // otherwise a general member, and must be read before the uid is replaced.
    EraseValue(*guild.clan.mutable_subcaptains(), player.Uid());
    if (guild.clan.subcaptains_size() < 2) guild.clan.add_subcaptains(guild.clan.captainuid());
    guild.clan.set_captainuid(player.Uid());
}

// Unlike Leave, this starts no cooldown, writes no history and sends no notices. It also copes
// with a role whose guild does not list it as a member.
void guild::ForgetMembership(Player& player) {
    World& world = player.GetWorld();
    SeedGuilds(world);
    const std::string id = player.Role().clanid();
    if (id.empty()) return;
    GuildState& guild = GuildAt(world, id);
    auto& members = *guild.clan.mutable_members();
    const auto member = std::ranges::find(members, player.Uid(), &md::ClanMember::uid);
    if (member != members.end()) members.erase(member);
    EraseValue(*guild.clan.mutable_subcaptains(), player.Uid());
    player.Role().clear_clanid();
}

WK_STANDIN_FEATURE(Guild) {
    routes.Handle<md::CMD_SEARCH_CLAN>(Search);
    routes.Handle<md::CMD_CREATE_CLAN>(Create);
    routes.Handle<md::CMD_APPLY_JOIN_CLAN>(Apply);
    routes.Handle<md::CMD_HANDLE_CLAN_APPLY>(Approve);
    routes.Handle<md::CMD_GET_CLAN_MEMBER_LIST>(Members);
    routes.Handle<md::CMD_GET_CLAN_WAIT_APPROVAL_LIST>(WaitList);
    routes.Handle<md::CMD_GET_CLAN_INFO>(Info);
    routes.Handle<md::CMD_CHANGE_CLAN_CAPTAIN>(HandOver);
    routes.Handle<md::CMD_CHANGE_CLAN_MEMBER_TITLE>(ChangeTitle);
    routes.Handle<md::CMD_REMOVE_CLAN_MEMBER>(Remove);
    routes.Handle<md::CMD_QUIT_CLAN>(Quit);
    routes.Handle<md::CMD_EDIT_CLAN>(Edit);
    routes.Handle<md::CMD_GET_CLAN_EVENT_HISTORY>(History);
    routes.Handle<md::CMD_DONATE_CLAN_ACTIVE_VAL>(Donate);
    routes.Handle<md::CMD_CLAN_WEAL_BARGAIN>(Bargain);
    routes.Handle<md::CMD_CLAN_WEAL_BUY>(Buy);
    routes.Handle<md::CMD_GET_CLAN_WEAL_BARGAIN_LIST>(Bargains);
    routes.Handle<md::CMD_GET_CLAN_BOSS_BATTLE>(BossInfo);
    routes.Handle<md::CMD_CLAN_BOSS_BATTLE_ENH>(Enhance);
    routes.Handle<md::CMD_SWEEP_CLAN_BOSS>(Sweep);
    routes.Handle<md::CMD_GET_CLAN_RANK>(Ranks);
    routes.Handle<md::CMD_START_BATTLE_BOSS>(StartBoss);
    routes.Handle<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(EndBoss);
    routes.Handle<md::CMD_GET_AD_TASK_REWARD>(SkipTask);
    // The shop page shows only for players with a guild, and each purchase is also checked against
    // the guild's level.
    shop::Page(kGuildShop, {.isVisible = [](Player& player) { return !player.Role().clanid().empty(); },
                            .checkBuy = RequireGuildLevelFor});
}

}  // namespace wk::standin

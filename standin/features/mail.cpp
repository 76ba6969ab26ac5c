// System mail: one mailbox a player, newest first. Attachments are granted when taken, a mail lasts 30 days, and a full
// mailbox lets its oldest mail go.

#include "standin/features/mail.h"
#include "config/enums/item_type.h"

#include <algorithm>

#include "proto/social/ctl_mail.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

// Stores each player's mail in one list and serves the requests to list, read, take and delete it.
// A mail enters through `SendMail`, whether from the welcome, the daily supply or another feature.
// The requests reach the list through `MailsOf`, which first erases what has expired, so an
// expired mail can be neither read nor taken. How far a mail has come shows in `readtime` and
// `taketime`, where 0 means not yet.
constexpr int kMaxMails = 100;
constexpr int kMaxPageSize = 100;
constexpr int64_t kMailLifetime = 30 * kSecondsPerDay;

struct Mailbox {
    // Only goes up, so the id of a deleted mail is not given out again.
    int nextId = 1;
    std::vector<md::Mail> mails;  ///< Newest first.
    WK_STATE(Mailbox, nextId, mails)
};

// Still true once they are taken, as `TakeFrom` leaves the items in the mail; `taketime` tells the
// two apart.
bool HasAttachments(const md::Mail& mail) { return !mail.mailitems().empty(); }
/// Read without attachments, or taken: nothing is left to do with it.
bool IsDealtWith(const md::Mail& mail) { return HasAttachments(mail) ? mail.taketime() > 0 : mail.readtime() > 0; }

/// The player's mailbox without the mails that have expired.
std::vector<md::Mail>& MailsOf(Player& player) {
    auto& mails = player.State<Mailbox>().mails;
    const int64_t now = player.Now();
    // Erases from the stored mailbox itself. A mail is gone in the very second of its
    // `expiredtime`; 0 there means that it does not expire.
    std::erase_if(mails, [now](const md::Mail& mail) { return mail.expiredtime() > 0 && mail.expiredtime() <= now; });
    return mails;
}

// Refers into the stored list, so the result holds only until mails are added or erased.
md::Mail& MailOf(Player& player, const std::string& id) {
    auto& mails = MailsOf(player);
    const auto found = std::ranges::find(mails, id, &md::Mail::mailid);
    Require(found != mails.end(), "邮件不存在", Configs::ERROR_CODE_NO_MAIL_TAKE);
    return *found;
}

md::MailEntity EntityOf(const md::Mail& mail) {
    md::MailEntity entity;
    *entity.mutable_mail() = mail;
    return entity;
}

void List(Player& player, const md::GetMailList& request, md::GetMailListRsp& response) {
    const auto& mails = MailsOf(player);
    const PageWindow window = ClampedPageOf(request.paginate(), std::ssize(mails), kMaxPageSize);
    for (int64_t i = window.first; i < window.end; ++i) *response.add_maillist() = EntityOf(mails.at(i));
    response.set_totalmailcount(static_cast<int>(mails.size()));
    response.set_maxmailcount(kMaxMails);
    // Counted over the whole mailbox, not over the page.
    response.set_unreadcount(static_cast<int>(std::ranges::count(mails, 0, &md::Mail::readtime)));
}

void Read(Player& player, const md::ReadMail& request, md::ReadMailRsp& response) {
    md::Mail& mail = MailOf(player, request.mailid());
    // Reading again keeps the time of the first reading.
    if (mail.readtime() == 0) mail.set_readtime(player.Now());
    response.set_mailid(mail.mailid());
}

void TakeFrom(Player& player, md::Mail& mail, Rewards& rewards) {
    for (const md::MailItem& item : mail.mailitems()) {
        *rewards.Add() = player.Grant(static_cast<int>(item.itemid()), item.quantity(), item.expired());
    }
    mail.set_taketime(player.Now());
    // Taking counts as reading, or the mail would still be in the unread count.
    if (mail.readtime() == 0) mail.set_readtime(player.Now());
}

/// One mail, or with an empty id every mail whose attachments wait.
void Take(Player& player, const md::TakeMail& request, md::TakeMailRsp& response) {
    response.set_mailid(request.mailid());
    auto& rewards = *response.mutable_rewardlist();
    if (!request.mailid().empty()) {
        md::Mail& mail = MailOf(player, request.mailid());
        Require(HasAttachments(mail) && mail.taketime() == 0, "没有可领取的附件", Configs::ERROR_CODE_NO_MAIL_TAKE);
        TakeFrom(player, mail, rewards);
        return;
    }
    for (md::Mail& mail : MailsOf(player)) {
        if (HasAttachments(mail) && mail.taketime() == 0) TakeFrom(player, mail, rewards);
    }
    Require(!rewards.empty(), "没有可领取的附件", Configs::ERROR_CODE_NO_MAIL_TAKE);
}

/// One mail that has been dealt with, or with an empty id all of them.
void Delete(Player& player, const md::DelMail& request, md::DelMailRsp& response) {
    auto& mails = MailsOf(player);
    // Tells a missing mail and waiting attachments apart before the erasing below, which would
    // skip both without a word.
    if (!request.mailid().empty()) Require(IsDealtWith(MailOf(player, request.mailid())), "请先领取附件");
    const auto before = mails.size();
    std::erase_if(mails, [&request](const md::Mail& mail) {
        return IsDealtWith(mail) && (request.mailid().empty() || mail.mailid() == request.mailid());
    });
    // Fails with an empty id when each mail is still unread or has attachments waiting.
    Require(mails.size() < before, "没有可删除的邮件");
    response.set_mailid(request.mailid());
}

void Welcome(Player& player) {
    if (player.IsSeeded()) return;
    SendMail(player, "欢迎来到前线", "指挥官，城墙交给你了。这是司令部的一点心意，请收下。",
             {{ToInt(EItemType::Diamond), 100}, {ToInt(EItemType::Coin), 5000}});
}

void DailySupply(Player& player) {
    if (player.IsSeeded()) return;
    SendMail(player, "每日补给",
             "指挥官：\n\n今日的补给已送达，请及时领取体力。北境的怪潮仍在集结，城墙上的每一块砖都靠你守住。"
             "\n\n——前线司令部",
             {{ToInt(EItemType::Power), 10}});
}

}  // namespace

md::Mail& SendMail(Player& player, const std::string& title, const std::string& content, const ItemRows& items) {
    Mailbox& box = player.State<Mailbox>();
    md::Mail mail;
    mail.set_mailid("m" + std::to_string(box.nextId++));
    mail.set_mailtype(md::MAIL_SYSTEM);
    mail.set_title(title);
    mail.set_content(content);
    mail.set_sendtime(player.Now());
    mail.set_expiredtime(player.Now() + kMailLifetime);
    // Columns are item, quantity and an optional lifetime.
    for (const auto& row : items) {
        md::MailItem& item = *mail.add_mailitems();
        item.set_itemid(static_cast<uint32_t>(row.at(0)));
        item.set_quantity(row.at(1));
        if (row.size() > 2) item.set_expired(row.at(2));
    }
    auto& mails = MailsOf(player);
    mails.insert(mails.begin(), mail);
    // The oldest stand at the back, so they are cut off, attachments taken or not; expired mails
    // were erased before and do not use up places.
    if (std::ssize(mails) > kMaxMails) mails.resize(kMaxMails);

    md::NoticeReceiveMail notice;
    *notice.mutable_mailentity() = EntityOf(mail);
    player.Push<md::CMD_NOTICE_RECEIVE_MAIL>(notice);
    // The stored copy, not the local `mail`, so that a caller's changes are kept; the notice has
    // already gone out without them.
    return mails.front();
}

WK_STANDIN_FEATURE(Mail) {
    routes.Handle<md::CMD_GET_MAIL_LIST>(List);
    routes.Handle<md::CMD_READ_MAIL>(Read);
    routes.Handle<md::CMD_TAKE_MAIL>(Take);
    routes.Handle<md::CMD_DELMAIL>(Delete);
    routes.On<RoleCreated>([](Player& player, const RoleCreated&) { Welcome(player); });
    routes.On<DayStarted>([](Player& player, const DayStarted&) { DailySupply(player); });
}

}  // namespace wk::standin

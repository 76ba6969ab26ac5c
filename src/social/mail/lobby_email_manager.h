#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"
#include "proto/social/ctl_mail.pb.h"

namespace wk {

inline const Event<> kOnGetMailData{"OnGetMailData"};
inline const Event<> kMailStatusChange{"MailStatusChange"};
inline const Event<> kMailDeleteAllGot{"MailDeleteAllGot"};
inline const Event<> kMailNoticeRecieveMail{"MailNoticeRecieveMail"};

/// The system mail fetched so far and the lobby's mail red dot. Requests carry no callback: their replies come to the
/// handlers registered in `Init`.
class LobbyEmailManager : public Singleton<LobbyEmailManager> {
public:
    static constexpr int kPageSize = 40;

    void Init();

    void GetMailListReq(int page);
    void ReadMailReq(const std::string& id);
    void TakeMailReq(const std::string& id);
    void TakeAllMailReq() { TakeMailReq(""); }
    void DelAllGotMailReq();

    /// In the server's order, pages in the order they came, a mail announced by a notice in front.
    const std::vector<md::MailEntity>& Mails() const { return mails; }
    /// Null when it is not held.
    const md::Mail* FindMail(const std::string& id) const;
    int TotalMailCount() const { return totalMailCount; }
    /// The mail window starts again from page 1.
    void ClearMails() { mails.clear(); }

    /// Taken when it has attachments, read when it has none.
    static bool IsOpened(const md::Mail& mail);

    /// The delete of all mail dealt with, while it is on its way: a row opened meanwhile would read a mail that it
    /// may have taken away.
    InFlight<> deletes;

private:
    void OnGetMailListRsp(const md::GetMailListRsp& reply);
    void OnReadMailRsp(const md::ReadMailRsp& reply);
    void OnTakeMailRsp(const md::TakeMailRsp& reply);
    void OnDelMailRsp(const md::DelMailRsp& reply);
    void OnNoticeRecieveMail(const md::NoticeReceiveMail& notice);
    md::Mail* Find(const std::string& id);
    void updateRedDotDatas() const;
    void Forget();

    std::vector<md::MailEntity> mails;
    int totalMailCount = 0;
    /// The first page's reads. The window empties its rows before it asks for page 1, so a first page that failed
    /// would leave the mailbox shown empty until it is opened again: it is asked again.
    ReadAgain firstPages_{[this] { GetMailListReq(1); }};
};

}  // namespace wk

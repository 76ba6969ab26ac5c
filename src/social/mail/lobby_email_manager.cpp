#include "social/mail/lobby_email_manager.h"

#include <algorithm>

#include "core/game_const.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

template <class Request>
Request SystemMail(const std::string& id) {
    Request request;
    request.set_mailid(id);
    request.set_mailtype(md::MAIL_SYSTEM);
    return request;
}

std::string ChannelsText(const md::Mail& mail) {
    std::string text;
    for (const int channel : mail.channellist()) text += (text.empty() ? "" : ",") + std::to_string(channel);
    return text;
}

}  // namespace

void LobbyEmailManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_MAIL_LIST>({this, &LobbyEmailManager::OnGetMailListRsp});
    SocketManager::RegisteHandler<md::CMD_DELMAIL>({this, &LobbyEmailManager::OnDelMailRsp});
    SocketManager::RegisteHandler<md::CMD_READ_MAIL>({this, &LobbyEmailManager::OnReadMailRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_MAIL>({this, &LobbyEmailManager::OnTakeMailRsp});
    SocketManager::RegisteHandler<md::CMD_NOTICE_RECEIVE_MAIL>({this, &LobbyEmailManager::OnNoticeRecieveMail});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyEmailManager::Forget});
}

void LobbyEmailManager::GetMailListReq(int page) {
    md::GetMailList request;
    request.set_mailtype(md::MAIL_SYSTEM);
    request.mutable_paginate()->set_page(page);
    request.mutable_paginate()->set_pagesize(kPageSize);
    if (page != 1) return SocketManager::SendPbMsg<md::CMD_GET_MAIL_LIST>(request);
    // The registered handler stores the page; the reply here says whether it is to be asked again.
    SocketManager::SendPbMsg<md::CMD_GET_MAIL_LIST>(
        request, {this, [this, read = firstPages_.Sending()](const ReplyOf<md::CMD_GET_MAIL_LIST>& reply) {
                      firstPages_.Answered(read, reply);
                  }});
}

void LobbyEmailManager::ReadMailReq(const std::string& id) {
    SocketManager::SendPbMsg<md::CMD_READ_MAIL>(SystemMail<md::ReadMail>(id));
}

void LobbyEmailManager::TakeMailReq(const std::string& id) {
    SocketManager::SendPbMsg<md::CMD_TAKE_MAIL>(SystemMail<md::TakeMail>(id));
}

// A refused or lost reply leaves unsure what was deleted (a lost one may have gone through): the window starts again
// from page 1 as after a delete, rather than list mails that may be gone.
void LobbyEmailManager::DelAllGotMailReq() {
    const auto listAgainIfFailed = [](const ReplyOf<md::CMD_DELMAIL>& reply) {
        if (reply.CallsForReread()) EventDispatcher::Fire(kMailDeleteAllGot);
    };
    deletes.Send<md::CMD_DELMAIL>({}, SystemMail<md::DelMail>(""), {this, listAgainIfFailed});
}

bool LobbyEmailManager::IsOpened(const md::Mail& mail) {
    return mail.mailitems().empty() ? mail.readtime() >= 1 : mail.taketime() >= 1;
}

const md::Mail* LobbyEmailManager::FindMail(const std::string& id) const {
    const auto found =
        std::ranges::find(mails, id, [](const md::MailEntity& entity) { return entity.mail().mailid(); });
    return found == mails.end() ? nullptr : &found->mail();
}

md::Mail* LobbyEmailManager::Find(const std::string& id) { return const_cast<md::Mail*>(FindMail(id)); }

// A page that the lobby asks for while the window holds it replaces the mails it holds already, so that nothing is
// listed twice.
void LobbyEmailManager::OnGetMailListRsp(const md::GetMailListRsp& reply) {
    for (const md::MailEntity& entity : reply.maillist()) {
        if (md::Mail* held = Find(entity.mail().mailid())) {
            *held = entity.mail();
        } else {
            mails.push_back(entity);
        }
    }
    totalMailCount = reply.totalmailcount();
    updateRedDotDatas();
    EventDispatcher::Fire(kOnGetMailData);
}

void LobbyEmailManager::OnReadMailRsp(const md::ReadMailRsp& reply) {
    if (md::Mail* mail = Find(reply.mailid())) mail->set_readtime(ServerManager::ServerTime());
    updateRedDotDatas();
    EventDispatcher::Fire(kMailStatusChange);
}

void LobbyEmailManager::OnTakeMailRsp(const md::TakeMailRsp& reply) {
    const int64_t now = ServerManager::ServerTime();
    if (reply.mailid().empty()) {
        for (md::MailEntity& entity : mails) entity.mutable_mail()->set_taketime(now);
    } else if (md::Mail* mail = Find(reply.mailid())) {
        mail->set_taketime(now);
    }
    if (!reply.rewardlist().empty()) ViewHelper::showCommonRewardView(reply.rewardlist());
    updateRedDotDatas();
    EventDispatcher::Fire(kMailStatusChange);
}

void LobbyEmailManager::OnDelMailRsp(const md::DelMailRsp&) { EventDispatcher::Fire(kMailDeleteAllGot); }

void LobbyEmailManager::OnNoticeRecieveMail(const md::NoticeReceiveMail& notice) {
    // A notice without its mail would list an empty one and count a mail that is not there.
    if (!notice.has_mailentity()) return;
    const md::Mail& mail = notice.mailentity().mail();
    const int platform = ToInt(GameConst::PlatformType);
    if (std::ranges::find(mail.channellist(), platform) != mail.channellist().end()) {
        Log::LogWarning("Email: now-{0}--Skip-{1}", platform, ChannelsText(mail));
        return;
    }
    mails.insert(mails.begin(), notice.mailentity());
    ++totalMailCount;
    updateRedDotDatas();
    EventDispatcher::Fire(kMailNoticeRecieveMail);
}

void LobbyEmailManager::updateRedDotDatas() const {
    const bool waiting =
        std::ranges::any_of(mails, [](const md::MailEntity& entity) { return !IsOpened(entity.mail()); });
    RedDotManager::setRedDotCount(RedDotID::mainView_email, waiting ? 1 : 0);
}

// Another account logging in must not see the last one's mails, nor its mail dot.
void LobbyEmailManager::Forget() {
    mails.clear();
    totalMailCount = 0;
    updateRedDotDatas();
}

}  // namespace wk

/*
 * Ties the mailbox to the lobby: its icon opens the list window, and a hook reads mail before that
 * window is opened.
 */
#include "social/mail/mail_feature.h"

#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "social/mail/email_views.h"
#include "social/mail/lobby_email_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterMailFeature() {
    UIManager::RegisterView<EmailView>(
        {WindowModel::EmailView, "Email/EmailView", WindowSortingLayer::Popup, kReusedWindow});
    IconActions::Register(EFuncType::Mail, WindowModel::EmailView);
    UIManager::RegisterView<EmailDetailView>(
        {WindowModel::EmailDetailView, "Email/EmailDetailView", WindowSortingLayer::Popup, kReusedWindow});
    // Registers the handlers that store replies, so it must run before the page 1 request below.
    Hooks::Add(Phase::PlayerDataInit, 11, [] { LobbyEmailManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::Mail, RedDotID::mainView_email);
    // The red dot looks only at mails held, so this read can light it.
    Hooks::Add(Phase::BattleTabShow, 4, [] { LobbyEmailManager::Instance().GetMailListReq(1); });
}

}  // namespace wk

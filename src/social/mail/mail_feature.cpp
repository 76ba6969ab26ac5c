#include "social/mail/mail_feature.h"

#include "core/hooks.h"
#include "social/mail/email_views.h"
#include "social/mail/lobby_email_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterMailFeature() {
    UIManager::RegisterView<EmailView>(WindowModel::EmailView);
    UIManager::RegisterView<EmailDetailView>(WindowModel::EmailDetailView);
    Hooks::Add(Phase::ManagerInit, 40, [] { LobbyEmailManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 4, [] { LobbyEmailManager::Instance().GetMailListReq(1); });
}

}  // namespace wk

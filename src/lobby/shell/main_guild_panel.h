#pragma once

#include "net/session/reply.h"
#include "ui/framework/ui_base.h"

namespace md {
class NoticeJoinedClan;
class NoticeRemovedFromClan;
}  // namespace md

namespace wk {

/// The lobby's guild tab: the guild's home for a member, and the screen to join one for anybody else.
class MainGuildPanel : public UIPanel {
public:
    void AddEvent();
    Task<> RefreshPanel();
    void OnJoinClanCallBack(const md::NoticeJoinedClan& notice);
    void OnRemovedCallBack(const Reply<md::NoticeRemovedFromClan>& notice);

private:
    void OnShow() override;
};

}  // namespace wk

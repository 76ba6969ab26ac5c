#include "social/mail/email_views.h"

#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "net/login/server_manager.h"
#include "social/mail/lobby_email_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
/// The next page is asked for when the row this far from the end of what is held is filled.
constexpr int kRowsBeforeEnd = 5;

LobbyEmailManager& Manager() { return LobbyEmailManager::Instance(); }

}  // namespace

std::string MailAgeText(int64_t sendTime, int64_t now) {
    const int64_t age = now - sendTime;
    if (age / kSecondsPerDay >= 1) return Format("{0}天前", age / kSecondsPerDay);
    if (age / kHour >= 1) return Format("{0}小时前", age / kHour);
    if (age / kMinute >= 1) return Format("{0}分钟前", age / kMinute);
    return "刚刚";
}

void EmailListItem::SetData(const md::MailEntity& entity) {
    mailEntity = entity;
    const md::Mail& mail = entity.mail();
    const bool opened = LobbyEmailManager::IsOpened(mail);
    SetActive("rectOpen", opened);
    SetActive("rectNotOpen", !opened);
    SetText("textTitle", mail.title());
    SetText("textTime", MailAgeText(mail.sendtime(), ServerManager::ServerTime()));
    // The cell's button is bound as the list fills it: the template's cell needs no separate Init.
    BindClick("", [this] { OnClick(); });
}

void EmailListItem::OnClick() const {
    // While a delete is on its way the row may stand for a mail already gone, which the detail would fail to read.
    if (mailEntity.has_mail() && !Manager().deletes.IsHeld())
        UIManager::OpenWindow(WindowModel::EmailDetailView, {mailEntity.mail()});
}

void EmailView::OnInit(const Args&) { group = WindowGroup::Pop; }

void EmailView::OnLoadComplete() {
    BindClick("btnMask", &EmailView::CloseSelf);
    BindClick("Win/btnClose", &EmailView::CloseSelf);
    BindClick("Win/btnGetAll", [] { Manager().TakeAllMailReq(); });
    BindClick("Win/btnDeleteAll", [] { Manager().DelAllGotMailReq(); });
}

void EmailView::OnShow() {
    Listen(kOnGetMailData, [this] { RefreshEmailList(true); });
    Listen(kMailStatusChange, [this] { RefreshEmailList(false); });
    Listen(kMailDeleteAllGot, &EmailView::ReShowLists);
    Listen(kMailNoticeRecieveMail, &EmailView::ReShowLists);
    ReShowLists();
}

void EmailView::ReShowLists() {
    nowReqDataPageIndex = 0;
    nowShowIndex = 0;
    Manager().ClearMails();
    // Drawn empty at once: until page 1 comes, the rows shown would stand for mails no longer held.
    RefreshEmailList(false);
    nowReqDataPageIndex = 1;
    Manager().GetMailListReq(nowReqDataPageIndex);
}

void EmailView::ListViewUpdateFunc(EmailListItem& cell, int index) {
    const auto& mails = Manager().Mails();
    // The window empties the mails before page 1 comes again, while the list may still draw its old rows.
    if (index >= std::ssize(mails)) return;
    cell.SetData(mails.at(index));
    const int held = static_cast<int>(mails.size());
    if (held == index + kRowsBeforeEnd && held < Manager().TotalMailCount()) {
        Manager().GetMailListReq(++nowReqDataPageIndex);
        nowShowIndex = index;
    }
}

void EmailView::RefreshEmailList(bool scroll) {
    const int count = static_cast<int>(Manager().Mails().size());
    mListView.Show(count, [this](EmailListItem& cell, int index) { ListViewUpdateFunc(cell, index); });
    if (scroll && nowShowIndex < count) mListView.ScrollTo(nowShowIndex);
}

void EmailDetailView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    fallback_ = args.GetOr<md::Mail>(0);
    mailId_ = fallback_.mailid();
}

void EmailDetailView::OnLoadComplete() {
    BindClick("btnMask", &EmailDetailView::CloseSelf);
    BindClick("Win/btnClose", &EmailDetailView::CloseSelf);
    BindClick("Win/btnSure", &EmailDetailView::OnSure);
}

const md::Mail& EmailDetailView::data() const {
    const md::Mail* held = Manager().FindMail(mailId_);
    return held ? *held : fallback_;
}

// The read is asked for here, before OnRefresh fills the texts and attachments: this window shows no read time, so
// the order is not seen. A window opened without a mail has nothing to mark read.
void EmailDetailView::OnShow() {
    if (!mailId_.empty()) Manager().ReadMailReq(mailId_);
}

void EmailDetailView::OnRefresh() {
    const md::Mail& mail = data();
    SetText("Win/textTitle", mail.title());
    SetText("Win/msgScrollView/Viewport/Content/textMsg", mail.content());
    SetActive("Win/imgGot", !mail.mailitems().empty() && mail.taketime() > 0);
    SetActive("Win/btnSure", mail.taketime() < 1);
    RefreshListView();
}

void EmailDetailView::RefreshListView() {
    const auto& attachments = data().mailitems();
    const int count = attachments.size();
    SetActive("Win/ScrollView", count > 0);
    // The attachments' heading goes with them.
    SetActive("Win/attachTitle", count > 0);
    if (count == 0) return;
    items.Show(count, [&attachments](PropItem& cell, int index) {
        const md::MailItem& item = attachments.at(index);
        cell.SetData(static_cast<int>(item.itemid()), item.quantity(), "");
        cell.SetTtlIsShow(item.expired(), true);
    });
    const int rows = (count + kItemsPerRow - 1) / kItemsPerRow;
    Get<RectTransform>("Win/ScrollView/Viewport/Content")->SetHeight(static_cast<float>(rows) * kRowHeight);
}

void EmailDetailView::OnSure() {
    if (data().mailitems().empty()) return CloseSelf();
    Manager().TakeMailReq(mailId_);
}

}  // namespace wk

#pragma once

#include <string>

#include "proto/social/ctl_mail.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// "刚刚", or how many minutes, hours or days ago a mail was sent.
std::string MailAgeText(int64_t sendTime, int64_t now);

/// One mail of the list.
class EmailListItem : public ListItem {
public:
    void SetData(const md::MailEntity& entity);

private:
    void OnClick() const;

    md::MailEntity mailEntity;
};

/// The mailbox, a page of 40 at a time: the next page is asked for when the fifth row from the end of what is held
/// comes into view.
class EmailView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void ReShowLists();
    void ListViewUpdateFunc(EmailListItem& cell, int index);
    void RefreshEmailList(bool scroll);

    /// Holds a reused row for each index (emailItemsDic).
    CellList<EmailListItem> mListView{this, "Win/ScrollView"};
    int nowReqDataPageIndex = 0;
    int nowShowIndex = 0;
};

/// One mail with its attachments. The mail is a copy, looked up again in the store, where reads and takes land.
class EmailDetailView : public UIWindowBase {
public:
    static constexpr int kItemsPerRow = 5;
    static constexpr float kRowHeight = 220;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void RefreshListView();
    void OnSure();
    const md::Mail& data() const;

    /// The attachment cells of the scroll view (mScrollRect), under its content (mItemsRoot); they end with the window.
    CellList<PropItem> items{this, "Win/ScrollView"};
    md::Mail fallback_;
    std::string mailId_;
};

}  // namespace wk

/*
 * Shows the guilds of a group with their wins, and the matches of each session. Opening the window
 * awaits one request and then fills both lists from the record data that the guild war manager
 * holds. The row widgets read that same data for wins, the current session and the matches
 * themselves, so they depend on more than the argument they are given.
 */
#include "social/guild/guild_pvp_record_view.h"

#include "core/format.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_war_manager.h"

namespace wk {
namespace {

GuildPVPRecordData& Records() { return GuildWarManager::Instance().GetGuildWarData().m_GuildPVPRecordData; }

}  // namespace

void GuildPVPClanItem::SetItemData(const GuildBaseInfoData& guild) {
    SetText("name", PlainText(guild.guildName()));
    SetSprite("badge", guild.GetBadgeIconUrl());
    SetText("wins", Format("胜场：{0}", Records().GetWinCntByClanUID(guild.GuildUID())));
}

void GuildSingleRecordItem::SetData(const GuildPVPRecordSingleRecord& record) {
    // A match lacking either guild leaves the widget as it was; past this line both can be
    // dereferenced.
    if (!record.m_Clan1 || !record.m_Clan2) return;
    const std::array sides{&*record.m_Clan1, &*record.m_Clan2};
    for (size_t i = 0; i < sides.size(); ++i) {
        // Widget names count from 1: sides[0] fills "badge1" and "name1".
        const std::string side = std::to_string(i + 1);
        SetSprite("badge" + side, sides[i]->GetBadgeIconUrl());
        SetText("name" + side, PlainText(sides[i]->guildName()));
    }
    SetText("score", Format("{0} : {1}", record.m_Clan1Result, record.m_Clan2Result));
    const bool decided = Records().IsSummarySession(record.DayIndex);
    const bool draw = record.IsDraw();
    // Seen from the first guild. In a decided match without a draw, true lights win1 and fail2,
    // false win2 and fail1; until it is decided all six marks stay off.
    const bool firstWon = record.IsWin();
    // Each side has its own win and fail mark, so the winner's side lights its win mark instead of one mark moved
    // between the two places (winImgPos, failImgPos).
    SetActive("draw1", decided && draw);
    SetActive("draw2", decided && draw);
    SetActive("win1", decided && !draw && firstWon);
    SetActive("fail2", decided && !draw && firstWon);
    SetActive("win2", decided && !draw && !firstWon);
    SetActive("fail1", decided && !draw && !firstWon);
    // With the current session at 2, matches of days 1 and 2 show their score and one of day 3
    // shows as waiting.
    const bool begun = Records().m_CurSessionIdx >= record.DayIndex;
    SetActive("score", begun);
    SetActive("waiting", !begun);
}

void GuildPVPRecordItem::SetItemData(const GuildPVPSessionData& session) {
    const bool current = session.SessionIdx == Records().m_CurSessionIdx;
    SetText("title", Format(current ? "第{0}场<color=red>(进行中)</color>" : "第{0}场", session.SessionIdx));
    for (size_t i = 0; i < session.RecordList.size(); ++i) {
        // The session holds only references into the shared match list, and at() throws on one
        // that is not there. The row needs a widget "record1", "record2" and so on for each entry.
        GetWidget<GuildSingleRecordItem>("record" + std::to_string(i + 1))
            ->SetData(Records().m_RecordList.at(session.RecordList[i]));
    }
}

void GuildPVPRecordView::OnInit(const Args&) { m_RecordData = &Records(); }

void GuildPVPRecordView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildPVPRecordView::CloseSelf);
    BindClick("maskBg", &GuildPVPRecordView::CloseSelf);
}

void GuildPVPRecordView::OnShow() { ShowAsync(); }

Task<> GuildPVPRecordView::ShowAsync() {
    // No result is checked, so the lists are drawn from whatever the record holds afterwards.
    co_await GuildWarManager::Instance().ReqGetClanBattleRoundRecord();
    RefreshView();
}

void GuildPVPRecordView::RefreshView() {
    // The window may have closed while the request was out.
    if (IsDestroy()) return;
    guildList.Show(m_RecordData->GetAllGuildList());
    recordList.Show(m_RecordData->GetSessionList());
}

}  // namespace wk

#include "activities/welfare/qq_big_shot_manager.h"
#include "activities/welfare/qq_hall_privilege_manager.h"
#include "activities/welfare/walfare_center_qqmini_manager.h"
#include "activities/welfare/walfare_manager.h"
#include "config/enums/task_behavior.h"
#include "core/game_const.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"
#include "tools/drive/option_rows.h"

namespace wk::drive {
namespace {

constexpr int kPlayerSurvey = 1;

/// The first page answered and the second, a multiple choice, half answered.
void AnswerTwoPages(Driver& driver) {
    driver.Open(WindowModel::QuestionnaireView, {kPlayerSurvey});
    TickOption(driver, "一到两小时");
    driver.Tap("nextBtn");
    TickOption(driver, "挑战与竞技");
    TickOption(driver, "其他");
    driver.Type("choice/input", "塔防合作");
}

/// The last page, a free text.
void AnswerToTheEnd(Driver& driver) {
    AnswerTwoPages(driver);
    driver.Tap("nextBtn");
    TickOption(driver, "刚刚好");
    driver.Tap("nextBtn");
    driver.Type("freeInput", "希望多出一些和好友一起守城的活动！");
}

void ShowConsoleCategory(Driver& driver) {
    driver.Open(WindowModel::LobbyGMView);
    driver.Tap("btnGuild");
}

/// On the host with a sidebar, after a desktop shortcut and two entries from the sidebar.
void OnTheSideBarHost(Driver& driver, int tab) {
    GameConst::PlatformType = EPlatformType::TT;
    driver.Server().EditPlayer([](standin::Player& player) {
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, md::CHANNEL_REWARD_TYPE_DESKTOP});
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 2, md::CHANNEL_REWARD_TYPE_ONE_SIDE});
    });
    bool fetched = false;
    WalfareManager::Instance().GetTTTaskListDataReq([&fetched](bool) { fetched = true; });
    driver.WaitUntil("the channel tasks", [&fetched] { return fetched; });
    driver.Open(WindowModel::WalfareCenterTTMainView);
    if (tab == 2) driver.Tap("commonTab2");
}

/// A window of a host, opened once the host is the build's channel.
void OnHost(Driver& driver, EPlatformType host, WindowModel window) {
    GameConst::PlatformType = host;
    driver.Open(window);
    driver.Advance(0.5f);
}

/// The game already set as commonly used on the host, its reward waiting.
void SetAsCommonUse(standin::Player& player) {
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, md::CHANNEL_REWARD_TYPE_SET_COMMON_USE});
}

/// The share was made; the gift waits to be claimed.
void ShareAndReturn(Driver& driver) {
    GameConst::PlatformType = EPlatformType::KS;
    driver.Server().EditPlayer([](standin::Player& player) {
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, md::CHANNEL_REWARD_SHARE});
    });
    bool fetched = false;
    WalfareManager::Instance().GetGiftTaskListDataReq([&fetched](bool) { fetched = true; });
    driver.WaitUntil("the gift tasks", [&fetched] { return fetched; });
    driver.Open(WindowModel::WalfareShare);
}

/// On the QQ mini-game host after a share, with the centre's tasks fetched.
void OnTheQQMiniHost(Driver& driver, std::string_view tab) {
    GameConst::PlatformType = EPlatformType::QQMiniGame;
    driver.Server().EditPlayer([](standin::Player& player) {
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, md::CHANNEL_REWARD_SHARE});
    });
    WalfareCenterQQminiManager::Instance().SendToGetTaskListDataReq(false);
    driver.Advance(0.5f);
    driver.Open(WindowModel::WalfareCenterQQMiniMainView);
    if (!tab.empty()) driver.Tap(tab);
}

/// On the game hall, with both of its managers started there.
void OnTheGameHall() {
    GameConst::PlatformType = EPlatformType::QQGame;
    QQHallPrivilegeManager::Instance().Init();
    QQBigShotManager::Instance().Init();
}

/// The privilege centre with its pages fetched, on a page's tab.
void ShowHallPrivileges(Driver& driver, std::string_view tab) {
    OnTheGameHall();
    QQHallPrivilegeManager::Instance().GetAllActivityData();
    driver.Advance(0.5f);
    driver.Open(WindowModel::QQHallPrivilegeView);
    if (!tab.empty()) driver.Tap(tab);
}

/// The level window once the level data is there, on a level's tab.
void ShowLevels(Driver& driver, std::string_view tab) {
    OnTheGameHall();
    driver.Open(WindowModel::QQBigShotView);
    driver.WaitUntil("the game-hall level", [] { return QQBigShotManager::Instance().GetData()->GetShotScore() > 0; });
    if (!tab.empty()) driver.Tap(tab);
}

/// A privilege of the level in effect explained: the first gift, or the first that is not one.
void ShowPrivilegeTip(Driver& driver, bool gift) {
    ShowLevels(driver, "");
    const auto* data = QQBigShotManager::Instance().GetData();
    for (auto* item : data->GetPanelData(data->GetCurLevel())->GetListData()) {
        if (item->PreIsPropReward() != gift) continue;
        driver.Open(WindowModel::QQBigShotTipView, {Vec3(0), item});
        return;
    }
}

/// A role of two days, whose level card still runs, and one of a month, whose card has run out.
void YoungRole(standin::Player& player) { player.Role().set_createtime(player.Now() - 2 * 86400); }
void SettledRole(standin::Player& player) { player.Role().set_createtime(player.Now() - 30 * 86400); }

const GalleryEntries kEntries{
    {.view = WindowModel::QQHallPrivilegeView, .show = [](Driver& driver) { ShowHallPrivileges(driver, ""); }},
    {.view = WindowModel::QQHallPrivilegeView,
     .show = [](Driver& driver) { ShowHallPrivileges(driver, "成长礼包"); },
     .variant = "Growth"},
    {.view = WindowModel::QQBigShotView,
     .show = [](Driver& driver) { ShowLevels(driver, ""); },
     .account = SettledRole},
    {.view = WindowModel::QQBigShotView,
     .show = [](Driver& driver) { ShowLevels(driver, "至尊大咖"); },
     .account = SettledRole,
     .variant = "Locked"},
    {.view = WindowModel::QQBigShotView,
     .show = [](Driver& driver) { ShowLevels(driver, ""); },
     .account = YoungRole,
     .variant = "Card"},
    {.view = WindowModel::QQBigShotTipView,
     .show = [](Driver& driver) { ShowPrivilegeTip(driver, false); },
     .account = SettledRole},
    {.view = WindowModel::QQBigShotTipView,
     .show = [](Driver& driver) { ShowPrivilegeTip(driver, true); },
     .variant = "Gift"},
    {.view = WindowModel::QuestionnaireMainView},
    {.view = WindowModel::QuestionnaireView, .args = {kPlayerSurvey}},
    {.view = WindowModel::QuestionnaireView, .show = AnswerTwoPages, .variant = "Multiple"},
    {.view = WindowModel::QuestionnaireView, .show = AnswerToTheEnd, .variant = "FreeText"},
    {.view = WindowModel::WalfareCenterTTMainView, .show = [](Driver& driver) { OnTheSideBarHost(driver, 1); }},
    {.view = WindowModel::WalfareCenterTTMainView,
     .show = [](Driver& driver) { OnTheSideBarHost(driver, 2); },
     .variant = "SideBar"},
    {.view = WindowModel::WalfareCenterMainView,
     .show = [](Driver& driver) { OnHost(driver, EPlatformType::KS, WindowModel::WalfareCenterMainView); },
     .account = SetAsCommonUse},
    {.view = WindowModel::FirstPop,
     .show = [](Driver& driver) { OnHost(driver, EPlatformType::HW, WindowModel::FirstPop); }},
    {.view = WindowModel::FirstPop,
     .show = [](Driver& driver) { OnHost(driver, EPlatformType::KS, WindowModel::FirstPop); },
     .account =
         [](standin::Player& player) {
             player.Publish(
                 standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, md::CHANNEL_REWARD_TYPE_DESKTOP});
         },
     .variant = "Claim"},
    {.view = WindowModel::WalfareKSDesktop,
     .show = [](Driver& driver) { OnHost(driver, EPlatformType::KS, WindowModel::WalfareKSDesktop); }},
    {.view = WindowModel::WalfareShare, .show = ShareAndReturn},
    {.view = WindowModel::WalfareCenterQQMiniMainView, .show = [](Driver& driver) { OnTheQQMiniHost(driver, ""); }},
    {.view = WindowModel::WalfareCenterQQMiniMainView,
     .show = [](Driver& driver) { OnTheQQMiniHost(driver, "会员礼包"); },
     .variant = "Vip"},
    {.view = WindowModel::LobbyGMView},
    {.view = WindowModel::LobbyGMView, .show = ShowConsoleCategory, .variant = "Guild"},
};

// Staff may run the console's commands; only a developer's build makes the veteran one.
const VeteranTrait kVeteran([](standin::Player& player) {
    if (GameConst::ClientType == EBuildType::Debug) player.User().set_gamemangertag(1);
});

}  // namespace
}  // namespace wk::drive

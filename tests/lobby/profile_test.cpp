#include <gmock/gmock.h>

#include "config/tables/title.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/sound/sound_manager.h"
#include "core/storage_key.h"
#include "engine/render/screen.h"
#include "engine/text/plain_text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/toggle.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/decorations/head_and_frame_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "lobby/profile/fight_value/combat_val_manager.h"
#include "lobby/profile/player_info_manager.h"
#include "lobby/profile/player_info_view.h"
#include "lobby/profile/profile_ports.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"
#include "proto/map.h"
#include "proto/session/cmdpkg.pb.h"
#include "social/guild/guild_manager.h"
#include "standin/feature.h"
#include "standin/features/account_deletion.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;
using enum DecorationKind;
using standin::Fault;

constexpr int kFox = 1002;
constexpr int kFirstTitle = 3001;

// Looked up again at each call, so after a new login it reads the account of that moment. It
// dereferences without a check and needs the role to be loaded. Copy out values that must outlive
// a sign-out.
const md::RoleInfo& Role() { return *LobbyPlayerDataManager::Instance().RoleInfo(); }
// A reference to the manager's own list, not a copy: a loop that lets the client run between
// entries has to copy it first.
const std::vector<Decoration>& List(DecorationKind kind) { return HeadAndFrameManager::Instance().GetDataList(kind); }

class ProfileTest : public LobbyTest {
protected:
    // Time for replies and redraws after a step that has no text or window of its own to wait for.
    void Settle() { driver.Advance(0.5f); }
    /// A guild member cannot delete the account, and the veteran is one.
    void LeaveGuild() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        const std::string guild = LobbyPlayerDataManager::Instance().GetGuildUID();
        ASSERT_TRUE(driver.Await(GuildManager::Instance().ReqQuitGuildAsync(guild)));
    }
    // The uid is copied out inside Edit, so no pointer into the world is held afterwards. The
    // index counts players in the world's own order, and different indexes serve where a test
    // needs two strangers.
    std::string Stranger(size_t index = 0) {
        std::string uid;
        Server().Edit([&](standin::World& world) { uid = world.Players().at(index)->Uid(); });
        return uid;
    }
    void FetchDecorations() {
        HeadAndFrameManager::Instance().GetUserHeadAndFrameInfo();
        Settle();
    }
    // The index counts the cells on show, not the entries of the data list, and one past them
    // throws. The tap goes to the middle of the cell's screen bounds because cells are told apart
    // by position, not by name.
    void TapCell(const std::string& grid, size_t index) {
        std::vector<Ref<ListCell>> cells = driver.Find(grid)->Get<RecyclingList>()->ShownItems();
        driver.TapAt(cells.at(index)->GetRectTransform().ScreenBounds().Center());
        Settle();
    }
    // The level changes on the server alone, so the fight value is fetched again for the client to
    // notice. With 0 nothing changes and the call only loads the current value, which gives later
    // changes something to be compared with.
    void ChangeLevelBy(int levels) {
        Server().EditPlayer([=](standin::Player& player) { player.Role().set_level(player.Role().level() + levels); });
        driver.Await(CombatEffectDetailManager::Instance().GetFightValueData());
    }
};

TEST_F(ProfileTest, WearsAnAvatarAndATitleAndTakesTheTitleOff) {
    FetchDecorations();
    driver.Open(PlayerInfoAndSettingView);
    driver.Tap("baseInfoContent/HeadItem");
    driver.WaitForText("已穿戴");
    Settle();
    TapCell("contentList", 1);
    driver.Tap("wearBtn");
    driver.WaitForText("已穿戴");
    Settle();
    // The head data holds the avatar's id as decimal text, here "1002", hence the conversion.
    EXPECT_EQ(Role().headimg().headdata(), std::to_string(kFox));

    // The last avatar is still locked, so selecting it shows how it is earned in place of the worn
    // state.
    TapCell("contentList", List(Avatar).size() - 1);
    EXPECT_TRUE(driver.Shows("未解锁") && driver.Shows("通关第20关后获得"));

    driver.Tap("tab3");
    Settle();
    TapCell("contentList3", 0);
    // Selecting the cell is enough to clear the new mark; the title is not worn until the next
    // tap.
    EXPECT_FALSE(List(Title)[0].isNew);
    driver.Tap("wearBtn");
    Settle();
    EXPECT_EQ(Role().currentequipdesignation(), kFirstTitle);
    driver.Tap("unequipBtn");
    Settle();
    // Taking a title off is stored as id 0.
    EXPECT_EQ(Role().currentequipdesignation(), 0);

    // Another list's arrival leaves the tab on show alone.
    driver.Await(HeadAndFrameManager::Instance().GetUserHeadFrame());
    EXPECT_EQ(driver.TextOf("nameContent/nameText"), List(Title)[0].name);
}

TEST_F(ProfileTest, NewDecorationsLightTheDotUntilSeenAndLockedOnesAreRefused) {
    driver.ExpectError("SetUserDesignation refused");
    FetchDecorations();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_UserInfo), 3);
    // Runs over a copy because every await lets the client work, and a list replaced meanwhile
    // would leave the loop with dangling iterators.
    for (const Decoration& title : std::vector(List(Title))) {
        if (title.isNew) driver.Await(HeadAndFrameManager::Instance().CheckUserHead(Title, title.key));
    }
    Settle();
    // Seeing the titles takes away only their share of the count, 3 before and 2 after; the rest
    // of the dot stays lit.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_UserInfo), 2);

    // The request skips the window, so the refusal comes from the server and has to reach the
    // player as a message.
    driver.Await(HeadAndFrameManager::Instance().SetUserDesignation(List(Title).back().id));
    driver.WaitForText("尚未解锁");
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_battlelevel(20);
        // The test fetches nothing after this, so the title's new state must reach the client
        // through what the edit and the event set off.
        player.Publish(standin::LevelReached{player.Role().level()});
    });
    Settle();
    EXPECT_TRUE(List(Title).back().CanWear() && List(Title).back().isNew);
}

TEST_F(ProfileTest, AnUnlockNoticeFetchesItsOwnListEvenWhenItsBodyDoesNotDecode) {
    // Lets the login's own requests finish first, or they could be counted as answers to the
    // notices below.
    Settle();
    const std::pair<md::CMD_NOTICE, md::CMD> lists[] = {
        {md::CMD_NOTICE_UNLOCK_HEAD_IMAGE, md::CMD_GET_USER_HEAD_IMAGE},
        {md::CMD_NOTICE_UNLOCK_HEAD_FRAME, md::CMD_GET_USER_HEAD_FRAME},
        {md::CMD_NOTICE_UNLOCK_DESIGNATION, md::CMD_GET_USER_DESIGNATION}};
    driver.ExpectError("解析失败");
    for (const auto& [notice, list] : lists) {
        const int before = Server().TimesHandled(list);
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(notice);
        // Only the body is unreadable. The head still carries the command, which is all the client
        // needs to know which list to fetch.
        packet.set_body("\x0A\xFF\xFF");
        Server().SendRaw(packet.SerializeAsString());
        Settle();
        // Exactly one more request for the matching list: none would lose the unlock, and two
        // would mean that it is fetched twice.
        EXPECT_EQ(Server().TimesHandled(list), before + 1) << notice;
    }
}

TEST_F(ProfileTest, APlatformPictureComesFirstAndCannotNameAnAsset) {
    Server().EditPlayer([](standin::Player& player) {
        player.Role().mutable_headimg()->set_headtype(md::HEAD_IMG_CUSTOM);
        // A custom picture's address is text from the player's record, shaped here like an asset
        // path. The entry must leave iconPath empty, so that the text is not taken for an asset to
        // load.
        player.Role().mutable_headimg()->set_headdata("Assets/no/such/picture.png");
    });
    FetchDecorations();
    EXPECT_TRUE(List(Avatar).front().IsWear());
    EXPECT_EQ(List(Avatar).front().iconPath, "");
    // Loading it would log an error.
    driver.Open(PlayerInfoAndSettingView);
    driver.Open(ChangeHeadView);
}

TEST_F(ProfileTest, EachListReplacesWhatTheListBeforeItSaid) {
    // Puts a custom picture on the server's record and fetches, so each call is one full round of
    // lists arriving.
    const auto wear = [this](const std::string& picture) {
        Server().EditPlayer([&picture](standin::Player& player) {
            player.Role().mutable_headimg()->set_headtype(md::HEAD_IMG_CUSTOM);
            player.Role().mutable_headimg()->set_headdata(picture);
        });
        FetchDecorations();
    };
    wear("Assets/no/such/first.png");
    wear("Assets/no/such/second.png");
    // The first picture, no longer listed, is gone rather than still worn beside the second.
    EXPECT_EQ(std::ranges::count_if(List(Avatar), [](const Decoration& entry) { return entry.id == 0; }), 1);
    EXPECT_EQ(List(Avatar).front().key, "Assets/no/such/second.png");
    // Counts over the whole list: a leftover entry from the first round would make two worn
    // avatars.
    EXPECT_EQ(std::ranges::count_if(List(Avatar), &Decoration::IsWear), 1);
}

TEST(Decorations, ListsOpenRowsOfThisPlatformInOrder) {
    const int here = ToInt(GameConst::PlatformType);
    // Rows are ordered by rising SortId, so 2 (-2) comes before 1 (-1). Row 2 names no channel and
    // is open to every platform. Row 3 belongs to another platform and row 4 is not open; both
    // have smaller SortIds, so either one let in by mistake would take the first place and fail
    // the check.
    AddRows(Configs::Title(), {{.Id = 1, .IsOpen = 1, .SortId = -1, .ChannelID = {here}},
                               {.Id = 2, .IsOpen = 1, .SortId = -2},
                               {.Id = 3, .IsOpen = 1, .SortId = -3, .ChannelID = {here + 1}},
                               {.Id = 4, .IsOpen = 0, .SortId = -4}});
    // The lists are built from the table here, so the rows have to be added before it.
    HeadAndFrameManager::Instance().initData();
    EXPECT_EQ(std::pair(List(Title)[0].id, List(Title)[1].id), std::pair(2, 1));
}

TEST_F(ProfileTest, RenamesAndRedrawsTheProfile) {
    driver.Open(PlayerInfoAndSettingView);
    driver.Tap("btnChangeName");
    const Ref<InputField> field = driver.WaitFor(ChangeNameView)->Get("Win/InputField")->Get<InputField>();
    driver.Type("InputField", "老城");
    EXPECT_EQ(field->GetText(), "老城") << "the first typing replaces the name that the box starts with";
    driver.PressKey("Escape");
    driver.Tap("InputField");
    // A single Backspace has to clear both characters, which works only if tapping the box again
    // selects its whole text. The message about an empty name confirms it.
    driver.PressKey("Backspace");
    driver.Tap("btnSure");
    driver.WaitForText("昵称不能为空");
    driver.Type("InputField", "老城墙");
    driver.Tap("btnSure");
    driver.WaitForClosed(ChangeNameView);
    Settle();
    EXPECT_EQ(driver.TextOf("baseInfoContent/textName"), "老城墙");

    // Confirmed as the window opens, the name held is kept: the server refuses nothing.
    driver.Tap("btnChangeName");
    driver.WaitFor(ChangeNameView);
    driver.Tap("btnSure");
    driver.WaitForClosed(ChangeNameView);
    Settle();
    EXPECT_EQ(driver.TextOf("baseInfoContent/textName"), "老城墙");
}

TEST_F(ProfileTest, TheCacheAsksOnlyWhenItMustAndForgetsAFailedChatLookup) {
    driver.ExpectError("GetRoleBaseInfo refused");
    auto& cache = PlayerInfoManager::Instance();
    const std::string uid = Stranger();
    const int before = Server().TimesHandled(md::CMD_GET_ROLE_BASE_INFO);
    // Counts from the start of the test, so requests made during the login do not matter.
    const auto asked = [&] { return Server().TimesHandled(md::CMD_GET_ROLE_BASE_INFO) - before; };
    // Both lookups are made before any time passes, so the second one comes while the first is
    // still unanswered.
    const auto lookUpTwice = [&](PlayerInfoManager::Lookup how) {
        for (int i = 0; i < 2; ++i) cache.getPlayerInfoData(uid, how);
        Settle();
    };

    Server().Inject({.kind = Fault::Kind::Refuse, .command = md::CMD_GET_ROLE_BASE_INFO});
    lookUpTwice({.isReqInfo = true, .cachePlayer = true});
    // A refused request does not count as handled, so 0 here goes with the refusal announced
    // above. The next pair does reach the server, which shows that the failure was not remembered,
    // and raises the count by one only, so the two lookups shared a request.
    EXPECT_EQ(asked(), 0);
    lookUpTwice({.isReqInfo = true, .cachePlayer = true});
    EXPECT_EQ(asked(), 1);
    const auto profile = cache.getPlayerInfoData(uid, {});
    lookUpTwice({.isReqInfo = true});
    // Without forceUpdate a cached profile is served as it is and the count stays at 1. Forced
    // lookups are not merged: two of them bring it to 3.
    EXPECT_EQ(asked(), 1);
    lookUpTwice({.isReqInfo = true, .forceUpdate = true});
    EXPECT_EQ(asked(), 3);
    // The refreshed data goes into the same profile object, so whoever holds it sees the update.
    EXPECT_EQ(cache.getPlayerInfoData(uid, {}), profile);

    // The own profile must be in the cache before the platform's picture arrives, as the check
    // reads the cached copy.
    driver.Await(cache.GetRoleBaseInfo(Role().uid()));
    EventDispatcher::Fire(kUpdatePlayerInfoWithPlatform, PlatformUserInfo{"平台昵称", "http://127.0.0.1/me.png"});
    EXPECT_EQ(cache.getPlayerInfoData(Role().uid(), {})->getRoleInfo().headimg().headtype(), md::HEAD_IMG_CUSTOM);
}

TEST(BestGuns, KeepsEachKindsBestAndTheFirstTen) {
    md::UserNewWeaponData guns;
    const auto add = [&](int weaponId, int quality) {
        md::WeaponData gun;
        gun.set_weaponid(weaponId);
        gun.set_quality(quality);
        // The map's current size serves as the key, which keeps the keys distinct even when weapon
        // ids repeat.
        MapPut(guns.mutable_weapondatamap(), std::to_string(guns.weapondatamap_size()), gun);
    };
    for (int id = 1; id <= 12; ++id) add(id, 1);
    // Weapon 1 now has four guns, of quality 1, 2, 5 and 3, and only the one of quality 5 may
    // remain. Twelve kinds are left for ten places: weapon 1 leads by quality, and the others tie
    // at 1 and follow by falling id, 12 down to 4, so 3 and 2 drop out.
    for (const int quality : {2, 5, 3}) add(1, quality);
    const auto best = PlayerInfoData::BestGuns(guns);
    ASSERT_EQ(best.size(), 10u);
    EXPECT_EQ(best[0], (ProfileGun{5, 0, 1}));
    EXPECT_EQ(std::pair(best[1].weaponId, best[9].weaponId), std::pair(12, 4));
}

TEST_F(ProfileTest, AnotherPlayersButtonsFitTheRelation) {
    std::vector<RelationChange> changes;
    // Records each requested change in place of carrying it out, so the buttons are judged by what
    // they ask for and in which order.
    ports::ChangeRelation.Bind([&](RelationChange change, const std::string&) { changes.push_back(change); });
    driver.Open(PlayerInfoView, {Stranger(1), false, std::vector<std::string>{"showTips"}});
    EXPECT_FALSE(driver.Shows("加好友"));
    driver.Open(PlayerInfoView, {Stranger()});
    EXPECT_EQ(driver.TextOf("PlayerInfoNewView/textUid"), Stranger());
    EXPECT_NE(driver.TextOf("PlayerInfoPanel/textExp").at(0), '-');
    EXPECT_FALSE(driver.Shows("删除好友") || driver.Shows("改名"));
    driver.Tap("加好友");
    driver.WaitForClosed(PlayerInfoView);

    // Works on a copy of the cached record and hands it back, which changes the relation for the
    // client without the server taking part.
    md::RoleBaseInfo mentor = PlayerInfoManager::Instance().getPlayerInfoData(Stranger(), {})->getRoleBaseInfo();
    mentor.set_roletype(md::ROLE_TYPE_BLACK_LIST);
    mentor.set_relationtype(1);
    PlayerInfoManager::Instance().updatePlayerInfoData(mentor);
    driver.Open(PlayerInfoView, {Stranger()});
    EXPECT_TRUE(driver.Shows("移出黑名单") && !driver.Shows("拉黑"));
    driver.Tap("解除师徒");
    driver.Tap("确定");
    driver.WaitForClosed(PlayerInfoView);
    // Adding a friend asks at once, while ending a mentorship asks only after the confirmation.
    // The order is checked as well as the contents.
    EXPECT_THAT(changes, testing::ElementsAre(RelationChange::AddFriend, RelationChange::RemoveMentoring));
}

TEST_F(ProfileTest, TheQuestionBeforeEndingAMentorshipNamesThePartnerAsTyped) {
    const std::string uid = Stranger();
    Server().Edit([&](standin::World& world) { world.FindPlayer(uid)->Role().set_rolename(kMarkedName); });
    // This first opening only brings the profile into the cache, where the record is then copied
    // and given its relation.
    driver.Open(PlayerInfoView, {uid});
    UIManager::CloseWindow(PlayerInfoView);
    md::RoleBaseInfo mentor = PlayerInfoManager::Instance().getPlayerInfoData(uid, {})->getRoleBaseInfo();
    mentor.set_relationtype(1);
    PlayerInfoManager::Instance().updatePlayerInfoData(mentor);
    driver.Open(PlayerInfoView, {uid});
    driver.Tap("解除师徒");
    driver.WaitFor(CommonMsgPopView);
    EXPECT_TRUE(driver.Shows("是否确认与" + PlainText(kMarkedName) + "解除师徒关系？"));
}

// A profile fetched again replaces the records that its loadout's tiles were drawn from, and the panel redraws them
// only once it has read the profile's guns: a tile tapped between the two opens its slot with what it shows.
TEST_F(ProfileTest, ALoadoutTileTappedAsItsProfileIsReplacedOpensTheSlotItShows) {
    driver.Open(PlayerInfoView, {Stranger()});
    Settle();
    const auto profile = PlayerInfoManager::Instance().getPlayerInfoData(Stranger(), {});
    ASSERT_TRUE(profile);
    ASSERT_FALSE(profile->getArmroMap().empty()) << "the stranger wears armour";
    const md::RoleBaseInfo refetched = profile->getRoleBaseInfo();
    PlayerInfoManager::Instance().updatePlayerInfoData(refetched);  // Heard by the panel only with its event.

    Ref<Node> worn;
    // Many tiles hold a node of this name. The first active one is kept, and its parent is the
    // tile to tap.
    driver.Find("Win/equipContent/equipScroll")->Visit([&worn](const Node& node) {
        if (!worn && node.Name() == "armor" && node.ActiveInHierarchy()) worn = node.Parent();
    });
    ASSERT_TRUE(worn);
    // No time passes between the update and this tap, since advancing would let the panel redraw
    // and close the gap that is under test.
    driver.TapAt(worn->Get<RectTransform>()->ScreenBounds().Center());
    driver.WaitFor(EquipOtherDetailView);
}

TEST_F(ProfileTest, SettingsStoreVolumesAndTheFrameRateAndRedeemACodeOnce) {
    driver.ExpectError("UseCdkey refused");
    const auto volume = [](ESoundVolumeType type) { return SoundManager::Instance().GetSoundVolume(type); };
    driver.Open(PlayerInfoAndSettingView, {2});
    driver.Tap("rectAudio/btn");
    // Volumes are not negative, so a sum of 0 means that both are silent. The same button turns
    // them back on, and the music keeps its own volume throughout.
    EXPECT_EQ(volume(ESoundVolumeType::UI) + volume(ESoundVolumeType::SFX), 0);
    driver.Tap("rectAudio/btn");
    EXPECT_EQ(volume(ESoundVolumeType::SFX), 0.5f);
    EXPECT_EQ(volume(ESoundVolumeType::Music), 1);
    driver.Tap("rectBGM/Slider");
    // The tap lands in the middle of the slider, hence about half; the tolerance allows for the
    // position not being exact.
    EXPECT_NEAR(volume(ESoundVolumeType::Music), 0.5f, 0.02f);
    driver.Tap("ToggleHigh");
    EXPECT_EQ(PlatformManager::GetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE), "1");

    driver.Tap("btnExchange");
    driver.WaitForText("礼包码不能为空");
    driver.Type("exchangeInputField", "WALLKEEP");
    driver.Tap("btnExchange");
    driver.WaitFor(CommonRewardView);
    UIManager::CloseWindow(CommonRewardView);
    // The code is still in the box from the first time, so this sends it again and the server
    // refuses it.
    driver.Tap("btnExchange");
    driver.WaitForText("已经使用过");
}

TEST_F(ProfileTest, TheFrameRateTogglesShowTheStoredCodeAndNoneForAnUnknownOne) {
    // Joins the names of all toggles that are on, so two lit at once give a string that matches no
    // expected value, and none gives the empty string.
    const auto shown = [this] {
        std::string on;
        for (const char* name : {"ToggleLow", "ToggleMiddle", "ToggleHigh"}) {
            if (driver.Find(name)->GetComponent<Toggle>()->IsOn()) on += name;
        }
        return on;
    };
    for (const auto& [stored, on] : {std::pair("0", "ToggleMiddle"), {"-1", "ToggleLow"}, {"2", ""}}) {
        // Stored before the window opens, because the toggles are set from storage at that moment.
        // The window is closed fully after each round so that the next opening reads again.
        PlatformManager::SetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE, stored);
        driver.Open(PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
        EXPECT_EQ(shown(), on) << stored;
        UIManager::CloseWindow(PlayerInfoAndSettingView);
        driver.WaitForClosed(PlayerInfoAndSettingView);
    }
}

TEST_F(ProfileTest, WithoutTheDeletionButtonTheAgreementButtonsStand160EitherSideOfTheMiddle) {
    driver.Open(PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
    const auto middleOf = [this](std::string_view button) {
        const Rect bounds = RectTransform::Of(*driver.Find(button)).ScreenBounds();
        // Distance of the button's middle from the screen's middle, negative to the left. On a
        // screen 720 wide, a button from 150 to 250 has its middle at 200 and gives 200 - 360 =
        // -160.
        return (bounds.min.x + bounds.max.x) / 2 - Screen::width / 2.0f;
    };
    EXPECT_NEAR(middleOf("btnAgreement"), -160, 1);
    EXPECT_NEAR(middleOf("btnPrivacy"), 160, 1);
}

TEST_F(ProfileTest, DeletingTheAccountLeavesNothingOfItForTheNext) {
    const std::string stranger = Stranger();
    // This and the next two steps fill the decorations, the fight value and a stranger's profile.
    // Without them the checks after the deletion would find nothing whether or not anything was
    // cleared.
    FetchDecorations();
    ChangeLevelBy(0);
    driver.Await(PlayerInfoManager::Instance().GetRoleBaseInfo(stranger));
    LeaveGuild();
    // Set before the settings open, because the window does not offer the deletion button on every
    // platform.
    GameConst::PlatformType = EPlatformType::Test;
    driver.Open(PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
    driver.ExpectError("退出到登陆界面");
    driver.Tap("btnSignOut");
    driver.Tap("确定");
    driver.WaitFor(LoginView);

    EXPECT_TRUE(std::ranges::all_of(List(Avatar), &Decoration::IsLock));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_UserInfo), 0);
    EXPECT_EQ(PlayerInfoManager::Instance().getPlayerInfoData(stranger, {}), nullptr);
    EXPECT_EQ(CombatEffectDetailManager::Instance().getTotalCombatEffect(1), 0);
}

// A friend's profile that comes in on the login screen, after the return there cleared the cache, must not offer the
// next account the removal of a friend that it does not have.
TEST_F(ProfileTest, AProfileThatCameForTheLastAccountOnTheLoginScreenIsNotTheNextOnes) {
    auto& cache = PlayerInfoManager::Instance();
    const std::string stranger = Stranger();
    ASSERT_TRUE(driver.Await(cache.GetRoleBaseInfo(stranger)));
    // Copied while the cache still has the stranger, as the sign-out below empties it. The copy
    // then plays the part of a reply that arrives late.
    md::RoleBaseInfo late = cache.getPlayerInfoData(stranger, {})->getRoleBaseInfo();
    late.set_roletype(md::ROLE_TYPE_FRIEND);
    driver.SignOutAndDeleteAccount();
    cache.updatePlayerInfoData(late);

    // Waits out the whole grace period, so the login starts a new account and does not bring the
    // deleted one back.
    Server().GetClock().Advance(standin::kDeletionGraceDays * standin::kSecondsPerDay);
    driver.Login();
    EXPECT_EQ(cache.getPlayerInfoData(stranger, {}), nullptr);
    driver.Open(PlayerInfoView, {stranger});
    EXPECT_FALSE(driver.Shows("删除好友"));
    EXPECT_TRUE(driver.Shows("加好友"));
}

TEST_F(ProfileTest, ADeletedAccountComesBackAtALoginWithinFifteenDaysAndIsGoneAfter) {
    GameConst::PlatformType = EPlatformType::Test;
    // Taken as copies, because Role() reads the new account once another login has happened.
    const std::string uid = Role().uid();
    const int level = Role().level();
    LeaveGuild();
    const auto deleteAccount = [this] {
        driver.Open(PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
        driver.Tap("btnSignOut");
        driver.Tap("确定");
        driver.WaitFor(LoginView);
    };
    driver.ExpectError("退出到登陆界面");
    deleteAccount();
    // One day short of the limit, so the login must restore the same account with its level.
    Server().GetClock().Advance((standin::kDeletionGraceDays - 1) * standin::kSecondsPerDay);
    driver.Login();
    EXPECT_EQ(Role().uid(), uid);
    EXPECT_EQ(Role().level(), level);

    // Pop-ups brought by the login would otherwise lie over the buttons that the second deletion
    // taps.
    driver.CloseLobbyPopUps();
    deleteAccount();
    // The earlier login cancelled the first deletion, so the full period counts from the second
    // one. The account is gone once exactly that many days have passed.
    Server().GetClock().Advance(standin::kDeletionGraceDays * standin::kSecondsPerDay);
    driver.Login();
    EXPECT_NE(Role().uid(), uid);
    EXPECT_EQ(Role().level(), 1);
    Server().Edit([&](standin::World& world) { EXPECT_EQ(world.FindPlayer(uid), nullptr); });
}

TEST_F(ProfileTest, TheReportFormNeedsAReason) {
    driver.Open(ReprotGameView);
    driver.Tap("其他问题");
    EXPECT_TRUE(driver.Shows("请描述"));
    driver.Tap("其他问题");
    EXPECT_FALSE(driver.Shows("请描述"));
    driver.Tap("commitBtn");
    Settle();
    // With no reason chosen, the form stays open and nothing is sent off. The reason picked next
    // needs no description, so it is enough by itself.
    EXPECT_TRUE(driver.IsOpen(ReprotGameView));
    driver.Tap("昵称或头像违规");
    driver.Tap("commitBtn");
    driver.WaitForText("感谢");
    EXPECT_FALSE(driver.IsOpen(ReprotGameView));
}

TEST_F(ProfileTest, TheTipCountsEachChangeOfTheFightValueAndClosesItself) {
    // The first value fetched is a starting point, not a change, and must not open the tip.
    ChangeLevelBy(0);
    Settle();
    EXPECT_FALSE(driver.IsOpen(CombatEffectChangeTipView));
    ChangeLevelBy(2);
    // Each level is worth 120 here, so two levels up show +240 and one level down shows -120. Each
    // tip gives its own difference, not the running total of +120.
    driver.WaitForText("+240");
    ChangeLevelBy(-1);
    driver.WaitForText("-120");
    driver.WaitForClosed(CombatEffectChangeTipView, 1);

    const auto& details = CombatEffectDetailManager::Instance();
    // The peak was reached at two levels up and the player is now one level lower, so it stands
    // 120 above the current value.
    EXPECT_EQ(details.getHistoryTopEffect(1), details.getTotalCombatEffect(1) + 120);
    EXPECT_NE(details.getBasePropDataList(1).at(0).valText, "0");
    EXPECT_EQ(details.getBasePropDataList(2).at(0).valText, "0");
    // Only the three loadouts have lines.
    EXPECT_TRUE(details.getCombatEffectDataList(4).empty());
}

TEST(GrowthGuide, BandsTheRatio) {
    struct Case {
        int mine, others;
        float ratio;
        int band;
    };
    // The ratio is mine over others, held between 0 and 1. 30/100 still falls in the lowest band
    // and 31/100 in the next, while 90/60 is cut to 1 and lands in the top one. With others at 0
    // nothing is divided: any progress counts as full, none as 0. Negative progress also gives 0.
    for (const auto& [mine, others, ratio, band] :
         {Case{30, 100, 0.3f, 0}, {31, 100, 0.31f, 1}, {90, 60, 1, 2}, {5, 0, 1, 2}, {0, 0, 0, 0}, {-5, 60, 0, 0}}) {
        CombatValUpgradItemData way;
        way.statData.emplace().set_myprogress(mine);
        way.statData->set_othersprogress(others);
        EXPECT_EQ(std::pair(way.GetStatRatio(), way.GetStatIndex()), std::pair(ratio, band)) << mine << "/" << others;
    }
}

TEST_F(ProfileTest, TheLobbyLeadsToTheProfileTheSettingsAndTheReportForm) {
    driver.Tap("MainTitleView/HeadItem");
    // The own profile shows the best fight value alone; its details are the equipment page's.
    driver.WaitForText("最高战力");
    EXPECT_TRUE(drive::FindTargets("fightInfoContent/btnDetail").empty());
    driver.Tap("settingBtn");
    driver.Tap("SettingView/closeBtn");
    driver.WaitForClosed(PlayerInfoAndSettingView);
    for (const auto& [icon, shown] : {std::pair("设置", "帧率"), {"举报", "其他问题"}}) {
        // The menu is tapped only when the icon is not already in view.
        if (!driver.Shows(icon)) driver.Tap("菜单");
        driver.Tap(icon);
        driver.WaitForText(shown);
        driver.Tap("closeBtn");
        Settle();
    }
}

TEST_F(ProfileTest, ADefeatBringsTheGrowthGuideWhichJumpsAndCanBeSwitchedOff) {
    LobbyBattleLevelManager::StartBattleLevel(1);
    driver.Tap("BtnInfo");
    driver.Tap("BtnQuit");
    driver.Tap("BtnSure");
    driver.WaitFor(CombatValUpgradView);
    Settle();
    EXPECT_FALSE(driver.Shows("勉勉强强"));
    // Switched off before jumping away, so the choice has to be kept even though the window closes
    // through the jump and not by its own button.
    driver.Tap("content/Toggle");
    driver.Tap("gotoBtn");
    driver.WaitFor(CombatValGotoView);
    driver.Tap("clickBtn");
    driver.WaitForClosed(CombatValUpgradView);
    EXPECT_FALSE(driver.IsOpen(CombatValGotoView));
    EXPECT_EQ(PlatformManager::GetLocalStorage(StorageKey::IS_CLOSE_COMBATVALUPGRADE_AUTO_POP, "", true), "1");
}

}  // namespace
}  // namespace wk

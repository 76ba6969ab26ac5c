#pragma once

/// The names of the analytics events.
namespace wk::TAEvent {

inline constexpr char starting_login[] = "starting_login";
inline constexpr char the_plot_start[] = "the_plot_start";
inline constexpr char the_plot_end[] = "the_plot_end";
inline constexpr char the_plot_skip[] = "the_plot_skip";
inline constexpr char enter_lobby[] = "enter_lobby";
inline constexpr char click_enter_game[] = "click_enter_game";
inline constexpr char refresh_skill[] = "refresh_skill";
inline constexpr char choice_skil[] = "choice_skil";
inline constexpr char level_start[] = "level_start";
inline constexpr char quit_the_level_half[] = "quit_the_level_half";
inline constexpr char level_end[] = "level_end";
inline constexpr char click_ad_btn[] = "click_ad_btn";
inline constexpr char ad_start_play[] = "ad_start_play";
inline constexpr char cancel_ad_play[] = "cancel_ad_play";
inline constexpr char ad_end_play[] = "ad_end_play";
inline constexpr char ad_play_fail[] = "ad_play_fail";
inline constexpr char favorite_value[] = "favorite_value";
inline constexpr char abyss_mode_start[] = "abyss_mode_start";
inline constexpr char abyss_mode_end[] = "abyss_mode_end";
inline constexpr char combat_power[] = "combat_power";
inline constexpr char colletsuit_level_change[] = "colletsuit_level_change";
inline constexpr char enter_before_login[] = "enter_before_login";
inline constexpr char load_cfg_before_login[] = "load_cfg_before_login";
inline constexpr char load_res_before_login[] = "load_res_before_login";
inline constexpr char newPlayer_starting_login[] = "newPlayer_starting_login";
inline constexpr char giftpack_trigger[] = "giftpack_trigger";

}  // namespace wk::TAEvent

/// The screens that offer a video advertisement, as the reports name them.
namespace wk::VideoShowViewNameType {

inline constexpr char SkillQuickStudyView[] = "技能升级";
inline constexpr char BattleSkillOptions[] = "战斗技能刷新";
inline constexpr char BattleSummaryPanel[] = "战斗结算界面";
inline constexpr char SevenSignInView[] = "七天签到界面";
inline constexpr char GuildDanateView[] = "公会捐赠界面";
inline constexpr char GuildTaskView[] = "公会任务界面";
inline constexpr char AirDropSupplyView[] = "空投补给界面";
inline constexpr char CommonRewardView[] = "通用奖励界面";

}  // namespace wk::VideoShowViewNameType

#pragma once

/// The keys of local storage. Their texts are in players' stores: never change one.
namespace wk::StorageKey {

inline constexpr char LOGIN_API_OPENID[] = "LOGIN_API_OPENID";
inline constexpr char IS_INITIALIZE_GA_DOT[] = "IS_INITIALIZE_GA_DOT";
// Per user. Nothing reads it: no screen lets the skill level-up notice be switched off.
inline constexpr char SKILL_LEVEL_UP_CANCEL_NOTICE[] = "SKILL_LEVEL_UP_CANCEL_NOTICE";
inline constexpr char AGREE_PREVICY[] = "AGREE_PREVICY";
inline constexpr char NEWPLAYER_FIRST_LOGIN[] = "NEWPLAYER_FIRST_LOGIN";
inline constexpr char ALREADY_REPORT_FIRST_PAGE_LOAD[] = "ALREADY_REPORT_FIRST_PAGE_LOAD";
inline constexpr char OVERNIGHT_RED_DOT[] = "OVERNIGHT_RED_DOT_";  // the red-dot id follows
inline constexpr char SYSTEM_SETTING_FRAMERATE[] = "SYSTEM_SETTING_FRAMERATE";
inline constexpr char IS_SHOW_UNLOCK_ANI[] = "IS_SHOW_UNLOCK_ANI";  // the passed level follows
inline constexpr char IS_SHOW_PLAYER_LEVEL_UNLOCK_ANI[] =
    "IS_SHOW_PLAYER_LEVEL_UNLOCK_ANI";  // the player level follows
inline constexpr char IS_CLOSE_COMBATVALUPGRADE_AUTO_POP[] = "IS_CLOSE_COMBATVALUPGRADE_AUTO_POP";
inline constexpr char IS_NOT_POPMONTHCARDMSGVIEW_WATCHAD_THISLOGIN[] = "IS_NOT_POPMONTHCARDMSGVIEW_WATCHAD_THISLOGIN";
inline constexpr char IS_TOGGLE_AUTO_SELECT_SKILL[] = "IS_TOGGLE_AUTO_SELECT_SKILL";
inline constexpr char IS_TOGGLE_AGREE_CONSUME_GOLD_BYBROADCAST[] = "IS_TOGGLE_AGREE_CONSUME_GOLD_BYBROADCAST";
inline constexpr char Dragon_Boat_Goods_ID[] = "Dragon_Boat_Goods_ID";  // the goods id follows
inline constexpr char DY_FEED_REQUEST[] = "DY_FEED_SUBSCRIBEREQUEST";
inline constexpr char IOS_APP_TRACKING[] = "IOS_APP_TRACKING";
inline constexpr char LOCAL_GUIDE_RECODE_DATA[] = "LOCAL_GUIDE_RECODE_DATA";
inline constexpr char FIRST_SHOW_RESCUE_POP[] = "FIRST_SHOW_RESCUE_POP";
inline constexpr char FIRST_SHORTPOINT_POP[] = "FIRST_SHORTPOINT_POP";
inline constexpr char CHANNEL_AGREE_PRIVACE[] = "CHANNEL_AGREE_PRIVACE";
inline constexpr char PUBLIC_SYS_NOTICE[] = "PUBLIC_SYS_NOTICE";
inline constexpr char QQMINI_FIRST_POP_PREVICY[] = "QQMINI_FIRST_POP_PREVICY";
inline constexpr char RAVO_RETURN_OF_OLD_PLAYERS[] = "RAVO_RETURN_OF_OLD_PLAYERS";
inline constexpr char RAVO_FINISH_GUIDE[] = "RAVO_FINISH_GUIDE";
inline constexpr char LiveBagSuccTT[] = "LiveBagSucc_TT";
inline constexpr char ORDERID_AND_AMOUNT_DIC[] = "OrderIdAndAmountDic";
inline constexpr char IS_OLD_PLAYER[] = "IsOldPlayer";

// Kept by the battle's result for the pop-ups after it, outside the shared list above.
inline constexpr char LAST_BATTLE_IS_FAIL[] = "cacheKey_LastBattleIsFail";

}  // namespace wk::StorageKey

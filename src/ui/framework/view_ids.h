/*
 * Defines the vocabulary that the window system is keyed by: the ids of windows and panels, the
 * drawing layers, the groups and the flags a view is registered with. Window and panel ids are
 * separate number spaces told apart by type, which is how the overloads of
 * `UIManager::IsRegistered` pick one: `CommonChangeSureView` is 277 as a window and 65 as a panel.
 * In both, 0 is `None`. Layers carry no explicit numbers, so their position in the list is their
 * value, and `UIResComp` passes a layer's enumerator name on as the sorting layer of effects, so
 * renaming a layer changes that string too.
 */
#pragma once

#include "engine/base/enum.h"

namespace wk {

// Tables refer to these ids by name and by number, so neither may change.
// clang-format off

/// Every window of the game.
WK_ENUM(WindowModel,
  None = 0, LoginView = 1, SplitServerSelectPopView = 2, UIMainView = 3, MainCastleView = 4, MainTitleView = 5,
  MainBoxRewardTipView = 6, PropDescTipView = 7, MonsterDescTipView = 8, MonsterRewardTipView = 9, LevelInfoView = 10,
  LevelFailHelpPopView = 11, EmailView = 12, SelectBattleLevelView = 13, MainBattleModelSelectView = 14,
  CombatEffectDetailView = 15, EmailDetailView = 16, PlayerInfoView = 17, ChangeNameView = 18, ChangeHeadView = 19,
  RoleSelectView = 20, EquipAllAttrisView = 21, EquipComposeView = 22, EquipDetailView = 23,
  EquipOtherDetailView = 24, EquipLevelUpView = 25, ChipDetailView = 26, SuperChipDetailView = 27,
  SlotChipDetailView = 28, ChipWashAttributeView = 29, ChipWashTipView = 30, SkillDetailView = 31,
  SkillQuickStudyView = 32, SkillLvUpSuccessView = 33, GuardView = 34, GuardUnlockSuccessView = 35,
  GuardQualityLvUpView = 36, GuardQualityLvUpSuccessView = 37, FortLvUpView = 38, WorkShopLvUpView = 39,
  ShopBuyPackView = 40, MonthCardView = 41, ShopBuyChipBoxView = 42, ShopChipBoxRewardView = 43, ShopGiftBagView = 44,
  ShopRechargePopView = 45, ShopQuickBuyPopView = 46, ShopBuySelectNumView = 47, ShopBoxRateView = 48,
  ActivityView = 49, MiniGameBattleModelSelectView = 50, StoryPlayView = 51, SaveTaskView = 52, StoryView = 53,
  StoryBgView = 54, StoryLittleGameView = 55, StoryLittleGameView2 = 56, FirstRechargeGiftBagView = 57,
  FirstRechargeThreeDayGiftBagView = 58, PassCheck = 59, PassCheckBuyPreviewView = 60, SavingPot = 61,
  AutoPatrolView = 62, RankRewardInfoView = 63, DoomTurntableView = 64, DoomTreasureView = 65,
  LuckyTurntableView = 66, LuckyTurntableExchangeView = 67, BlackMarket = 68, LuckyTurntableSelectView = 69,
  LuckyTurntableView2 = 70, LuckyTurntableView3 = 71, LoongTurntableView = 72, WeaponTurntableView = 73,
  HeroTurntableView = 74, LeaderBoardMainView = 75, LuckyTurntableTipView = 76, FastBuyPropView = 77, PassGift = 78,
  ShopBuyEnergyView = 79, SideBarGiftView = 80, CombatValUpgradView = 81, CombatValGotoView = 82,
  GunQualityLvUpView = 83, GunQualityLvUpSuccessView = 84, GunResetLvView = 85, GunCollectionView = 86,
  GunSynthesisView = 87, RoleLvUpSuccessView = 88, RoleSkillEquipView = 89, FortSkinView = 90, FortView = 91,
  MonsterHandbookView = 92, FortSkillEquipView = 93, FortLvUpStarSuccessView = 94, EliteInviteMemberView = 95,
  EliteInviteNoticePop = 96, UIBattleMainView = 97, UIPVPBattleMainView = 98, UIPVPBattleMainKORBView = 99,
  UIBattleChallengeReviveView = 100, CommonMsgView = 101, CommonConsumSureView = 102, CommonRewardView = 103,
  CommonDescPopView = 104, CommonWattingView = 105, CommonMsgPopView = 106, CommonMsgPopWithIconView = 107,
  CommonConsumeListPopView = 108, PrivacyMsgPopView = 109, CommonSysNoticePopView = 110, FuncUnlockView = 111,
  WXClubGiftView = 112, LobbyBroadcastView = 113, CombatEffectChangeTipView = 114, LimitPackView = 115,
  LimitPackPopView = 116, LoopPackView = 117, QQHallPrivilegeView = 118, QQBigShotView = 119, QQBigShotTipView = 120,
  FirstPop = 121, WalfareCenterMainView = 122, WalfareCenterTTMainView = 123, WalfareCenterQQMiniMainView = 124,
  WalfareShare = 125, WalfareKSDesktop = 126, FriendMainView = 127, ReceiveStrengthView = 128,
  FriendRequestView = 129, MentoringMainView = 130, MentoringInstructionView = 131, MentoringRequestView = 132,
  MentoringGroupView = 133, TaskMainView = 134, MainLineTaskView = 135, ShortPointMainView = 136,
  ShortPointInstructionView = 137, ShortPointSummaryView = 138, ShortPointFinishView = 139,
  ShortPointCompeteView = 140, ShortPointTipsView = 141, ShortPointGeneralView = 142, ChatMainView = 143,
  ChatSettingView = 144, ChatBubbleView = 145, ChatReportView = 146, ChatSendItemView = 147,
  SendItemChipDetailView = 148, SendItemGunDetailView = 149, SendItemRoleDetailView = 150, TimePeddlerMainView = 151,
  SelectRegionView = 152, SeasonRankInfoView = 153, LobbyGMView = 154, UILoadingView = 155, UICommonLoadingView = 156,
  BattleToLobbyLoadingView = 157, MainGuildView = 158, CreateGuildView = 159, ManageGuildView = 160,
  GuildTaskView = 161, GuildLobbyView = 162, GuildDonateView = 163, GuildShopView = 164, GuildMemberOPTipView = 165,
  GuildLevelDetailView = 166, GuildWelfareView = 167, GuildBossView = 168, GuildBossTaskView = 169,
  GuildBossDamageRankView = 170, RechargeGiftView = 171, CumulateRechargeView = 172, NoviceSevenActivityView = 173,
  NoviceSevenSignView = 174, NoviceSevenSprintView = 175, ComebackActivityView = 176, InviteCodeActivityView = 177,
  CommonChangeTextView = 178, MazeActivityView = 179, MazeRankRewardView = 180, MercenaryLockView = 181,
  MercenaryUpgradeView = 182, CommonUpgradeTipView = 183, ReprotGameView = 184, DragonBoatShopView = 185,
  ActiveSkillEquipView = 186, ActiveSkillUnLockView = 187, ActiveSkillGetView = 188, ActiveSkillUpLevView = 189,
  ActiveSkillUpSuccessfulView = 190, LobbyIconContainView = 191, PlayerInfoAndSettingView = 192, FeaturePreview = 193,
  AirdropCloseView = 194, AirdropSupplyView = 195, ArmorEnhanceView = 196, ArmorResolveView = 197,
  ArmorCompareView = 198, ArmorSingleResolveView = 199, ArmorWashingView = 200, FishingMainView = 201,
  FishingRankView = 202, FishingShopView = 203, FishingExchangeView = 204, FishingRewardView = 205,
  FishingFailRewardView = 206, FishinShopNumSelectView = 207, CommonSourceView = 208, RecruitView = 209,
  GuideView = 210, GuideMaskView = 211, GuideDialogueView = 212, EarlyEnergyReply = 213,
  HomeBaseCanBuildListPop = 214, HomeBaseHandlePop = 215, HomeBaseUpgradePop = 216, HomeBaseFixPop = 217,
  HomeBaseSpeedUpPop = 218, ZombiesBrracksMainView = 219, ZombiesCategorizeView = 220, ZombiesDetailView = 221,
  DeployMainView = 222, DeployWaveUpgradeView = 223, ZombieProductionFacilityView = 224, MyDefendDeployView = 225,
  PlunderMainView = 226, PlunderEnemyDetailView = 227, TalentTreeMainView = 228, TalentTreeUpgradePop = 229,
  TalentTreeAddPropertyPop = 230, SkillPreparationMainView = 231, SkillPreparationCardQuickSelectView = 232,
  MainBuildingView = 233, BattleTrophiesBoxRewardView = 234, BattleTrophiesQuickSummaryView = 235,
  PlunderSearchView = 236, PlunderDefendRecordView = 237, HandleQueueLimitPopView = 238,
  HomeBaseUseRejecBattlePropPop = 239, SLGTaskView = 240, PlunderSkillSettingConfigView = 241,
  SkillEffectPreview = 242, PlunderSkillBaseConfigView = 243, PlunderSkillCardConfigView = 244,
  RecruitProbabilityView = 245, CommonItemSelectView = 246, GiftBagSelectActivityView = 247, GiftItemSelectView = 248,
  GunDrawView = 249, ArenaMainView = 250, ArenaRewardView = 251, ArenaShopView = 252, ArenaBattlePassView = 253,
  ArenaRecordView = 254, ArenaLoadingView = 255, BattlePassPanel = 256, ActivityPassCheckBuyPreviewView = 257,
  WorldBossMainView = 258, WorldBossShopView = 259, WorldBossTaskView = 260, WorldBossBattlePassView = 261,
  WorldBossRewardView = 262, LeaderBoardWorldBossView = 263, BackpackSynMainView = 264,
  BackpackSynItemHandbookView = 265, BackpackSynTaskView = 266, BackpackShopView = 267,
  BackpackSynHandBookSingleInfo = 268, BackpackRankView = 269, BackpackBattlePassView = 270,
  BackpackSynRewardTipView = 271, GoldRushMainView = 272, GoldRushLevelPreView = 273, CollectTrialLevelPreView = 274,
  CollectConditionDesTipView = 275, TTFEMainView = 276, CommonChangeSureView = 277, TurtleMatchGameMainView = 278,
  TurtleLuckyColorSelectView = 279, TurtleMatchGameEndPopView = 280, TurtleMatchGameRevivePopView = 281,
  SmashGoldEggsMainView = 282, SmashGoldEggsTaskView = 283, SmashGoldEggsRankView = 284, SmashGoldEggsShopView = 285,
  SmashGoldBattlePassView = 286, SmashGoldRankRewardView = 287, ActivityTaskView = 288, TurTleMatchShopView = 289,
  TurTleMatchRankView = 290, TurTleMatchRankRewardView = 291, QuestionnaireMainView = 292, QuestionnaireView = 293,
  GoldRushShopView = 294, SkipBattleView = 295, GuildWarMainView = 296, GuildWarDefendView = 297,
  GuildPVPShopView = 298, GuildWarLevelInfoView = 299, GuildWarChallengeView = 300, GuildPVPRankView = 301,
  GuildPVPDonateView = 302, GuildPVPCardBuyView = 303, GuildPVPRecordView = 304, SkillInfoView = 305,
  CollectionView = 306, CollectionUnlockView = 307, CollectionSinglePreView = 308, CollectionSingleSuitView = 309,
  CollectionNewGetView = 310, CollectBattlePassView = 311, CollectionShopView = 312, CollectionSpecialOfferView = 313,
  ArtifactMainView = 314, ArtifactConditionTipView = 315, ArtifactUnlockView = 316, ArtifactDetailView = 317,
  RuinsMainView = 318, RuinsLevelInfoView = 319, RuinsCardBuyView = 320, RuinsLimitePackView = 321,
  RuinsBattlePassView = 322, RuinsDailyPackView = 323, RuinsRewardView = 324, RuinsRankView = 325,
  FireworksView = 326, FireworksRankView = 327, FireworksBattlePassView = 328, FireworksTaskView = 329,
  FireworksShopView = 330, FireworksChangeShopView = 331, LuckyNewYearMainView = 332, NewYearLuckyListView = 333,
  LuckyNewYearSignView = 334, GunWeaponaryView = 335, NewGunDetailView = 336, GunComposeView = 337,
  GunComposeSuccessView = 338, GunLevelUpView = 339, GunResetView = 340, GiftPackItemSelectView = 341,
  BuySureView = 342, OpenShopWeaponBoxView = 343, LimitPackLevelShopPopView = 344, GunLimitBoxPopView = 345,
  SeasonBattlePassView = 346, SeasonBattlePassNoticeView = 347, FundBattlePassView = 348,
  MonopolyActivityMainView = 349, MonopolyScoreView = 350, MonopolyShopView = 351, MonopolyExchangeView = 352,
  MonopolyLuckyTurnTableView = 353, MonopolyScoreTurnTableView = 354, MonopolyScoreRankView = 355,
  MonopolyRankRewardView = 356, DailyRechargeActView = 357, SummerActivityMainView = 358,
  SummerTurnTableSelectView = 359, SummerShopView = 360, SummerExchangeView = 361, SummerFundBattlePassView = 362,
  SummerScoreRankView = 363, SummerRankRewardView = 364);

/// Every panel: a view that another view opens inside itself.
WK_ENUM(PanelModel,
  None = 0, MainBattlePanel = 1, MainShopPanel = 2, MainNewShopPanel = 3, MainEquipPanel = 4, MainTitlePanel = 5,
  MainGuildPanel = 6, JoinGuildPanel = 7, GuildMainPanel = 8, ChipPanel = 9, GunPanel = 10, RolePanel = 11,
  MercenaryPanel = 12, BackpackPanel = 13, ArmorPanel = 14, MainCastlePanel = 15, MainChallengePanel = 16,
  SkillPanel = 17, WorkShopPanel = 18, MonsterHandbookPanel = 19, FortPanel = 20, CommonRewardPanel = 21,
  StoryClickHelpGamePanel = 22, OuterDragLittleGamePanel = 23, PassCheckPanel = 24, LoginPassCheckPanel = 25,
  PassLevelPassCheckPanel = 26, PlayerLevelPassCheckPanel = 27, BattleMsgPanel = 28, BattleTitlePanel = 29,
  BattleSkillOptionsPanel = 30, BattleChallengeSkillOptionsPanel = 31, BattleGuildBossSkillOptionsPanel = 32,
  BattleCastSkillPanel = 33, BattleMenuPanel = 34, BattleSummaryPanel = 35, BattleBossSkillOptionPanel = 36,
  BattleSkillCombinePanel = 37, BattleChallengeLevelInfoPanel = 38, BattleHandBookPanel = 39,
  ActiveSkillSelectPanel = 40, BattleArenaPanel = 41, BattleBagSelectSkillPanel = 42, BattleStarProgressPanel = 43,
  BattleGuildPvpScorePanel = 44, BattleGuildPvpAttrBuffPanel = 45, BattleGuildPvpAttrAnimPanel = 46,
  PlayerInfoPanel = 47, SettingPanel = 48, BattleNormalRoundNewBiePanel = 49, FishingScoreRewardPanel = 50,
  FishingSwitchRodPanel = 51, DeployBuildingPanel = 52, DeployDetailPanel = 53, SkillPreparationProducePanel = 54,
  SkillPreparationInventoryPanel = 55, SkillPreparationBuildingPanel = 56, ZombieProductBuildingPanel = 57,
  ZombieProductTrainningPanel = 58, BattleSLGOverPlaybackPanel = 59, TTFEMainGamePanel = 60,
  TurtleMatchGamePanel = 61, TurtleMatchScoreRewardPanel = 62, BattleBackpackSynSkillPanel = 63,
  BackpackSynPlayMainPanel = 64, CommonChangeSureView = 65, CollectionMainPanel = 66, CollectionPanel = 67,
  CollectTreasurePanel = 68, CollectionSuitPanel = 69, CollectIllustrationPanel = 70, GunIllustrationPanel = 71,
  GunCollectionPanel = 72, MonopolyPlayPanel = 73, SummerTurnTablePanel = 74);

// clang-format on

/// The layers that windows are drawn on, from bottom to top.
WK_ENUM(WindowSortingLayer, Bottom, Content, Title, Popup, Info, Guide, Tip, Sys, Top);

/// Showing a window closes the other windows of its group.
enum class WindowGroup { None = -1, Content, Pop, Info, Area, Guide, Top, Cover, Sys, GM, Tip, Castle };

/// A label for a panel's owner to read; opening a panel never affects another.
enum class PanelGroup { One = 1, Two, Three };

/// How a view's "Win" node enters and leaves. Only `Scale` is animated.
enum class UIBaseAnim { None, Scale, Fade, Move };

/// The flags of a registered view.
struct UIBaseInfo {
    /// Every open makes a new window; without it, a second open re-initialises the first.
    bool IsMul = false;
    // Starts off, independently of `IsMul`, so a view that sets neither flag gets false for both.
    // The struct is an aggregate, which makes the order of its members part of its use: designated
    // initialisers must follow it, so `{.IsReuse = true, .anim = UIBaseAnim::Scale}` compiles and
    // leaves `IsMul` false, while naming `anim` first is rejected. Positional initialisers are
    // less forgiving: `{true, false}` sets `IsMul`, and swapping these two bools in the
    // declaration would still compile but silently exchange their meaning.
    bool IsReuse = false;
    // A view that names no animation gets `None`, which is also the enum's zero value, so a
    // value-initialised `UIBaseAnim` agrees with this default. Being last, it can be left out of a
    // positional initialiser: `{true}` gives `IsMul` true, `IsReuse` false and `None` here. As a
    // scoped enum it takes no plain number or bool, so an initialiser with its arguments shifted
    // by one, such as `{false, false, true}`, fails to compile.
    UIBaseAnim anim = UIBaseAnim::None;
};

}  // namespace wk

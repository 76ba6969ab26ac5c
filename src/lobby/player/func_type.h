#pragma once

#include "engine/base/enum.h"

namespace wk {

/// The keys of the `Function` table. The server may also name ids that are not here.
WK_ENUM(EFuncType, None = 0, Battle = 101, Shop = 102, Equip = 103, Castle = 104, Challenge = 105, Guild = 106,
        Setting = 101001, Mail = 101002, PassCheck = 101003, FirstPurchase = 101004, SavingPot = 101005,
        Activity = 101006, TimeActivity = 101007, Ranking = 101008, PassGift = 101009, FirstPurchaseSign = 101010,
        LimitPack = 101011, LuckyTurntable = 101012, SpecialDiscounts = 101013, CumulateRecharge = 101014,
        LuckyTurntable2 = 101015, Friends = 101016, LuckyTurntable3 = 101017, CumulateConsume = 101018,
        LimitPack4 = 101019, TimePeddler = 101020, DragonBoatShop = 101021, Chat = 101022, GlobalChat = 101023,
        PrivateChat = 101024, Preview = 101025, InviteCodeActivity = 101026, Mentoring = 101027, Fishing = 101028,
        LoongTurntable = 101029, PublicSysNotic = 101030, WeaponTurntable = 101031, HeroTurntable = 101032,
        SmashingGoldenEggs = 101033, TurtleTouch = 101034, LuckyTurntableNow = 101035, ActivityTurntable = 101036,
        Fireworks = 101037, LuckyNewYear = 101038, NianBeastArrive = 101039, CompetitionSeasonBattlePass = 101040,
        AutoPatrol = 101041, QuicklySweep = 101042, Fund = 101043, btnSevenSignIn = 101101, Rescue = 101102,
        NoviceAction = 101103, SideBar = 101104, Task = 101105, GameCircle = 101106, FirstPop = 101107,
        EndlessGift = 101108, EndlessGift2 = 101109, EndlessGift3 = 101110, PassCheckPower = 101111,
        PassCheckLogIn = 101112, PassCheckPassLv = 101113, PassCheckPlayerLv = 101114, WalfareCenter = 101115,
        WalfareCenterTT = 101116, NoviceSignIn = 101117, SevenDaysRush = 101118, ShortSeason = 101119,
        RescueInLeft = 101120, DamageTypeSeason = 101121, WalfareCenterQQMini = 101122, Questionnaire = 101123,
        Collection = 101124, CollectBattlePass = 101125, CollectionPass = 101125, Artifact = 101126,
        AdvBattlePass = 101127, ChallengeBattlePass = 101128, LimitPack2 = 101201, LimitPack3 = 101202,
        MonthCard = 101203, MazeActivity = 101208, DoomTurntable = 101209, ReportGame = 101210, DoomTreasure = 101211,
        DoomTreasure2 = 101212, BlackMarket = 101213, EndDayChallenge = 101214, ComebackActivity = 101215,
        SelfSelectEvent = 101216, Arena = 101217, QQHallPrivileg = 101218, WeChatCustomerService = 101219,
        SlgPlunder = 101220, WorldBoss = 101221, QQBigShot = 101222, BackpackSyn = 101223, GoldRush = 101224,
        HeroTrial = 101225, WeaponTrial = 101226, CollectionTrial = 101227, RuinsTrial = 101228, Monopoly = 101401,
        Summer = 101501, DailyRecharge_51 = 101601, Chip = 103001, Gun = 103002, Armor = 103003, Role = 103004,
        Mercenary = 103005, Material = 103006, Armory = 104001, Making = 104002, MonsterMap = 104003, Fortress = 104004,
        FortressSkin = 104006, Guard = 104007, BattleSkill = 104008, ShareGift1 = 111124, StackLogToServer = 999999)

}  // namespace wk

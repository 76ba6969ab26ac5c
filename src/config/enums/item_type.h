#pragma once

#include "engine/base/enum.h"

namespace wk {

/// The items that the code knows by id.
WK_ENUM(EItemType, None = 0, Coin = 10101001, Diamond = 10101002, FireCoin = 10101003, TTPayDiamond = 10101004,
        PlayerExp = 10201001, Power = 10201002, SecrectPaper = 10201003, RuneStone = 10201004, RefreshStone = 10201005,
        InheritBook = 10201006, ArenaTicket = 10201027, Oil = 10201028, Ore = 10201030, WorldBossTicket = 10201032,
        CollectCoin = 10201046, GoldRushTicket = 10201050, HeroTrailTicket = 10201051, WeaponTrailTicket = 10201052,
        BackpackRefreshTicket = 10201034, SlgEnergy = 10201053, GuildPVPCoin = 10201054,
        CollectionTrailTicket = 10201055, ArtifactUpLevCoin = 10201056, ArtifactUpStarCoin = 10201057,
        Compass = 10201058, WeeklyTaskScore = 10301002, UserSeasonBattlePassIntegral = 10301013,
        DailyTaskScore = 10301013, DragonBoatZongzi = 10600001, FishingLure = 10600002, FishingScore = 10600003,
        FishingGetBossCertify = 10600004, ComebackCoin = 10600005, Hammer = 10600007, FishingLine = 10600018,
        MonopolyDice = 10600019, MonopolyJetton = 10600020, TurtleMatchOrder = 10700021, TurtleMatchScore = 10700022,
        MonopolyScore = 10700005, SummerScore = 10700006, SummerShiningPearl = 10700007, SummerShiningConch = 10700008,
        MonthCardLv1 = 20101001, SMonthCardLv1 = 20101002, MonthCardLv2 = 20101011, SMonthCardLv2 = 20101012,
        MonthCardLv3 = 20101013, SMonthCardLv3 = 20101023, ResourceMonthCard = 20101051, PrivilegeMonthCard = 20101052,
        LifelongCard = 20101053, VideoMonthCard = 20101054, RuinsPrivilegeCard = 20101055, NoADMonthCard = 20101056,
        GoldRushMonthCard = 20101057)

}  // namespace wk

#include "battle/actors/player_mgr.h"

#include "battle/actors/hero.h"
#include "battle/actors/mercenary.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "core/ports.h"

namespace wk {
namespace {

/// The player whose set-up is waiting for an asset; no list has it yet.
std::shared_ptr<Player> loadingPlayer;

Task<> SetUp(std::shared_ptr<Player> player, CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) {
    if (!data) throw Error("a player without a combat record");
    const int generation = BattleRound::generation();
    loadingPlayer = player;
    // No `initPos` goes along: no player reads one, each places itself on its map.
    co_await player->OnInit(std::move(data), std::move(saveData));
    BattleRound::ThrowIfLeft(generation);
    loadingPlayer = nullptr;
}

Task<> AddHero(CharacterDataPtr data, PlayerType type, std::shared_ptr<const BattleSaveData> saveData = nullptr) {
    const auto hero = std::make_shared<Hero>();
    hero->playerType = type;
    // In every mode, a replay's too, the local hero is the main player from its making, while its set-up runs.
    if (type == PlayerType::LocalHero) PlayerMgr::mainPlayer = hero;
    co_await SetUp(hero, std::move(data), std::move(saveData));
    PlayerMgr::heroList.push_back(hero);
}

/// A player who fails does not stop the others.
template <class Players>
void ForEach(const Players& players, void (Player::*step)()) {
    for (size_t i = 0; i < players.size(); ++i) {
        const std::shared_ptr<Player> player = players[i];
        Guarded([&] { (*player.*step)(); });
    }
}

}  // namespace

void PlayerMgr::OnInit() {
    if (BattleMain::curBattleMode == BattleMode::TeamElite) CoopChannel::Open();
}

Task<> PlayerMgr::SpawnHero(std::shared_ptr<const BattleSaveData> saveData) {
    const BattleMode mode = BattleMain::curBattleMode;
    if (mode == BattleMode::TeamElite || BattleMain::IsMultiMapMode()) {
        const auto records = BattleCharacterDataMgr::playerDict;
        for (const auto& [uid, data] : records) {
            co_await AddHero(data, uid == ports::Uid() ? PlayerType::LocalHero : PlayerType::RemotePlayer);
        }
    } else if (mode == BattleMode::SLGPVPPlayBack) {
        co_await AddHero(BattleCharacterDataMgr::GetBattleCharacterData(BattleLaunchState::slgPlayBackUid),
                         PlayerType::LocalHero);
    } else {
        co_await AddHero(BattleCharacterDataMgr::hero(), PlayerType::LocalHero, saveData);
    }
}

Task<> PlayerMgr::SpawnMercenary() {
    const auto owners = BattleCharacterDataMgr::mercenaryDict;
    for (const auto& [uid, records] : owners) {
        for (int slot = 0; slot < std::ssize(records); ++slot) {
            const auto mercenary = std::make_shared<Mercenary>();
            mercenary->playerType = PlayerType::Mercenary;
            mercenary->posIndex = slot;
            co_await SetUp(mercenary, records[slot], nullptr);
            mercenaryList.push_back(mercenary);
        }
    }
}

void PlayerMgr::OnUpdate() {
    ForEach(heroList, &Player::OnUpdate);
    ForEach(mercenaryList, &Player::OnUpdate);
    CoopChannel::OnUpdate();
}

void PlayerMgr::OnLateUpdate() { ForEach(heroList, &Player::OnLateUpdate); }

void PlayerMgr::OnDestroy() {
    // The channel closes before the players end, so that nothing their ends do is sent to the team-mate.
    CoopChannel::Close();
    DespawnPlayers();
}

void PlayerMgr::DespawnPlayers() {
    if (const auto player = std::exchange(loadingPlayer, nullptr)) Guarded([&] { player->OnDestroy(); });
    ForEach(heroList, &Player::OnDestroy);
    ForEach(mercenaryList, &Player::OnDestroy);
    mercenaryList.clear();
    heroList.clear();
    mainPlayer = nullptr;
}

Hero* PlayerMgr::GetPlayer(const std::string& uid) {
    for (const auto& hero : heroList) {
        if (hero->GetPlayerUid() == uid) return hero.get();
    }
    return nullptr;
}

Hero* PlayerMgr::OtherHero() {
    for (const auto& hero : heroList) {
        if (hero != mainPlayer) return hero.get();
    }
    return nullptr;
}

const std::string& PlayerMgr::MainUid() {
    static const std::string kNobody;
    return mainPlayer ? mainPlayer->GetPlayerUid() : kNobody;
}

}  // namespace wk

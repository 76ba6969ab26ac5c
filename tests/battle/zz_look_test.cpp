/*
 * Produces screenshots and printed figures for a person to judge, and holds no expectations of its
 * own. Each test returns at once unless its environment variable is set, so a normal run passes
 * through them. The skill tests rebuild their crowd from a fixed seed for every entry, which keeps
 * the entries comparable.
 */
#include "tests/battle/skill_fixture.h"
namespace wk {
namespace {
TEST_F(SkillTest, ZLook) {
    const char* env = getenv("LOOK");
    if (!env) return;
    std::istringstream in(env);
    std::string line;
    int n = 0;
    // Entries are separated by semicolons, each an id, the seconds to wait before the picture, and
    // then any number of upgrade ids.
    while (std::getline(in, line, ';')) {
        std::istringstream w(line);
        int id;
        float t;
        w >> id >> t;
        std::vector<int> ups;
        for (int u; w >> u;) ups.push_back(u);
        Skills().ClearAllNowSkills();
        // The exchange empties crowd before the old monsters are despawned, so the new ones start
        // from an empty list.
        for (auto& m : std::exchange(crowd, {}))
            if (!m->IsGone()) MonsterMgr::DespawnMonster(*m, false);
        Random r(5);
        for (int i = 0; i < 26; ++i) {
            // Every third monster, starting with the first, is a 1002: 9 of the 26.
            crowd.push_back(LevelMgr::SpawnExtraMonster(i % 3 ? 1001 : 1002,
                                                        {r.Range(-4.5f, 4.5f), r.Range(4.f, 9.f), 0}, ports::Uid()));
        }
        driver.Advance(2.1f);
        // Raised after the crowd has had time to settle, so that it outlasts the skill until the
        // picture.
        for (auto& m : crowd) m->hp = m->maxHp = 100000;
        // Ids above 200 are learned and cast by hand below; the others go to the main player and
        // get no explicit cast.
        SkillBase& s = id > 200 ? Learn((SkillID)id) : *PlayerMgr::mainPlayer->AddSKill((SkillID)id, true, false);
        for (int u : ups) s.AddBuffSkill(u);
        if (id > 200) s.CastSkill();
        driver.Advance(t);
        driver.Screenshot(fmt::format("/tmp/sk/s{:02}.png", n++));
    }
}
TEST_F(BattleTest, ZBalance) {
    const char* env = getenv("BAL");
    if (!env) return;
    PickAutomatically();
    std::istringstream in(env);
    // BAL holds level numbers separated by white space; each is played to its end, with 400 as the
    // limit of the wait.
    for (int level; in >> level;) {
        Record().curLevel = 8;
        Start(BattleMode::Normal, level);
        driver.WaitUntil("end", [&] { return outcome.has_value(); }, 400);
        std::string s;
        // Damage per second since the unlock, with the divisor kept at 1 or more so that a very
        // small unlockTime can't inflate or break the figure.
        for (auto& k : Skills().skillList)
            s += fmt::format(" {}+{}:{:.0f}", ToInt(k->skillID), k->skillData->enhanceNum,
                             k->skillData->totalDmge / std::max(1.f, k->skillData->unlockTime));
        fmt::print("L{} win={} t={:.0f} wall={}/{}{}\n", level, outcome->isWin, BattleRound::curRoundTime(),
                   Wall().wallHp, Wall().maxWallHp, s);
        Leave();
    }
}
TEST_F(SkillTest, ZDps) {
    if (!getenv("DPS")) return;
    for (auto& row : BattleSkillCfg::SkillBaseCfgs) {
        Skills().ClearAllNowSkills();
        for (auto& m : std::exchange(crowd, {}))
            if (!m->IsGone()) MonsterMgr::DespawnMonster(*m, false);
        Random r(5);
        for (int i = 0; i < 16; ++i)
            crowd.push_back(
                LevelMgr::SpawnExtraMonster(kSturdy, {r.Range(-4.5f, 4.5f), r.Range(-3.f, 8.f), 0}, ports::Uid()));
        driver.Advance(0.2f);
        SkillBase& s = *PlayerMgr::mainPlayer->AddSKill((SkillID)row.ID, true, false);
        driver.Advance(40);
        // The average over the 40 seconds just advanced, including any wait before the first hit.
        fmt::print("DPS {} {:.0f}\n", row.ID, s.skillData->totalDmge / 40);
    }
}
}  // namespace
}  // namespace wk

#pragma once

namespace wk {

/// The battle's benchmarks log a client in the first time one runs; it stays for the others until it is stopped.
void RegisterBattleBenchmarks();
void StopBattleClient();

}  // namespace wk

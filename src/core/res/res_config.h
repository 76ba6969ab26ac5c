#pragma once

#include <filesystem>

#include "engine/io/files.h"

namespace wk::ResConfig {

inline constexpr char RoundSaveFileName[] = "BattleRoundSaveV26.json";

inline std::filesystem::path BattleRoundSavePath() { return Files::DataDir() / RoundSaveFileName; }

}  // namespace wk::ResConfig

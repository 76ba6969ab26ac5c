#pragma once

#include <filesystem>
#include <string>

#include "engine/io/files.h"

namespace wk::ResConfig {

/// The base path of downloadable resources in use, set by the version check.
inline std::string CDN_RESPATH;

inline constexpr char RoundSaveFileName[] = "BattleRoundSaveV26.json";

inline std::filesystem::path BattleRoundSavePath() { return Files::DataDir() / RoundSaveFileName; }

}  // namespace wk::ResConfig

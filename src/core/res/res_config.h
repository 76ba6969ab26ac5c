#pragma once

#include <filesystem>
#include <string>

#include "engine/io/files.h"

namespace wk::ResConfig {

// Assets are files found by their address, with no bundles and no downloaded updates, so there are no bundle and
// update paths: no `AB_SUB_PATH`, `AB_SUB_CHUNK_PATH`, `ASSET_INFO_MANIFEST_PATH`, `MICROAPP_ASSET_INFO_MANIFEST_PATH`,
// `BUNDLES_STREAMING_PATH`, `EDITOR_RES_PATH`, `PACK_PATH`, `RES_STREAMING_PATH`, `RES_UPDATE_PATH`, `RES_LIST_PATH`,
// `VERSION_PATH`, `RES_UPDATE_TEMP_PATH`, `TEMP_RES_CHUNK_PATH`, `TEMP_RES_LIST_PATH`, `INAPP_RES_LIST_PATH`,
// `MICROAPP_PATH` nor `CDN_RES_FOLDER`.

/// The base path of downloadable resources in use, set by the version check.
inline std::string CDN_RESPATH;

inline constexpr char RoundSaveFileName[] = "BattleRoundSaveV26.json";

inline std::filesystem::path BattleRoundSavePath() { return Files::DataDir() / RoundSaveFileName; }

}  // namespace wk::ResConfig

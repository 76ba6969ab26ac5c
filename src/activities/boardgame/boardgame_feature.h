#pragma once

namespace wk {

/// The maze dice and the board game: their managers, windows and lobby entries.
void RegisterBoardGameFeature();

}  // namespace wk

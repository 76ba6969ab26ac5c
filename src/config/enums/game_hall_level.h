#pragma once

namespace wk {

/// The game hall's membership levels; the values are the server's, not in level order.
enum class QQBigShotLevelType { None = 0, Shot1 = 3, Shot2 = 4, Shot3 = 1, Shot4 = 2 };

}  // namespace wk

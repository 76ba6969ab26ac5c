#pragma once

namespace wk::standin {

class World;

/// Fills a new database with made-up players of all strengths, always the same ones. Does nothing the second time.
void SeedPlayers(World& world);

}  // namespace wk::standin

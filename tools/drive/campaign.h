#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/drive/driver.h"

namespace wk::drive {

/// How a campaign plays.
struct CampaignPlay {
    int levels = 3;
    /// After a loss, the level is tried again as the account stands, to measure a player who grows nothing.
    bool growNothing = false;
};

/// Throws a Failure that names `option` when the game has fewer levels than `levels`: past its last the campaign would
/// play the last again, and count each replay as a level won.
void RequireCampaignLevels(std::string_view option, int levels);

/// Plays a new account through the story, the guide and the battles by taps alone, with a line for each battle, until
/// it has won so many levels. A lost level is played again after claiming and growing, as long as that changed
/// something, at most three times.
class Campaign {
public:
    Campaign(Driver& driver, CampaignPlay play);
    ~Campaign();
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;

    /// Logs in and plays until the levels are won or the campaign cannot go on. A failure throws, and what was played
    /// before it still counts.
    void Play();
    bool WonAll() const { return won_ == play_.levels; }
    /// "campaign: 3 of 3 won, 0 errors, 1 retries, checksum ...", naming the level it stopped at short of its levels.
    /// The checksum covers every monster's death, every result and every growth, which the same seed repeats.
    std::string Summary(int errors) const;

private:
    class Course;

    bool WinNextLevel();

    Driver& driver_;
    CampaignPlay play_;
    std::shared_ptr<Course> course_;
    int won_ = 0;
    int retries_ = 0;
};

}  // namespace wk::drive

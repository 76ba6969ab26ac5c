/*
 * Runs jobs that abort, throw, exit, return or hang, and checks that each yields its own list of
 * faults in the order of the jobs, whatever became of its neighbours.
 */
#include "tools/drive/isolated.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace wk::drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(IsolatedTest, OneBadJobDoesNotSpoilTheOthers) {
    const std::vector<std::function<Faults()>> jobs = {
        []() -> Faults { std::abort(); },  []() -> Faults { throw Failure("thrown"); },
        []() -> Faults { std::_Exit(3); }, []() -> Faults { return {"two\nlines", "another"}; },
        []() -> Faults { return {}; },
    };
    EXPECT_THAT(RunIsolated(jobs, 2, std::chrono::minutes(5)),
                ElementsAre(ElementsAre(HasSubstr("crashed")), ElementsAre("thrown"),
                            ElementsAre(HasSubstr("status 3")), ElementsAre("two\nlines", "another"), IsEmpty()));
}

TEST(IsolatedTest, AJobThatHangsIsEnded) {
    // A signal handler's return would wake pause, so the loop waits again; the job cannot finish
    // by itself.
    const auto hang = []() -> Faults {
        while (true) pause();
    };
    EXPECT_THAT(RunIsolated({hang}, 1, std::chrono::seconds(1)), ElementsAre(ElementsAre("did not finish in time")));
}

}  // namespace
}  // namespace wk::drive

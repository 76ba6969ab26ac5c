/*
 * Loads and checks the shipped templates after the features are registered, and expects no error
 * in the log.
 */
#include <gtest/gtest.h>

#include "app/features.h"
#include "engine/template/expander.h"
#include "engine/template/template.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

TEST(Templates, AllThatShipAreSound) {
    LogCapture log;
    RegisterFeatures();
    for (const std::string& path : ListTemplateFiles("")) {
        // The file's last node decides: a kit or a theme is read but not loaded as a template.
        const std::string tag = ReadTemplateFile(path)->back().tag;
        if (tag != "Kit" && tag != "Theme") EXPECT_NO_THROW(Template::Load(path)->Check());
    }
    EXPECT_EQ(log.errors, std::vector<std::string>());
}

}  // namespace
}  // namespace wk

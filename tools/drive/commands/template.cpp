/*
 * Renders one interface template off screen and saves it as a PNG, with no driver or client behind
 * it. The template is put under a bare canvas, the nodes asked for are switched on, its lists get
 * sample rows, and a single engine step runs before the picture is taken.
 */
#include "engine/template/template.h"

#include <CLI/CLI.hpp>

#include "engine/engine.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/ui/recycling_list.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

constexpr int kSampleRows = 30;

struct TemplateOptions {
    std::string address;
    std::string picture;
    std::vector<std::string> shown;
};

int DrawTemplate(const TemplateOptions& options, int pictureHeight) {
    // Declared first, so that it outlives the nodes' reference and is still there for the
    // screenshot.
    const Window window({.height = pictureHeight, .offscreen = true});
    const Ref<Node> root = Template::Load(options.address)->Instantiate(Template::Parse("<Canvas/>")->Instantiate());
    for (const std::string& path : options.shown) root->Get(path)->SetActive(true);
    for (const Ref<RecyclingList>& list : root->GetComponentsInChildren<RecyclingList>()) {
        // The callback ignores the row's index: there is no data to tell the rows apart.
        list->Init(kSampleRows, [](RecyclingList& from, int) { from.NewListViewItem(); });
    }
    Engine::Step(Driver::kFrame);
    Graphics::SaveScreenshot(options.picture);
    return 0;
}

const Subcommand kTemplate("template", "Draw an interface template as it is written", [](CLI::App& command) {
    const auto options = std::make_shared<TemplateOptions>();
    command.add_option("address", options->address, "Such as Kit/Showcase")->required();
    command.add_option("picture", options->picture, "The PNG file to write")->required();
    command.add_option("--show", options->shown, "Paths of hidden nodes to switch on");
    return [options](const DriverOptions& driver) { return DrawTemplate(*options, driver.pictureHeight); };
});

}  // namespace
}  // namespace wk::drive

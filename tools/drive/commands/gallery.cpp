/*
 * Shows the chosen gallery entries as isolated jobs and boils their results down to printed
 * faults, contact sheets and an exit code. The entries are sorted once, and results are then
 * matched to them by position. A job hands back nothing but text lines, so figures travel among
 * the faults and are taken out before faults are counted.
 */
#include "tools/drive/gallery.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "tools/drive/contact_sheet.h"
#include "tools/drive/figures.h"
#include "tools/drive/isolated.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

constexpr std::chrono::seconds kEntryLimit{180};

struct GalleryOptions {
    std::filesystem::path folder;
    std::vector<std::string> names;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());

    std::filesystem::path PictureOf(const GalleryEntry& entry) const { return folder / (entry.Name() + ".png"); }
};

/// The entries that the names ask for, by name. A name that fits none goes to `missing`.
std::vector<GalleryEntry> Select(const std::vector<std::string>& names, std::vector<std::string>& missing) {
    std::vector<GalleryEntry> entries;
    std::set<std::string> unused(names.begin(), names.end());
    for (const GalleryEntry& entry : GalleryEntries::All()) {
        const auto fits = [&entry](const std::string& name) { return entry.Fits(name); };
        if (names.empty() || std::ranges::any_of(names, fits)) entries.push_back(entry);
        // Tests every name still unused, while any_of stops at the first that fits. An entry that
        // fits two names strikes off both, though it is added once.
        std::erase_if(unused, fits);
    }
    missing.insert(missing.end(), unused.begin(), unused.end());
    // Brings entries of the same name side by side, which the duplicate check in ShowGallery
    // relies on.
    std::ranges::sort(entries, {}, &GalleryEntry::Name);
    return entries;
}

int ShowGallery(const GalleryOptions& gallery, DriverOptions options) {
    std::vector<std::string> missing;
    if (gallery.names.empty()) missing = RunIsolated({ViewsWithoutEntry}, 1, kEntryLimit).front();
    const std::vector<GalleryEntry> entries = Select(gallery.names, missing);

    std::filesystem::create_directories(gallery.folder);
    const std::filesystem::path dataDir = options.dataDir;
    std::vector<std::function<Faults()>> jobs;
    for (const GalleryEntry& entry : entries) {
        // Otherwise a picture from an earlier run could pass for this one's when the entry fails
        // to save its own.
        std::filesystem::remove(gallery.PictureOf(entry));
        if (!dataDir.empty()) options.dataDir = dataDir / entry.Name();
        // The copy of the options fixes this entry's data folder, but the entry is held by
        // reference, so the list must not change until RunIsolated returns.
        jobs.push_back([&gallery, &entry, options] { return ShowEntry(entry, options, gallery.PictureOf(entry)); });
    }
    std::vector<Faults> results = RunIsolated(jobs, gallery.jobs, kEntryLimit);

    std::map<std::string, std::vector<Figure>> figures;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The predicate also collects: a line that decodes is stored under its entry's name and
        // dropped, and what remains are faults.
        std::erase_if(results[i], [&](const std::string& line) {
            Figure figure;
            return DecodeFigure(line, figure) && (figures[entries[i].Name()].push_back(figure), true);
        });
    }
    std::set<std::string> disagreeing;
    for (const std::string& disagreement : Disagreements(figures)) {
        fmt::print("{}\n", disagreement);
        // The text before the first colon is taken as the view's name and must match an entry's
        // name to mark its thumbnail.
        disagreeing.insert(disagreement.substr(0, disagreement.find(':')));
    }

    std::vector<Thumbnail> thumbnails;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i].Name();
        if (i > 0 && name == entries[i - 1].Name()) results[i].push_back("has two entries; give one a variant");
        for (const std::string& fault : results[i]) fmt::print("{}: {}\n", name, fault);
        thumbnails.push_back({gallery.PictureOf(entries[i]), name, !results[i].empty() || disagreeing.contains(name)});
    }
    for (const std::string& name : missing) fmt::print("{}: has no gallery entry\n", name);
    SaveContactSheets(gallery.folder, thumbnails);

    // Counts views, not fault lines: one missing view and two shown ones with five faults between
    // them make 3.
    const std::size_t faulty = missing.size() + std::ranges::count(thumbnails, true, &Thumbnail::faulty);
    fmt::print("views: {} shown, {} faulty\n", entries.size(), faulty);
    return faulty == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto gallery = std::make_shared<GalleryOptions>();
    parser.add_option("DIR", gallery->folder, "Where <Name>.png and sheet-NN.png are saved")->required();
    parser.add_option("NAME", gallery->names, "Only these views; Task* is all that begin so, *Rank* all that hold it");
    parser.add_option("-j,--jobs", gallery->jobs, "Views shown at once")->check(CLI::PositiveNumber);
    return [gallery](const DriverOptions& options) { return ShowGallery(*gallery, options); };
}

const Subcommand kGallery("gallery", "Show every window and panel, save its picture and report its faults", Declare);

}  // namespace
}  // namespace wk::drive

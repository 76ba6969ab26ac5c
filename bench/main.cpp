#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "bench/battle_bench.h"

namespace {

/// Gives several passes over the benchmarks to one reporter as a single report: the machine is described once, and
/// the report is closed at the end.
class OneReport : public benchmark::BenchmarkReporter {
public:
    explicit OneReport(benchmark::BenchmarkReporter& to) : to_(to) {}

    bool ReportContext(const Context& context) override {
        if (std::exchange(described_, true)) return true;
        std::ostringstream description;
        to_.SetErrorStream(&description);
        const bool ok = to_.ReportContext(context);
        to_.SetErrorStream(&std::cerr);
        std::cerr << WithoutBuildWarning(description.str());
        return ok;
    }
    void ReportRuns(const std::vector<Run>& runs) override { to_.ReportRuns(runs); }
    void Close() {
        if (described_) to_.Finalize();
    }

private:
    // Debian builds the library without NDEBUG, and it warns of that on every run. What it times is our code,
    // built optimised, and its own part in a measured loop (the loop's test) is inlined from its header into that code.
    static std::string WithoutBuildWarning(const std::string& text) {
        constexpr std::string_view kWarning = "***WARNING*** Library was built as DEBUG";
        std::istringstream lines(text);
        std::string kept, line;
        while (std::getline(lines, line)) {
            if (!line.starts_with(kWarning)) kept += line + '\n';
        }
        return kept;
    }

    benchmark::BenchmarkReporter& to_;
    bool described_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    OneReport report(*benchmark::CreateDefaultDisplayReporter());
    // A filter that matches nothing in one pass is an error only if it matches nothing in either.
    std::ostringstream unmatched;
    report.SetErrorStream(&unmatched);

    std::size_t ran = benchmark::RunSpecifiedBenchmarks(&report);
    // The battle's benchmarks start the whole client, so they come last, in a pass of their own, and the client stops
    // after them: it never runs in the frames of another benchmark.
    benchmark::ClearRegisteredBenchmarks();
    wk::RegisterBattleBenchmarks();
    unmatched.str("");
    ran += benchmark::RunSpecifiedBenchmarks(&report);
    wk::StopBattleClient();

    report.Close();
    benchmark::Shutdown();
    if (ran == 0) std::cerr << unmatched.str();
    return ran == 0 ? 1 : 0;
}

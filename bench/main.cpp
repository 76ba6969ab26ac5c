#include <benchmark/benchmark.h>

#include "bench/battle_bench.h"

int main(int argc, char** argv) {
    // Last of all: they start the whole client, which would then run in the frames of the others.
    wk::RegisterBattleBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

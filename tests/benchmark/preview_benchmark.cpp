// The size preview's cost on a whole screen, natively: the three encoders over 2,000 cells.
#include <benchmark/benchmark.h>

#include <random>

#include "console/simulated_pc.h"
#include "encoders/block_geometry.h"
#include "encoders/output_sizes.h"
#include "encoders/size_preview.h"

namespace {

// A screen of text in a few colours, as a typical DOS program shows it.
void typical_screen() {
    sim::reset();
    std::mt19937 random(7);
    uint8_t* page = sim::text_page();
    for (uint16_t cell = 0; cell < 2000; ++cell) {
        page[2 * cell] = random() % 5 ? uint8_t('a' + random() % 26) : uint8_t(' ');
        page[2 * cell + 1] = cell % 80 < 20 ? 0x1F : 0x07;
    }
    snap_block = whole_screen;
}

// The least compressible screen: no two neighbouring plane bytes alike.
void worst_screen() {
    sim::reset();
    uint8_t* page = sim::text_page();
    for (uint16_t cell = 0; cell < 2000; ++cell) page[2 * cell] = page[2 * cell + 1] = uint8_t(cell & 1);
    snap_block = whole_screen;
}

void preview(benchmark::State& state, void (*screen)()) {
    screen();
    for (auto _ : state) {
        preview_sizes();
        benchmark::DoNotOptimize(output_sizes);
    }
    state.counters["cells"] = benchmark::Counter(double(state.iterations()) * 2000, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(preview, typical_whole_screen, typical_screen);
BENCHMARK_CAPTURE(preview, least_compressible_whole_screen, worst_screen);

}  // namespace

BENCHMARK_MAIN();

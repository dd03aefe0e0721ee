/*
 * Times two pieces of the form code: looking up keys in a semicolon-separated option string, and
 * one FormResize pass over n made-up controls. The form size alternates between a grown size and
 * the design size, so every pass has a real change to lay out.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "layout/FormLayout.h"
#include "base/OptionString.h"

using namespace tutor;

// Reading the values a message box asks of its option string.
static void BM_GetTagString(benchmark::State& state)
{
    const std::string options = "expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE;ok=YES;modal=1";
    for (auto _ : state) {
        // "image" does not appear in the string, so lookups that miss are timed along with the
        // hits.
        for (const char* key : {"Top", "Left", "fontsize", "modal", "image", "expiration", "ok", "cancel"})
            benchmark::DoNotOptimize(GetTagString(options, key));
    }
}
BENCHMARK(BM_GetTagString);

// One layout pass over a screen of n controls, as a window resize triggers it.
static void BM_FormResize(benchmark::State& state)
{
    std::vector<LayoutControl> design(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < design.size(); ++i) {
        design[i].left = 100.0 * i;
        design[i].top = 50.0 * i;
        design[i].width = 1200;
        design[i].height = 400;
        design[i].fontSize = 12;
        // Tags cycle over three kinds by i % 3: move-only, font resizing off, and no tag.
        design[i].tag = i % 3 == 0 ? "moveonly=true" : (i % 3 == 1 ? "font resize=false;" : "");
    }
    // Switching between 21600x16200 and the 14400x11520 design size gives every pass a scale
    // change.
    bool grow = true;
    for (auto _ : state) {
        LayoutForm form;
        form.tag = "width=14400;height=11520";
        form.innerWidth = grow ? 21600 : 14400;
        form.innerHeight = grow ? 16200 : 11520;
        form.outerWidth = form.innerWidth + 200;
        form.outerHeight = form.innerHeight + 600;
        // Each pass lays out a fresh copy of the design, so every pass starts from the same
        // positions.
        std::vector<LayoutControl> controls = design;
        benchmark::DoNotOptimize(FormResize(form, controls));
        grow = !grow;
    }
}
BENCHMARK(BM_FormResize)->Arg(20)->Arg(200);

BENCHMARK_MAIN();

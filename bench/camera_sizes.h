#pragma once

#include <benchmark/benchmark.h>

namespace camar::bench {

// The camera frame sizes every benchmark runs at: 640 x 480, 1280 x 720, 1920 x 1080.
inline void cameraSizes(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}

}  // namespace camar::bench

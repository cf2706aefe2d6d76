#pragma once
// A benchmark's reference measured in the same run: the reference is timed right before
// the measured loop, and the benchmark reports it (ref_ns) and its own time over it
// (ratio), so one line shows both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace axbench {

using Clock = std::chrono::steady_clock;

// Nanoseconds one call of `f` takes: five samples of at least minSeconds / 5 each, the
// fastest kept, so that a moment of load on a shared machine does not flatter the
// measured path (a slow reference would).
template <typename F>
double nsPerCall(F&& f, double minSeconds = 0.1)
{
    f(); // warm up
    double best = 0;
    for (int sample = 0; sample < 5; ++sample) {
        std::int64_t calls = 0;
        const auto t0 = Clock::now();
        auto t = t0;
        std::int64_t round = 1;
        while (std::chrono::duration<double>(t - t0).count() < minSeconds / 5) {
            for (std::int64_t i = 0; i < round; ++i)
                f();
            calls += round;
            round *= 2;
            t = Clock::now();
        }
        const double ns = std::chrono::duration<double, std::nano>(t - t0).count() / static_cast<double>(calls);
        if (sample == 0 || ns < best)
            best = ns;
    }
    return best;
}

// Times the measured loop itself (wall time, as the reference).
class LoopTimer {
public:
    LoopTimer() : start_(Clock::now()) {}
    double nsPerIteration(const benchmark::State& s) const
    {
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start_).count();
        return s.iterations() ? ns / static_cast<double>(s.iterations()) : 0.0;
    }

private:
    Clock::time_point start_;
};

// ref_ns: one reference call; ratio: one measured iteration over it.
inline void report(benchmark::State& s, double ns, double refNs)
{
    s.counters["ref_ns"] = refNs;
    s.counters["ratio"] = refNs > 0 ? ns / refNs : 0.0;
}

} // namespace axbench

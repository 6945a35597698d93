// EsegueEAttende while the started program sleeps for 2 s: the processor time the caller
// spends waiting (as a share of one core) and how late a timer of the caller fires during
// the wait (a 20 ms timer, each firing against its due time).
#include "services/shwait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int timerIntervalMs = 20;

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Records, for each firing of a precise repeating timer, how long after its due time it
// was handled.
class TimerLateness {
public:
    TimerLateness() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(timerIntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { record(); });
        m_clock.start();
        m_timer.start();
    }

    double maximumMs() const { return m_maximumMs; }
    double meanMs() const { return m_firings == 0 ? 0.0 : m_totalMs / m_firings; }

private:
    void record() {
        ++m_firings;
        const double due = static_cast<double>(m_firings * timerIntervalMs);
        const double late = std::max(0.0, static_cast<double>(m_clock.nsecsElapsed()) / 1e6 - due);
        m_maximumMs = std::max(m_maximumMs, late);
        m_totalMs += late;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_firings = 0;
    double m_maximumMs = 0.0;
    double m_totalMs = 0.0;
};

void BM_WaitForSleepingChild(benchmark::State& state) {
    double processor = 0.0;
    double wall = 0.0;
    double maximumLateness = 0.0;
    double meanLateness = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double processorBefore = processorSeconds();
        clock.start();
        TimerLateness lateness;
        kovaconf::services::EsegueEAttende(QStringLiteral("sleep 2"));
        wall += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        processor += processorSeconds() - processorBefore;
        maximumLateness = std::max(maximumLateness, lateness.maximumMs());
        meanLateness = lateness.meanMs();
    }
    state.counters["processor_share_of_core_percent"] = 100.0 * processor / wall;
    state.counters["timer_lateness_max_ms"] = maximumLateness;
    state.counters["timer_lateness_mean_ms"] = meanLateness;
}
BENCHMARK(BM_WaitForSleepingChild)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

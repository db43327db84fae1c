#pragma once
// A console reporter that also keeps each run's real time in milliseconds, so a
// benchmark program can print hot path / baseline ratios after the runs.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;     // by run name
    std::map<std::string, double> best;   // fastest repetition by function name, in its unit
    std::map<std::string, double> bestRun;   // the same by function name and arguments ("BM_Draw/1024/30")

    // The fastest repetition of the first function whose name starts with prefix; 0 if none.
    double BestOf(const std::string& prefix) const
    {
        for (const auto& [name, t] : best)
            if (name.rfind(prefix, 0) == 0) return t;
        return 0.0;
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.iterations <= 0) continue;
            if (r.run_type == Run::RT_Iteration) {
                const std::string name = r.run_name.function_name;
                const double a = r.GetAdjustedRealTime();
                if (!best.count(name) || a < best[name]) best[name] = a;
                const std::string run = r.run_name.args.empty() ? name : name + "/" + r.run_name.args;
                if (!bestRun.count(run) || a < bestRun[run]) bestRun[run] = a;
            }
            const double t = r.real_accumulated_time * 1e3 / double(r.iterations);
            if (r.run_type == Run::RT_Iteration) ms[r.benchmark_name()] = t;
            // With repetitions the median stands for the run.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") ms[r.run_name.str()] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

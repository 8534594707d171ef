#include "tools/soundgen/master.h"

#include <cmath>
#include <deque>

#include "tools/soundgen/synth.h"

namespace {

constexpr long kReach = synth::kRate / 100;  // 10 ms either side of a peak

// The gain each frame needs so that it stays under the ceiling.
std::vector<float> NeededGain(const std::vector<float>& left, const std::vector<float>& right, float ceiling) {
    std::vector<float> need(left.size());
    for (size_t i = 0; i < left.size(); i++) {
        float peak = std::fmax(std::fabs(left[i]), std::fabs(right[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    return need;
}

// The smallest value within kReach of each frame, round the loop.
std::vector<float> LoopMinimum(const std::vector<float>& v) {
    long n = (long)v.size();
    auto at = [&](long i) { return v[(size_t)(((i % n) + n) % n)]; };
    std::vector<float> out(v.size());
    std::deque<long> window;  // indices whose values rise from front to back
    for (long i = -2 * kReach; i < n; i++) {
        long enter = i + kReach;
        while (!window.empty() && at(window.back()) >= at(enter)) window.pop_back();
        window.push_back(enter);
        while (window.front() < i - kReach) window.pop_front();
        if (i >= 0) out[(size_t)i] = at(window.front());
    }
    return out;
}

// The mean within kReach of each frame, round the loop. Every value averaged
// at a peak is at most the gain that peak needs, and so is their mean.
std::vector<float> LoopMean(const std::vector<float>& v) {
    long n = (long)v.size();
    auto at = [&](long i) { return (double)v[(size_t)(((i % n) + n) % n)]; };
    std::vector<float> out(v.size());
    double sum = 0;
    for (long i = -kReach; i <= kReach; i++) sum += at(i);
    for (long i = 0; i < n; i++) {
        out[(size_t)i] = (float)(sum / (2 * kReach + 1));
        sum += at(i + kReach + 1) - at(i - kReach);
    }
    return out;
}

double LoopRms(const std::vector<float>& left, const std::vector<float>& right) {
    double power = 0;
    for (size_t i = 0; i < left.size(); i++) power += (double)left[i] * left[i] + (double)right[i] * right[i];
    return left.empty() ? 0 : std::sqrt(power / (2.0 * (double)left.size()));
}

void Limit(std::vector<float>* left, std::vector<float>* right, float ceiling) {
    std::vector<float> limit = LoopMean(LoopMinimum(NeededGain(*left, *right, ceiling)));
    for (size_t i = 0; i < left->size(); i++) {
        // The mean may round a hair above the least gain: never past the ceiling.
        (*left)[i] = std::fmax(-ceiling, std::fmin(ceiling, (*left)[i] * limit[i]));
        (*right)[i] = std::fmax(-ceiling, std::fmin(ceiling, (*right)[i] * limit[i]));
    }
}

}  // namespace

// The limiter takes some of the loudness away, the more the spikier the
// track: the gain before it is raised until what comes out meets the target.
void MasterLoop(std::vector<float>* left, std::vector<float>* right, float targetRms, float ceiling) {
    double rms = LoopRms(*left, *right);
    if (rms <= 0) return;
    const std::vector<float> dryLeft = *left, dryRight = *right;
    double gain = targetRms / rms;
    for (int round = 0; round < 6; round++) {
        *left = dryLeft;
        *right = dryRight;
        for (auto* channel : {left, right})
            for (float& v : *channel) v *= (float)gain;
        Limit(left, right, ceiling);
        double ratio = targetRms / LoopRms(*left, *right);
        if (std::fabs(ratio - 1.0) < 0.01) break;
        gain *= ratio;
    }
}

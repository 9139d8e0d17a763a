#pragma once
// What the figures programs measure with: a millisecond clock and the
// median of several runs. Header only, so a figures program needs no more
// than this folder on its include path.
#include <windows.h>

#include <algorithm>
#include <vector>

namespace vqtest {

// Milliseconds of the performance counter.
inline double NowMs() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median (the mean of the middle two for an even count); 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace vqtest

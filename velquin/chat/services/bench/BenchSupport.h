#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// Timing helpers of the chat figures program.
namespace chatbench {

inline double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The extraction figures (zip wrapper against a bare minizip loop).
void RunZipFigures(int runs);
// The new-message burst through the chat services.
void RunBurstFigures(int runs);
// The unread total over many conversations against a bare loop.
void RunUnreadFigures(int runs);

}  // namespace chatbench

#pragma once
#include <windows.h>

// Milliseconds between calls, from the performance counter.
class Stopwatch {
public:
    Stopwatch() {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        frequency_ = static_cast<double>(f.QuadPart);
        Start();
    }
    void Start() {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        last_ = c.QuadPart;
    }
    // Milliseconds since the last Start or ElapsedMs call.
    double ElapsedMs() {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        double ms = (c.QuadPart - last_) * 1000.0 / frequency_;
        last_ = c.QuadPart;
        return ms;
    }

private:
    double frequency_ = 1.0;
    LONGLONG last_ = 0;
};

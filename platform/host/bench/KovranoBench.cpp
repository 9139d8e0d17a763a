// Measures the host program's start-up and shutdown of the UI module under
// Wine: runs Kovrano.exe repeatedly (it quits right after start-up) and
// prints the module's own figures that the program reports, plus the whole
// process time. Usage: kovrano_bench [runs] [extra Kovrano arguments].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RunCapture.h"

namespace {

std::wstring ExeDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    return dir.substr(0, dir.rfind(L'\\') + 1);
}

void Print(const char* what, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    printf("%-28s min %8.2f  median %8.2f  max %8.2f ms  (%zu runs)\n", what, v.front(), v[v.size() / 2], v.back(),
           v.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int runs = argc > 1 ? _wtoi(argv[1]) : 10;
    if (runs <= 0) runs = 10;
    std::wstring extra;
    for (int i = 2; i < argc; ++i) extra += L" " + std::wstring(argv[i]);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring out = std::wstring(temp) + L"kovrano_bench.txt";
    std::vector<double> ready, term, process;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER f, a, b;
        QueryPerformanceFrequency(&f);
        QueryPerformanceCounter(&a);
        DWORD code = 0;
        bool ok = RunCapturingOutput(L"\"" + ExeDir() + L"Kovrano.exe\" --exit-after=1" + extra, out, 60000, &code);
        QueryPerformanceCounter(&b);
        FILE* fp = _wfopen(out.c_str(), L"rb");
        char line[512] = {};
        double r = -1, t = -1;
        while (fp && fgets(line, sizeof(line), fp))
            if (sscanf(line, "host: done (load to ready %lf ms, uninit to term %lf ms)", &r, &t) == 2) break;
        if (fp) fclose(fp);
        if (!ok || code != 0 || r < 0) {
            fprintf(stderr, "run %d failed (exit %lu)\n", i, static_cast<unsigned long>(code));
            continue;
        }
        ready.push_back(r);
        term.push_back(t);
        process.push_back(1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart));
    }
    Print("LoadLibraryW to end of Init", ready);
    Print("Uninit to end of TermModule", term);
    Print("whole host process", process);
    DeleteFileW(out.c_str());
    return ready.empty() ? 1 : 0;
}

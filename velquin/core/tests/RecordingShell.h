#pragma once

#include <set>
#include <string>
#include <vector>

#include "shell/SystemShell.h"

// A system shell for tests: records every ShellExecuteW as
// "verb|file|parameters" and answers with `result`; AssocIsDangerous answers
// true for the types (lower case, without the dot) in `dangerous`. Installed
// for its own life.
class RecordingShell : public ISystemShell {
public:
    RecordingShell() : previous_(SetSystemShell(this)) {}
    ~RecordingShell() override { SetSystemShell(previous_); }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    HINSTANCE Execute(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, const wchar_t*,
                      int show) override {
        std::wstring call = std::wstring(verb ? verb : L"") + L"|" + (file ? file : L"") + L"|" +
                            (parameters ? parameters : L"");
        if (show != SW_SHOWNORMAL) call += L"|show " + std::to_wstring(show);
        calls.push_back(call);
        return reinterpret_cast<HINSTANCE>(result);
    }
    bool IsDangerous(const wchar_t* path) override {
        std::wstring p(path ? path : L"");
        const size_t dot = p.rfind(L'.');
        if (dot == std::wstring::npos) return false;
        std::wstring type = p.substr(dot + 1);
        for (wchar_t& c : type) c = static_cast<wchar_t>(towlower(c));
        return dangerous.count(type) != 0;
    }

    std::vector<std::wstring> calls;
    std::set<std::wstring> dangerous;
    INT_PTR result = 42;

private:
    ISystemShell* previous_;
};

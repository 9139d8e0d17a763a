// OUTLOOK.EXE of the stand-in: records every command line it is started
// with ("<folder>\commands.log", one line each) and shows the appointment
// it was asked about in a window of class "VqOutlookAppointment": the
// stand-in's Display passes "/vqshow <global id>", Outlook's own command
// line "/ical \"<file>\"" names an iCalendar file.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "OutlookModel.h"
#include "OutlookStore.h"

namespace {

const wchar_t kClassName[] = L"VqOutlookAppointment";

struct Shown {
    std::wstring caption;
    std::vector<std::wstring> lines;
};

// The command line after the program's own name.
std::wstring Arguments() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"') ++line;
        if (*line) ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t') ++line;
    }
    if (*line == L' ') ++line;
    return line;
}

void RecordCommandLine(const std::wstring& arguments) {
    FILE* log = _wfopen((OutlookStore::Folder() + L"commands.log").c_str(), L"ab");
    if (!log) return;
    const std::string line = Utf8(arguments.data(), arguments.size()) + "\n";
    fwrite(line.data(), 1, line.size(), log);
    fclose(log);
}

std::wstring IcsValue(const std::string& ics, const char* name) {
    const std::string key = std::string("\n") + name;
    size_t at = ics.find(key);
    if (at == std::string::npos) return std::wstring();
    at = ics.find(':', at + 1);
    const size_t end = ics.find_first_of("\r\n", at);
    return Wide(ics.substr(at + 1, end - at - 1));
}

std::wstring IcsTime(const std::wstring& text) {
    // "YYYYMMDDTHHMMSSZ" (UTC): shown in local time.
    SYSTEMTIME utc = {}, local = {};
    if (swscanf(text.c_str(), L"%4hu%2hu%2huT%2hu%2hu%2hu", &utc.wYear, &utc.wMonth, &utc.wDay, &utc.wHour,
                &utc.wMinute, &utc.wSecond) != 6)
        return text;
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
    wchar_t out[32];
    swprintf(out, 32, L"%04u-%02u-%02u %02u:%02u", local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute);
    return out;
}

bool FromIcs(const std::wstring& arguments, Shown& shown) {
    const size_t open = arguments.find(L'"');
    const size_t close = open == std::wstring::npos ? open : arguments.find(L'"', open + 1);
    if (close == std::wstring::npos) return false;
    std::string ics;
    if (!ReadSharedFile(arguments.substr(open + 1, close - open - 1), ics)) return false;
    ics = "\n" + ics;
    shown.caption = IcsValue(ics, "SUMMARY") + L" - Appointment";
    shown.lines = {L"Subject: " + IcsValue(ics, "SUMMARY"), L"Start: " + IcsTime(IcsValue(ics, "DTSTART")),
                   L"End: " + IcsTime(IcsValue(ics, "DTEND")), L"Location: " + IcsValue(ics, "LOCATION")};
    return true;
}

bool FromStore(const std::wstring& id, Shown& shown) {
    OutlookStore store;
    store.Load();
    for (const Json::Value& entry : store.Calendar()) {
        if (Wide(entry["globalId"].asString()) != id) continue;
        const std::wstring subject = Wide(entry["subject"].asString());
        double start = 0;
        ParseStoreTime(entry["start"].asString(), start);
        const int minutes = entry["duration"].asInt();
        shown.caption = (subject.empty() ? L"Untitled" : subject) + L" - Appointment";
        wchar_t duration[32];
        swprintf(duration, 32, L"%d h %02d min", minutes / 60, minutes % 60);
        shown.lines = {L"Subject: " + subject, L"Start: " + Wide(StoreTime(start)),
                       L"End: " + Wide(StoreTime(start + minutes / 1440.0)), std::wstring(L"Duration: ") + duration,
                       L"Location: " + Wide(entry["location"].asString())};
        return true;
    }
    return false;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const auto* shown = reinterpret_cast<const Shown*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        int y = 16;
        for (size_t i = 0; shown && i < shown->lines.size(); ++i, y += 28)
            TextOutW(dc, 16, y, shown->lines[i].c_str(), int(shown->lines[i].size()));
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    const std::wstring arguments = Arguments();
    RecordCommandLine(arguments);
    Shown shown;
    const bool found = arguments.rfind(L"/vqshow ", 0) == 0 ? FromStore(arguments.substr(8), shown)
                       : arguments.find(L"/ical ") != std::wstring::npos ? FromIcs(arguments, shown)
                                                                         : false;
    if (!found) return 1;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kClassName, shown.caption.c_str(), WS_OVERLAPPEDWINDOW, 260, 140, 520, 220,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shown));
    // Tests let the window go by itself after a while.
    wchar_t closeAfter[16] = {};
    if (GetEnvironmentVariableW(L"VQ_OUTLOOK_INSPECTOR_MS", closeAfter, 16) > 0)
        SetTimer(window, 1, UINT(_wtoi(closeAfter)), nullptr);
    ShowWindow(window, show == SW_HIDE ? SW_SHOWNORMAL : show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

#include "capture/OfficeWindows.h"

#include <cwchar>

#include "capture/DisplayTopology.h"
#include "support/SystemUtils.h"
#include "support/WindowUtils.h"

namespace {
struct ProtectedViewDocument {
    HWND window = nullptr;
    DWORD thread = 0;
    std::wstring title;
    int kind = 0;
} g_document;

struct TrackedSlideShow {
    TrackedSlideShow() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    HWND window = nullptr;
} g_slideShow;

const wchar_t kProtected[] = L"Protected View";

std::wstring Title(HWND window) {
    wchar_t text[512] = {};
    ReadWindowTitle(window, text, 512);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[261] = {};
    GetClassNameW(window, name, 261);
    return name;
}

// The title, waiting up to 50 x 10 ms for one to appear.
std::wstring WaitForTitle(HWND window) {
    for (int i = 0; i < 50; ++i) {
        std::wstring title = Title(window);
        if (!title.empty()) return title;
        Sleep(10);
    }
    return L"";
}

bool ImageIs(HWND window, const wchar_t* exe) {
    return CompareStringNoCase(WindowImageName(window).c_str(), exe);
}

bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
    return wcsncmp(text, prefix, wcslen(prefix)) == 0;
}

void Track(HWND window) {
    EnterCriticalSection(&g_slideShow.lock);
    g_slideShow.window = window;
    LeaveCriticalSection(&g_slideShow.lock);
}

bool OneMonitor() {
    DisplayTopology& t = DisplayTopology::Get();
    if (t.Displays().empty()) t.Refresh();
    return t.Displays().size() == 1;
}
}  // namespace

std::wstring WindowImageName(HWND window) {
    wchar_t path[1024] = {};
    if (!GetWindowImagePath(window, path, 1024)) return L"";
    const wchar_t* slash = wcsrchr(path, L'\\');
    return slash ? slash + 1 : path;
}

bool IsAppWindow(HWND window, const wchar_t* exe, DWORD pid, const wchar_t* className) {
    if (ClassOf(window) != className) return false;
    wchar_t path[1024] = {};
    if (!GetProcessImagePath(pid, path, 1024)) return false;
    const wchar_t* slash = wcsrchr(path, L'\\');
    return CompareStringNoCase(slash ? slash + 1 : path, exe);
}

bool ParseProtectedViewTitle(const std::wstring& title, ProtectedViewApp* app) {
    size_t at = title.rfind(kProtected);
    if (title.empty() || at == std::wstring::npos || at == 0) return false;
    size_t end = at + wcslen(kProtected);
    if (end >= title.size()) return false;
    wchar_t open = title[at - 1], close = title[end];
    if (!((open == L'(' && close == L')') || (open == L'[' && close == L']'))) return false;
    const wchar_t* rest = title.c_str() + end + 1;
    if (!*rest) {
        if (!StartsWith(title.c_str(), L"Microsoft Excel - ")) return false;
        *app = ProtectedViewApp{L"XLMAIN", L"excel.exe", 1};
        return true;
    }
    static const struct { const wchar_t* name; ProtectedViewApp app; } kApps[] = {
        {L"Word", {L"OpusApp", L"winword.exe", 1}},
        {L"Excel", {L"XLMAIN", L"excel.exe", 4}},
        {L"PowerPoint", {L"PPTFrameClass", L"powerpnt.exe", 2}}};
    bool microsoft = StartsWith(rest, L" - Microsoft ");
    for (const auto& a : kApps) {
        std::wstring prefix = microsoft ? std::wstring(a.name) : std::wstring(L" - ") + a.name;
        if (StartsWith(microsoft ? rest + 13 : rest, prefix.c_str())) {
            *app = a.app;
            return true;
        }
    }
    return false;
}

void RecordProtectedViewDocument(HWND window, int kind) {
    g_document.window = window;
    g_document.thread = GetWindowThreadProcessId(window, nullptr);
    g_document.title = Title(window);
    g_document.kind = kind;
}

bool DetectProtectedView(HWND window) {
    ProtectedViewApp app = {};
    if (!ParseProtectedViewTitle(Title(window), &app)) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (!IsAppWindow(window, app.exe, pid, app.className)) return false;
    RecordProtectedViewDocument(window, app.kind);
    return true;
}

int GetProtectedViewKind() {
    return g_document.kind;
}

bool MatchesAfterProtectedView(size_t length, const wchar_t* candidate, const wchar_t* recorded) {
    if (wcslen(candidate) < length || wcslen(recorded) < length + 17) return false;
    if (wcsncmp(candidate, recorded, length) != 0) return false;
    candidate += length;
    recorded += length + 17;
    const wchar_t* readOnly = L" [Read-Only]";
    const wchar_t* compat = L" [Compatibility Mode]";
    if (*recorded == L']' || *recorded == L')') {
        ++recorded;
        readOnly = L"  [Read-Only]";
        compat = L"  [Compatibility Mode]";
    }
    if (StartsWith(candidate, readOnly)) {
        candidate += wcslen(readOnly);
        compat = L" [Compatibility Mode]";
    }
    if (StartsWith(candidate, compat)) candidate += wcslen(compat);
    return wcscmp(candidate, recorded) == 0;
}

HWND FindWindowAfterProtectedView() {
    size_t at = g_document.title.rfind(kProtected);
    if (at == std::wstring::npos) return nullptr;
    size_t back = g_document.kind == 4 ? 3 : 2;
    if (at < back) return nullptr;
    struct Search { size_t length; const std::wstring* recorded; HWND found; } s = {at - back, &g_document.title, nullptr};
    EnumThreadWindows(g_document.thread, [](HWND w, LPARAM p) -> BOOL {
        Search* s = reinterpret_cast<Search*>(p);
        if (!MatchesAfterProtectedView(s->length, Title(w).c_str(), s->recorded->c_str())) return TRUE;
        s->found = w;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

bool IsSlideShowOf(HWND editor, HWND candidate) {
    std::wstring title = WaitForTitle(candidate);
    if (title.empty()) return false;
    std::wstring editorTitle = Title(editor);
    if (editorTitle.empty()) return false;
    if (title.rfind(editorTitle) == 0) {
        if (!OneMonitor()) return true;
        Track(candidate);
        return false;
    }
    size_t cut = editorTitle.rfind(L" - PowerPoint");
    if (cut == std::wstring::npos || cut == 0) cut = editorTitle.rfind(L" - Microsoft PowerPoint");
    std::wstring name = (cut == std::wstring::npos || cut == 0) ? L"" : editorTitle.substr(0, cut);
    size_t open = title.find(L'['), close = title.rfind(L']');
    if (!name.empty() && open != std::wstring::npos && close != std::wstring::npos && open < close &&
        title.substr(open + 1, close - open - 1) == name)
        return true;
    return title.find(L"PowerPoint") == 0 && title.find(name) != std::wstring::npos;
}

bool IsSlideShowWindowOf(HWND candidate, HWND editor) {
    return ClassOf(candidate) == L"screenClass" && IsSlideShowOf(editor, candidate);
}

bool TrackSlideShowOnSingleMonitor(HWND powerPoint, HWND candidate) {
    if (!OneMonitor() || !IsPowerPointWindow(powerPoint)) return false;
    std::wstring title = WaitForTitle(candidate);
    std::wstring editorTitle = Title(powerPoint);
    if (title.empty() || editorTitle.empty()) return false;
    if (title.rfind(editorTitle) != 0 || ClassOf(candidate) != L"screenClass") return false;
    Track(candidate);
    return true;
}

bool IsPowerPointWindow(HWND window) { return ImageIs(window, L"powerpnt.exe"); }
bool IsOneNoteWindow(HWND window) { return ImageIs(window, L"ONENOTE.EXE"); }
bool IsWpsWindow(HWND window) { return ImageIs(window, L"wps.exe"); }

bool IsTrackedSlideShow(HWND window) {
    return window && GetTrackedSlideShow() == window;
}

HWND GetTrackedSlideShow() {
    EnterCriticalSection(&g_slideShow.lock);
    HWND window = g_slideShow.window;
    LeaveCriticalSection(&g_slideShow.lock);
    return window;
}

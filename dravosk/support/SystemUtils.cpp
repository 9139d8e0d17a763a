#include "SystemUtils.h"

#include <psapi.h>
#include <wtsapi32.h>

#include <cwchar>

#include "support/HostSettings.h"
#include "support/ModuleTrustVerifier.h"
#include "support/WindowUtils.h"

namespace {

struct OsVersionCache {
    int code = -1;
    wchar_t display[256] = {};
};

OsVersionCache& OsCache() {
    static OsVersionCache cache;
    return cache;
}

const wchar_t* ProductName(const OSVERSIONINFOEXW& v) {
    bool server = v.wProductType != VER_NT_WORKSTATION;
    int code = static_cast<int>(v.dwMajorVersion * 10 + v.dwMinorVersion);
    switch (code) {
        case 100: return server ? L"Windows Server 2016 " : L"Windows 10 ";
        case 63: return server ? L"Windows Server 2012 R2" : L"Windows 8.1 ";
        case 62: return server ? L"Windows Server 2012 " : L"Windows 8 ";
        case 61: return server ? L"Windows Server 2008 R2 " : L"Windows 7 ";
        case 60: return server ? L"Windows Server 2008 " : L"Windows Vista ";
        case 52: return L"Windows Server 2003, ";
        case 51: return L"Windows XP ";
        case 50: return L"Windows 2000 ";
        default: return L"";
    }
}

}  // namespace

void SetOsVersionCodeForTests(int code) {
    OsCache().code = code ? code : -1;
}

int GetOsVersionCode(wchar_t* display, size_t displayChars) {
    OsVersionCache& c = OsCache();
    if (c.code < 0) {
        OSVERSIONINFOEXW v = {};
        v.dwOSVersionInfoSize = sizeof(v);
        int code = 0;
        if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v)) && v.dwPlatformId == VER_PLATFORM_WIN32_NT &&
            v.dwMajorVersion > 4) {
            code = static_cast<int>(v.dwMajorVersion * 10 + v.dwMinorVersion);
            SYSTEM_INFO si = {};
            GetNativeSystemInfo(&si);
            bool is64 = si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
                        si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
            swprintf(c.display, 256, L"Microsoft %ls%ls%ls (build %d)%ls", ProductName(v),
                     v.szCSDVersion[0] ? L" " : L"", v.szCSDVersion, static_cast<int>(v.dwBuildNumber),
                     v.dwMajorVersion > 5 ? (is64 ? L", 64-bit" : L", 32-bit") : L"");
        }
        c.code = code;
    }
    if (display && displayChars) {
        wcsncpy(display, c.display, displayChars - 1);
        display[displayChars - 1] = 0;
    }
    return c.code;
}

bool IsOsAtLeast7Composited() {
    int code = GetOsVersionCode();
    return code > 61 || (code == 61 && IsCompositionEnabled());
}

DWORD GetParentProcessId(DWORD pid) {
    struct BasicInfo {
        LONG_PTR exitStatus;
        PVOID peb;
        ULONG_PTR affinity;
        LONG_PTR basePriority;
        ULONG_PTR uniqueId;
        ULONG_PTR parentId;
    };
    typedef LONG(WINAPI * QueryFn)(HANDLE, int, PVOID, ULONG, PULONG);
    QueryFn query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    if (!query) return 0;
    HANDLE h = pid == 0 ? GetCurrentProcess() : OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!h) return 0;
    BasicInfo info = {};
    ULONG got = 0;
    LONG status = query(h, 0, &info, sizeof(info), &got);
    if (pid != 0) CloseHandle(h);
    return status >= 0 ? static_cast<DWORD>(info.parentId) : 0;
}

bool GetProcessImagePath(DWORD pid, wchar_t* buffer, DWORD chars) {
    if (!buffer || !chars) return false;
    buffer[0] = 0;
    HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!h) h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return false;
    DWORD size = chars;
    bool ok = QueryFullProcessImageNameW(h, 0, buffer, &size) != FALSE;
    CloseHandle(h);
    if (ok) return true;
    h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!h) return false;
    ok = GetModuleFileNameExW(h, nullptr, buffer, chars) != 0 || GetProcessImageFileNameW(h, buffer, chars) != 0;
    CloseHandle(h);
    return ok;
}

bool GetWindowImagePath(HWND window, wchar_t* buffer, DWORD chars) {
    DWORD pid = GetWindowProcessId(window);
    return pid && GetProcessImagePath(pid, buffer, chars);
}

DWORD GetWindowProcessId(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

bool IsSameThreadWindow(HWND a, HWND b) {
    DWORD ta = GetWindowThreadProcessId(a, nullptr);
    return ta != 0 && ta == GetWindowThreadProcessId(b, nullptr);
}

bool IsLocalSystem() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    unsigned char buf[256];
    DWORD got = 0;
    bool system = false;
    if (GetTokenInformation(token, TokenUser, buf, sizeof(buf), &got))
        system = IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(buf)->User.Sid, WinLocalSystemSid) != FALSE;
    CloseHandle(token);
    return system;
}

HANDLE OpenDwmProcess(DWORD* pid) {
    if (pid) *pid = 0;
    HMODULE wts = LoadLibraryW(L"wtsapi32.dll");
    if (!wts) return nullptr;
    typedef BOOL(WINAPI * EnumFn)(HANDLE, DWORD*, DWORD, LPWSTR*, DWORD*);
    typedef BOOL(WINAPI * FreeFn)(int, PVOID, ULONG);  // WTSTypeProcessInfoLevel0 = 0
    EnumFn enumerate = reinterpret_cast<EnumFn>(reinterpret_cast<void*>(GetProcAddress(wts, "WTSEnumerateProcessesExW")));
    FreeFn freeMem = reinterpret_cast<FreeFn>(reinterpret_cast<void*>(GetProcAddress(wts, "WTSFreeMemoryExW")));
    HANDLE found = nullptr;
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    DWORD level = 0, count = 0;
    LPWSTR data = nullptr;
    if (enumerate && freeMem && enumerate(WTS_CURRENT_SERVER_HANDLE, &level, session, &data, &count) && data) {
        WTS_PROCESS_INFOW* list = reinterpret_cast<WTS_PROCESS_INFOW*>(data);
        for (DWORD i = 0; i < count && !found; ++i) {
            if (list[i].pProcessName && CompareStringNoCase(list[i].pProcessName, L"dwm.exe")) {
                found = OpenProcess(SYNCHRONIZE, FALSE, list[i].ProcessId);
                if (found && pid) *pid = list[i].ProcessId;
            }
        }
        freeMem(0, data, count);
    }
    FreeLibrary(wts);
    return found;
}

bool GetInputDesktopName(char* buffer, DWORD bytes) {
    HDESK desk = OpenInputDesktop(0, FALSE, GENERIC_READ);
    if (!desk) return false;
    DWORD needed = 0;
    bool ok = GetUserObjectInformationA(desk, UOI_NAME, buffer, bytes, &needed) != FALSE;
    CloseDesktop(desk);
    return ok;
}

bool CompareStringNoCase(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return false;
    return CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
}

const wchar_t* FindLastSubstring(const wchar_t* text, const wchar_t* pattern) {
    if (!text || !pattern || !*pattern) return nullptr;
    const wchar_t* last = nullptr;
    for (const wchar_t* p = wcsstr(text, pattern); p; p = wcsstr(p + 1, pattern)) last = p;
    return last;
}

const wchar_t* FindArgValue(int argc, wchar_t** argv, const wchar_t* option) {
    if (!argv || !option) return nullptr;
    for (int i = 0; i < argc; ++i) {
        if (argv[i] && wcscmp(argv[i], option) == 0) return i + 1 < argc ? argv[i + 1] : nullptr;
    }
    return nullptr;
}

bool IsSettableEvent(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return false;
    // The object's type and the access granted through this handle, asked
    // without touching the event's state.
    struct TypeInfo {
        USHORT length;  // bytes
        USHORT maximumLength;
        const wchar_t* buffer;
        ULONG reserved[22];
    };
    struct BasicInfo {
        ULONG attributes;
        ACCESS_MASK granted;
        ULONG reserved[12];
    };
    typedef LONG(NTAPI * QueryObjectFn)(HANDLE, int, void*, ULONG, ULONG*);
    static QueryObjectFn query = reinterpret_cast<QueryObjectFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    if (!query) return false;
    const int kBasicInformation = 0, kTypeInformation = 2;
    BasicInfo basic = {};
    if (query(handle, kBasicInformation, &basic, sizeof(basic), nullptr) < 0) return false;
    const ACCESS_MASK needed = EVENT_MODIFY_STATE | SYNCHRONIZE;
    if ((basic.granted & needed) != needed) return false;
    union {
        TypeInfo info;
        unsigned char bytes[sizeof(TypeInfo) + 64 * sizeof(wchar_t)];
    } type = {};
    if (query(handle, kTypeInformation, &type, sizeof(type), nullptr) < 0) return false;
    const TypeInfo& name = type.info;
    return name.buffer && name.length == 5 * sizeof(wchar_t) && wcsncmp(name.buffer, L"Event", 5) == 0;
}

#include "FolderRoutines.h"

#include <lm.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

#include "ProductPathHelper.h"

wchar_t* JoinPath(const wchar_t* folder, const wchar_t* name) {
    std::wstring s = folder ? folder : L"";
    if (!s.empty() && s.back() != L'\\' && s.back() != L'/') s += L'\\';
    s += name ? name : L"";
    if (s.empty()) return nullptr;
    auto* out = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, (s.size() + 1) * sizeof(wchar_t)));
    if (!out) return nullptr;
    wmemcpy(out, s.c_str(), s.size() + 1);
    return out;
}

bool IsReparseDirectory(const wchar_t* path) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::wstring ExtendedLengthPath(const std::wstring& path) {
    // Below this length every file function takes the plain form.
    if (path.size() < MAX_PATH - 12 || path.compare(0, 4, L"\\\\?\\") == 0) return path;
    if (path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) {
        std::wstring p = path;
        std::replace(p.begin(), p.end(), L'/', L'\\');
        return L"\\\\?\\" + p;
    }
    if (path.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

namespace {

// Clears the read-only bit that would keep `path` from going.
void MakeRemovable(const wchar_t* path, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
}

bool RemoveEmptyFolder(const wchar_t* path, DWORD attributes) {
    if (RemoveDirectoryW(path)) return true;
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    MakeRemovable(path, attributes);
    return RemoveDirectoryW(path) != FALSE;
}

}  // namespace

bool ForEachFileInTree(const wchar_t* folder, FileTreeCallback callback, void* param) {
    if (!folder || !*folder) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    wchar_t* pattern = JoinPath(folder, L"*");
    if (!pattern) {
        SetLastError(ERROR_OUTOFMEMORY);
        return true;
    }
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(pattern, &fd);
    HeapFree(GetProcessHeap(), 0, pattern);
    if (find == INVALID_HANDLE_VALUE) return true;
    do {
        bool dir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (dir && (_wcsicmp(fd.cFileName, L".") == 0 || _wcsicmp(fd.cFileName, L"..") == 0)) continue;
        wchar_t* joined = JoinPath(folder, fd.cFileName);
        if (!joined) continue;
        // A short folder can hold paths past the plain limit (a tree moved
        // under a longer name): those are taken in their long form.
        std::wstring full = ExtendedLengthPath(joined);
        HeapFree(GetProcessHeap(), 0, joined);
        if (dir) {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) ForEachFileInTree(full.c_str(), callback, param);
            RemoveEmptyFolder(full.c_str(), fd.dwFileAttributes);  // a link goes as a link
        } else if (callback) {
            callback(full.c_str(), &fd, param);
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return true;
}

namespace {

bool DeleteCallback(const wchar_t* path, const WIN32_FIND_DATAW* data, void*) {
    MakeRemovable(path, data->dwFileAttributes);
    return DeleteFileOrMoveToTemp(path);
}

}  // namespace

bool RemoveFilesUnderPath(const wchar_t* folder) {
    if (!folder) return false;
    std::wstring path = ExtendedLengthPath(folder);
    if (!IsReparseDirectory(path.c_str())) ForEachFileInTree(path.c_str(), &DeleteCallback, nullptr);
    return RemoveEmptyFolder(path.c_str(), GetFileAttributesW(path.c_str()));
}

bool RemoveTreeAt(const wchar_t* path) {
    if (!path || !*path || PathIsRelativeW(path)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::wstring p = path;
    while (p.size() > 1 && (p.back() == L'\\' || p.back() == L'/')) p.pop_back();
    // A drive or share root is never a folder of ours.
    if (PathIsRootW(p.c_str()) || (p.size() == 2 && p[1] == L':')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::wstring full = ExtendedLengthPath(p);
    DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return true;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        MakeRemovable(full.c_str(), attributes);
        DeleteFileOrMoveToTemp(full.c_str());
    } else {
        RemoveFilesUnderPath(full.c_str());
    }
    return GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool DeleteFileOrMoveToTemp(const wchar_t* path) {
    if (!path || !*path) return true;
    if (DeleteFileW(path)) return true;
    wchar_t temp[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
    bool moved = false;
    if (GetTempPathW(MAX_PATH, temp) && GetTempFileNameW(temp, L"", 0, name)) {
        DeleteFileW(name);
        moved = MoveFileW(path, name) != FALSE;
        if (moved && DeleteFileW(name)) return true;
    }
    return MoveFileExW(moved ? name : path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

namespace {

const size_t kPeOffsetAt = 60;

DWORD PeOffset(const unsigned char* head) {
    return (DWORD)head[kPeOffsetAt] | ((DWORD)head[kPeOffsetAt + 1] << 8) | ((DWORD)head[kPeOffsetAt + 2] << 16) |
           ((DWORD)head[kPeOffsetAt + 3] << 24);
}

bool IsPeSignature(const unsigned char* sig) { return sig[0] == 0x50 && sig[1] == 0x45 && sig[2] == 0 && sig[3] == 0; }

}  // namespace

bool IsPortableExecutable(const wchar_t* path) {
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    bool pe = false;
    unsigned char head[64];
    DWORD got = 0;
    if (ReadFile(f, head, sizeof(head), &got, nullptr) && got == sizeof(head) && head[0] == 0x4D && head[1] == 0x5A) {
        unsigned char sig[4];
        if (SetFilePointer(f, (LONG)PeOffset(head), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
            ReadFile(f, sig, 4, &got, nullptr) && got == 4)
            pe = IsPeSignature(sig);
    }
    CloseHandle(f);
    return pe;
}

bool IsPortableExecutableImage(const unsigned char* data, size_t size) {
    if (!data || size < 64 || data[0] != 0x4D || data[1] != 0x5A) return false;
    DWORD offset = PeOffset(data);
    // A signed offset past the file (as the file test's seek takes it) finds nothing.
    return (LONG)offset >= 0 && (size_t)offset + 4 <= size && IsPeSignature(data + offset);
}

namespace {

typedef NET_API_STATUS(WINAPI* NetApiBufferFreeFn)(LPVOID);
typedef NET_API_STATUS(WINAPI* NetUserGetInfoFn)(LPCWSTR, LPCWSTR, DWORD, LPBYTE*);

struct NetApi {
    NetApiBufferFreeFn bufferFree = nullptr;
    NetUserGetInfoFn getInfo = nullptr;
    FARPROC userEnum = nullptr;
};

HMODULE LoadNetapi() {
    typedef HMODULE(WINAPI * LoadExA)(LPCSTR, HANDLE, DWORD);
    typedef HMODULE(WINAPI * LoadA)(LPCSTR);
    HMODULE k32 = GetModuleHandleW(L"kernel32.dll");
    HMODULE kb = GetModuleHandleW(L"kernelbase.dll");
    FARPROC ex = k32 ? GetProcAddress(k32, "LoadLibraryExA") : nullptr;
    if (!ex && kb) ex = GetProcAddress(kb, "LoadLibraryExA");
    HMODULE m = nullptr;
    if (ex) m = reinterpret_cast<LoadExA>(reinterpret_cast<void*>(ex))("Netapi32.dll", nullptr, 0x800);
    if (m) return m;
    FARPROC plain = k32 ? GetProcAddress(k32, "LoadLibraryA") : nullptr;
    if (!plain && kb) plain = GetProcAddress(kb, "LoadLibraryA");
    if (!plain) {
        if (!ex) SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return nullptr;
    }
    return reinterpret_cast<LoadA>(reinterpret_cast<void*>(plain))("Netapi32.dll");
}

const NetApi& GetNetApi() {
    static NetApi api = [] {
        NetApi a;
        if (HMODULE m = LoadNetapi()) {
            a.bufferFree = reinterpret_cast<NetApiBufferFreeFn>(reinterpret_cast<void*>(GetProcAddress(m, "NetApiBufferFree")));
            a.getInfo = reinterpret_cast<NetUserGetInfoFn>(reinterpret_cast<void*>(GetProcAddress(m, "NetUserGetInfo")));
            a.userEnum = GetProcAddress(m, "NetUserEnum");
        }
        return a;
    }();
    return api;
}

}  // namespace

bool IsCurrentUserAdmin() {
    const NetApi& api = GetNetApi();
    if (!api.bufferFree || !api.getInfo || !api.userEnum) return false;
    wchar_t user[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(user, &size)) return false;
    USER_INFO_1* info = nullptr;
    if (api.getInfo(nullptr, user, 1, reinterpret_cast<LPBYTE*>(&info)) != NERR_Success || !info) return false;
    bool admin = info->usri1_priv == USER_PRIV_ADMIN;
    api.bufferFree(info);
    return admin;
}

bool RemoveFolderTree(const wchar_t* folder) {
    if (!folder) return false;
    // A link given as the folder goes as a link: what it points to is not ours.
    if (IsReparseDirectory(folder)) {
        DeleteFileOrDefer(folder, true);
        return true;
    }
    std::deque<std::wstring> queue{folder};
    std::vector<std::wstring> visited;
    while (!queue.empty()) {
        std::wstring dir = queue.front();
        queue.pop_front();
        if (!dir.empty() && dir.back() == L'\\') dir.pop_back();
        visited.push_back(dir);
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW((dir + L"\\*.*").c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            std::wstring full = dir + L"\\" + fd.cFileName;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                if (fd.cFileName[0]) DeleteFileOrDefer(full.c_str(), false);
            } else if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && wcscmp(fd.cFileName, L".") != 0 &&
                       wcscmp(fd.cFileName, L"..") != 0) {
                queue.push_back(full);
            }
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    for (auto it = visited.rbegin(); it != visited.rend(); ++it) DeleteFileOrDefer(it->c_str(), true);
    return true;
}

void ListTree(const std::wstring& folder, std::vector<TreeEntry>* out) {
    std::vector<std::wstring> pending{L""};
    while (!pending.empty()) {
        std::wstring rel = pending.back();
        pending.pop_back();
        std::wstring pattern = ExtendedLengthPath(rel.empty() ? folder + L"\\*" : folder + L"\\" + rel + L"\\*");
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW(pattern.c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0) continue;
            TreeEntry e;
            e.path = rel.empty() ? fd.cFileName : rel + L"\\" + fd.cFileName;
            e.attributes = fd.dwFileAttributes;
            out->push_back(e);
            if ((e.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(e.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                pending.push_back(e.path);
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }
}

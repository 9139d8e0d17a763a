#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "InstallerClock.h"
#include "FileIo.h"

namespace insttest {

// A package made by make-fixtures.sh at build time.
std::wstring Fixture(const wchar_t* name);
// A fresh folder without a trailing backslash.
std::wstring TempFolder(const wchar_t* tag);
bool Exists(const std::wstring& path);
std::string ReadText(const std::wstring& path);
void WriteText(const std::wstring& path, const std::string& text);
std::vector<std::string> SplitLines(const std::string& text);
// How often `needle` occurs in `text`.
int CountIn(const std::string& text, const std::string& needle);

// Logs into a fresh file for the test's life; Lines() reads it back.
class ScopedLog {
public:
    ScopedLog();
    ~ScopedLog();
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;

private:
    std::wstring m_path;
};

// A clock at a fixed local time whose sleeps only add to its tick count.
class FakeClock : public IInstallerClock {
public:
    FakeClock();
    ~FakeClock() override;
    void LocalTime(SYSTEMTIME* now) override { *now = time; }
    DWORD TickCount() override { return ticks; }
    void Sleep(DWORD ms) override { ticks += ms; ::Sleep(0); }
    SYSTEMTIME time = {};
    DWORD ticks = 1000;
};

// File I/O that fails chosen calls with a chosen system error.
class FaultyFileIo : public IFileIo {
public:
    FaultyFileIo();
    ~FaultyFileIo() override;
    BOOL Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) override;
    // A move counts, and fails, as a copy does.
    BOOL Move(const wchar_t* from, const wchar_t* to) override;
    BOOL CreateFolder(const wchar_t* path) override;
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override;

    int failCopyAt = -1;        // 1-based call number that fails; -1 never
    int failCopyFrom = -1;      // this call and every later one fail
    bool failCopyAlways = false;
    int failCreateFolderAt = -1;
    int failCreateFolderFrom = -1;
    bool failWrites = false;
    DWORD error = ERROR_ACCESS_DENIED;
    int copies = 0, folders = 0, writes = 0;

private:
    bool NextTransferFails();
};

// A link at `link` to the folder `target`. Wine's CreateSymbolicLinkW makes
// nothing, so under Wine the system's own `ln` makes it, as a user's would.
bool MakeFolderLink(const std::wstring& link, const std::wstring& target);

// Everything under a folder: relative path -> content ("<dir>" for folders).
std::map<std::wstring, std::string> SnapshotFolder(const std::wstring& folder);
// Every value under an HKCU key: "sub\\key|name" -> data as text.
std::map<std::wstring, std::wstring> SnapshotRegistry(const wchar_t* key);
void DeleteRegistryTree(const wchar_t* key);
void DeleteRegistryValue(const wchar_t* key, const wchar_t* name);
// An HKCU value (its kind and bytes, or its absence) as it was when made,
// put back by the destructor.
class SavedRegistryValue {
public:
    SavedRegistryValue(const wchar_t* key, const wchar_t* name);
    ~SavedRegistryValue();

private:
    std::wstring key_, name_;
    bool present_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};
std::wstring ReadRegString(const wchar_t* key, const wchar_t* name, bool* found = nullptr);
DWORD ReadRegDword(const wchar_t* key, const wchar_t* name, bool* found = nullptr);
// The target path stored in a .lnk file, empty when it cannot be read.
std::wstring LinkTarget(const std::wstring& linkFile);

// Where a run of the installer program puts the client for this user.
extern const wchar_t kUninstallKey[];
std::wstring ShellFolder(int csidl);
std::wstring Product();  // %APPDATA%\Kovrano
std::wstring Bin();      // its "bin" folder
std::wstring DesktopLink();
void RemoveTree(const std::wstring& path);
// Removes every trace of an earlier client install (folders, links, keys).
void ForgetClientInstall();
// A fresh folder holding the named client package under `asName` (the
// default package's name unless given).
std::wstring PackageFolder(const wchar_t* package, const wchar_t* asName = L"ZodOriz.cab");

}  // namespace insttest

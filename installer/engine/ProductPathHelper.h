#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "StdString.h"

// One found install of the client.
struct ProductRecord {
    int id = 0;
    int state = 1;     // 1 = found
    std::string path;  // ANSI folder holding the client's files
};

// The table of the seven candidate base folders, each "<folder>\Kovrano\",
// looked up on first use and cached, and the searches over them.
class CQumoProductPathHelper {
public:
    enum { kSlots = 7 };
    enum BaseResult { kOk = 0, kNoSlot = 1, kNoMemory = 2, kNoFolder = 3 };

    // The slot's path ("...\Kovrano\"), created when asked.
    int GetBaseFolder(int slot, bool create, std::string* path);
    // Fills a slot's cache with `path` (ending in a backslash): used where a
    // caller, such as a test, decides the base folders itself.
    void SetBasePath(int slot, const std::string& path);

    // Removes a folder with all its contents through the shell; paths of any
    // length. True when nothing was aborted and the path is gone.
    static bool RecursiveRemoveDirA(const wchar_t* path);

private:
    std::string m_slots[kSlots];
};

namespace ProductPathHelper {
bool RecursiveRemoveDirA(const char* path);
}

// base + name when it holds all the client's marker files: appends a record.
// 0 only when the folder path is 259 characters or longer, else 1.
int FindProductInFolder(const std::string& base, const std::string& name, std::vector<ProductRecord>* list);
int FindProductsUnderBase(const std::string& base, std::vector<ProductRecord>* list);
int ListProducts(CQumoProductPathHelper* table, std::vector<ProductRecord>* list);
int ListProductsForLaunch(CQumoProductPathHelper* table, std::vector<ProductRecord>* list);
// "InstallLocation" of HKCU\...\Uninstall\Kovrano (string or expandable).
bool ReadInstallLocation(char* buffer, DWORD size);

// `base` (created when missing) takes new folders: a fresh, uniquely named
// folder is made there and removed again. Nothing already there is touched.
bool CanWriteIn(const std::string& base);
// `name` can be used in a writable `base`: free, or already a folder.
bool CanCreateFolderIn(const std::string& name, const std::string& base);
// The first writable slot + the first name that can be used there.
bool FindWritableFolder(CQumoProductPathHelper* table, const char* const* names, int count, std::string* out);
// The first writable slot in which both names (when given) can be used.
bool FindWritableBase(CQumoProductPathHelper* table, std::string* out, const char* name1 = nullptr,
                      const char* name2 = nullptr);
bool IsUnderProgramFilesX86(const char* path);

bool TerminateApp(const wchar_t* exeName);
bool TerminateMakerPrograms();
// Waits up to 15 s until no process named `exeName` is left.
bool TerminateConfApp(const wchar_t* exeName = L"Kovrano.exe");
// The folder of the first running process whose name begins with `exeName`.
bool FindRunningInstance(CStdString* folder, const wchar_t* exeName = L"Kovrano.exe");
bool IsAppRunning(HANDLE process);

// Removes one item of a folder-tree removal: a folder when empty; a file, or
// when locked renames it with a time suffix and deletes it at restart.
bool DeleteFileOrDefer(const wchar_t* path, bool isFolder);

// Collects up to 1024 top-level windows that Accept() agrees to.
class CWindowIterator {
public:
    virtual ~CWindowIterator() = default;
    void Enumerate();
    int GetCount() const { return m_count; }
    HWND Next();  // null at the end

protected:
    virtual bool OnWindow(HWND hwnd);
    virtual bool Accept(HWND) { return true; }

private:
    static BOOL CALLBACK EnumProc(HWND hwnd, LPARAM self);
    HWND m_windows[1024] = {};
    int m_count = 0;
    int m_pos = 0;
};

// The visible top-level windows of one process.
class CMainWindowIterator : public CWindowIterator {
public:
    explicit CMainWindowIterator(DWORD pid) : m_pid(pid) {}

protected:
    bool Accept(HWND hwnd) override;

private:
    DWORD m_pid;
};

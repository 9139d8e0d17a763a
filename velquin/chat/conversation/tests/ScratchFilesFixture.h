#pragma once
// A conversation opened in the real main window with a scratch folder for
// the files a test sends, dropped or attaches; the folder and every file made
// in it go at the end.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConversationWindowFixture.h"

namespace convtest {

class ScratchFilesTest : public ConversationWindowTest {
protected:
    using FileText = Cmm::CStringT<wchar_t>;

    void SetUp() override {
        ConversationWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = FileText(temp) + L"vq-conversation-files-" + std::to_wstring(::GetCurrentProcessId()).c_str();
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    void TearDown() override {
        for (const FileText& f : made) ::DeleteFileW(f.c_str());
        ::RemoveDirectoryW(folder.c_str());
        ConversationWindowTest::TearDown();
    }
    // `path`, removed at the end.
    FileText Track(const FileText& path) {
        made.push_back(path);
        return path;
    }
    // A file of `size` bytes (sparse where the file system allows) that
    // starts with `head`.
    FileText MakeFile(const wchar_t* name, int64_t size, const char* head = "") {
        const FileText path = Track(folder + L"\\" + name);
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        DWORD written = 0;
        if (*head) ::WriteFile(file, head, static_cast<DWORD>(strlen(head)), &written, nullptr);
        ::CloseHandle(file);
        ResizeFile(path, size);
        return path;
    }
    // Cuts or pads (sparse where the file system allows) `path` to `size`
    // bytes; readers of a picture stop at its end.
    static void ResizeFile(const FileText& path, int64_t size) {
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER at;
        at.QuadPart = size;
        ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
    }

    // A drop of these paths, as the shell hands one over (the panel frees it).
    static HDROP MakeDrop(const std::vector<FileText>& paths) {
        size_t chars = 1;
        for (const FileText& p : paths) chars += p.GetLength() + 1;
        HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
        auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        auto* out = reinterpret_cast<wchar_t*>(header + 1);
        for (const FileText& p : paths) {
            wcscpy(out, p.c_str());
            out += p.GetLength() + 1;
        }
        *out = L'\0';
        ::GlobalUnlock(memory);
        return static_cast<HDROP>(memory);
    }
    // A shell shortcut at `link` to `target`; false when none was written.
    static bool MakeShortcut(const FileText& link, const FileText& target) {
        const bool initialised = SUCCEEDED(::CoInitialize(nullptr));
        bool saved = false;
        IShellLinkW* shell = nullptr;
        if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&shell)))) {
            IPersistFile* file = nullptr;
            if (SUCCEEDED(shell->SetPath(target.c_str())) &&
                SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
                saved = SUCCEEDED(file->Save(link.c_str(), TRUE));
                file->Release();
            }
            shell->Release();
        }
        if (initialised) ::CoUninitialize();
        return saved;
    }

    // The recorded sends of `kind` (10 a file; 1, 5, 6 pictures) so far.
    std::vector<std::wstring> SendsOfKind(int kind) {
        std::vector<std::wstring> out;
        const std::wstring prefix = std::to_wstring(kind) + L",";
        for (const std::wstring& s : Sends())
            if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
        return out;
    }

    FileText folder;
    std::vector<FileText> made;
};

}  // namespace convtest

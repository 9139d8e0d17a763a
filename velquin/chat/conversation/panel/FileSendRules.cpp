#include "chat/conversation/panel/FileSendRules.h"
#include "chat/services/ChatFileHelpers.h"
#include "container/CHVWndContainer.h"
#include "strings/ResourceStrings.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

using Text = Cmm::CStringT<wchar_t>;

FileSizeVerdict JudgeFileSize(int64_t size) {
    if (size <= 0) return FileSizeVerdict::kEmpty;
    return size > kMaxSendFileBytes ? FileSizeVerdict::kTooLarge : FileSizeVerdict::kSendable;
}

int ImageKindOfPath(const Text& path) {
    const Text four = path.Right(4), five = path.Right(5);
    if (four.CompareNoCase(L".jpg") == 0) return 1;
    if (four.CompareNoCase(L".png") == 0) return 5;
    if (four.CompareNoCase(L".gif") == 0) return 6;
    if (five.CompareNoCase(L".jpeg") == 0) return 1;
    return 0;
}

int CountNamedFiles(const wchar_t* names) {
    if (!names || !*names) return 0;
    int quotes = 0;
    for (const wchar_t* p = names; *p; ++p)
        if (*p == L'"') ++quotes;
    return quotes ? quotes / 2 : 1;
}

std::vector<Text> SplitOpenFileSelection(const wchar_t* buffer, size_t capacity,
                                         const std::function<bool(const Text&)>& stop) {
    std::vector<Text> paths;
    if (!buffer || capacity == 0) return paths;
    // Each piece must end inside the buffer: a piece without its null is
    // not read at all.
    auto pieceAt = [&](size_t at, Text& out) {
        if (at >= capacity) return false;
        const size_t length = wcsnlen(buffer + at, capacity - at);
        if (at + length >= capacity) return false;
        out = Text(buffer + at);
        return true;
    };
    Text first;
    if (!pieceAt(0, first) || first.IsEmpty()) return paths;
    size_t at = first.GetLength() + 1;
    Text name;
    if (!pieceAt(at, name) || name.IsEmpty()) {
        if (!stop || !stop(first)) paths.push_back(first);
        return paths;
    }
    Text folder = first;
    if (folder.Right(1) != L"\\") folder += L"\\";
    while (pieceAt(at, name) && !name.IsEmpty()) {
        const Text path = folder + name;
        if (stop && stop(path)) break;
        paths.push_back(path);
        at += name.GetLength() + 1;
    }
    return paths;
}

float PreviewShrinkFactor(int64_t bytes) {
    const float factor = std::sqrt(static_cast<float>(bytes) / static_cast<float>(kMaxPreviewBytes));
    return factor < 1.0f ? 1.0f : factor;
}

bool IsImageFile(const Text& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    unsigned char head[8] = {};
    DWORD read = 0;
    const bool ok = ::ReadFile(file, head, sizeof(head), &read, nullptr) && read >= 4;
    ::CloseHandle(file);
    if (!ok) return false;
    static const unsigned char png[] = {0x89, 'P', 'N', 'G'};
    if (memcmp(head, png, 4) == 0) return true;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return true;
    if (memcmp(head, "GIF8", 4) == 0) return true;
    return head[0] == 'B' && head[1] == 'M';
}

Text ResolveShortcutTarget(const Text& path) {
    Text target;
    const bool initialised = SUCCEEDED(::CoInitialize(nullptr));
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                     reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t buffer[MAX_PATH * 4] = {};
            if (SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(buffer, MAX_PATH * 4, nullptr, 0)))
                target = buffer;
            file->Release();
        }
        link->Release();
    }
    if (initialised) ::CoUninitialize();
    return target;
}

int64_t ReadableFileSize(const Text& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    const int64_t size = GetFileSize64(file);
    ::CloseHandle(file);
    return size;
}

Text NewFileGuidText() {
    GUID guid = {};
    wchar_t text[64] = {};
    if (FAILED(::CoCreateGuid(&guid)) || !::StringFromGUID2(guid, text, 64)) return Text();
    return Text(text);
}

Text FileNameOfPath(const Text& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(slash + 1);
}

void ShowFileSendTip(int stringId, int kind, int durationMs) {
    CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(stringId), kind, durationMs, Text(), 0, nullptr,
                                                     Text(), 1, 0);
}

#include "chat/messages/list/FileSaveDialog.h"

#include <commdlg.h>

#include <vector>

#include "chat/services/ChatSystem.h"
#include "chat/services/ChatTextFormat.h"
#include "utils/UITextUtils.h"

namespace {

const int kMaxSaveName = 260;

// Cuts `text` to at most `length` characters without ending on the first
// half of a surrogate pair.
Cmm::CStringT<wchar_t> CutAt(const Cmm::CStringT<wchar_t>& text, int length) {
    if (length > 0 && length < text.GetLength() && IS_HIGH_SURROGATE(text[length - 1])) --length;
    return text.Left(length);
}

}  // namespace

Cmm::CStringT<wchar_t> FileNameExtension(const Cmm::CStringT<wchar_t>& fileName) {
    const int dot = fileName.ReverseFind(L'.');
    const int slash = std::max(fileName.ReverseFind(L'\\'), fileName.ReverseFind(L'/'));
    return dot < 0 || dot < slash ? Cmm::CStringT<wchar_t>() : fileName.Mid(dot + 1);
}

// Windows refuses characters 1-31 in names as it refuses the reserved ones.
Cmm::CStringT<wchar_t> SaveAsFileName(const Cmm::CStringT<wchar_t>& fileName) {
    // Saved under the name the row showed, so the folder shows its true type.
    Cmm::CStringT<wchar_t> name = NameForDisplay(fileName);
    SanitizeFileName(name);
    for (wchar_t& c : name.str())
        if (c < 32) c = L'-';
    if (name.GetLength() <= kMaxSaveName) return name;
    // A long name keeps its type: the stem is cut, not the extension.
    const Cmm::CStringT<wchar_t> extension = FileNameExtension(name);
    if (extension.IsEmpty() || extension.GetLength() + 1 >= kMaxSaveName) return CutAt(name, kMaxSaveName);
    return CutAt(name, kMaxSaveName - extension.GetLength() - 1) + L"." + extension;
}

std::wstring SaveAsFilter(const Cmm::CStringT<wchar_t>& extension) {
    std::wstring filter;
    if (!extension.IsEmpty()) {
        filter += std::wstring(extension.c_str()) + L" File";
        filter += L'\0';
        filter += L"*." + std::wstring(extension.c_str());
        filter += L'\0';
    }
    filter += L"All Files";
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    filter += L'\0';
    return filter;
}

Cmm::CStringT<wchar_t> AskSaveAsPath(HWND owner, const Cmm::CStringT<wchar_t>& fileName) {
    // The type the dialog offers and appends is the proposed name's own.
    const Cmm::CStringT<wchar_t> name = SaveAsFileName(fileName);
    const Cmm::CStringT<wchar_t> extension = FileNameExtension(name);
    std::vector<wchar_t> path(MAX_PATH + 1, L'\0');
    wcsncpy(path.data(), name.c_str(), MAX_PATH);
    const std::wstring filter = SaveAsFilter(extension);
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    request.lpstrFilter = filter.c_str();
    request.lpstrDefExt = extension.IsEmpty() ? nullptr : extension.c_str();
    request.Flags =
        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    if (!GetChatSystem().GetSaveFileName(request)) return Cmm::CStringT<wchar_t>();
    return Cmm::CStringT<wchar_t>(path.data());
}

#include "shell/ExternalOpener.h"

#include "shell/SystemShell.h"
#include "utils/WebAddress.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

INT_PTR Open(const WideText& file, const wchar_t* parameters = nullptr) {
    return reinterpret_cast<INT_PTR>(
        GetSystemShell().Execute(L"open", file.GetString(), parameters, nullptr, SW_SHOWNORMAL));
}

// A local path the shell may be given: not empty, and without a quote (no
// Windows name holds one, so a quote could only split the command line).
bool IsPlainPath(const WideText& path) { return !path.IsEmpty() && path.Find(L'"') == nullptr; }

// A colon other than the drive's ("C:", also after "\\?\") names a stream
// of the file ("run.exe::$DATA"), which would hide the file's real type.
bool NamesStream(const WideText& path) {
    const int drive = path.Left(4) == L"\\\\?\\" ? 5 : 1;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] == L':' && i != drive) return true;
    }
    return false;
}

DWORD Attributes(const WideText& path) { return GetFileAttributesW(path.GetString()); }

bool IsMailAddress(const WideText& address) { return address.Left(7).CompareNoCase(L"mailto:") == 0; }

// The type of the name's last component, after the trailing dots and blanks
// that Windows drops.
WideText FileType(const WideText& path) {
    int end = path.GetLength();
    while (end > 0 && (path[end - 1] == L'.' || path[end - 1] == L' ')) --end;
    for (int i = end - 1; i >= 0; --i) {
        const wchar_t c = path[i];
        if (c == L'\\' || c == L'/' || c == L':') break;
        if (c == L'.') return path.Mid(i + 1, end - i - 1);
    }
    return WideText();
}

}  // namespace

INT_PTR OpenWebAddress(const WideText& address) { return IsHttpAddress(address) ? Open(address) : 0; }

INT_PTR OpenMailAddress(const WideText& address) {
    return IsMailAddress(address) && address.GetLength() > 7 ? Open(address) : 0;
}

INT_PTR OpenExternalAddress(const WideText& address) {
    return IsMailAddress(address) ? OpenMailAddress(address) : OpenWebAddress(address);
}

bool IsSafeFileToOpen(const WideText& path) {
    if (NamesStream(path)) return false;
    const WideText type = FileType(path);
    if (type.IsEmpty()) return true;
    for (const wchar_t* refused : {L"exe", L"cmd", L"bat"}) {
        if (type.CompareNoCase(refused) == 0) return false;
    }
    // The system's list is asked about the type as Windows sees it (".js"),
    // not about the name, whose trailing dots would hide it.
    return !GetSystemShell().IsDangerous((L"." + type).GetString());
}

INT_PTR OpenLocalPath(const WideText& path) {
    if (!IsPlainPath(path)) return 0;
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && !IsSafeFileToOpen(path)) return 0;
    return Open(path);
}

INT_PTR ShowInFolder(const WideText& path) {
    if (!IsPlainPath(path) || Attributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
    const WideText parameters = WideText(L"/select,\"") + path + L"\"";
    return Open(L"explorer.exe", parameters.GetString());
}

INT_PTR ShowInFolderFromText(const WideText& text) {
    const WideText prefix = L"/select,";
    if (text.Left(prefix.GetLength()).CompareNoCase(prefix.GetString()) != 0) {
        const DWORD attributes = IsPlainPath(text) ? Attributes(text) : INVALID_FILE_ATTRIBUTES;
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        return folder ? Open(text) : 0;
    }
    WideText path = text.Mid(prefix.GetLength());
    // "/select, <path>": the blanks after the comma separate, as on the
    // folder window's own command line.
    while (!path.IsEmpty() && path[0] == L' ') path = path.Mid(1);
    // One pair of quotes around the path is the command line's, not the
    // name's; ShowInFolder quotes it again itself.
    if (path.GetLength() >= 2 && path[0] == L'"' && path[path.GetLength() - 1] == L'"')
        path = path.Mid(1, path.GetLength() - 2);
    return ShowInFolder(path);
}

INT_PTR OpenAddressOrPath(const WideText& text) {
    return IsHttpAddress(text) ? OpenWebAddress(text) : OpenLocalPath(text);
}

INT_PTR StartClientProgram(const WideText& program, const WideText& parameters) {
    if (!IsPlainPath(program)) return 0;
    const DWORD attributes = Attributes(program);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    return Open(program, parameters.GetString());
}

INT_PTR OpenCalendarFileInOutlook(const WideText& program, const WideText& icsPath) {
    if (!IsPlainPath(program) || !IsPlainPath(icsPath)) return 0;
    const WideText parameters = WideText(L" /ical \"") + icsPath + L"\"";
    return Open(program, parameters.GetString());
}

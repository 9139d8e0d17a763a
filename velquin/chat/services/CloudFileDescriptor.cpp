#include "chat/services/CloudFileDescriptor.h"

#include <windows.h>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmGUID.h"
#include "chat/services/ChatTextFormat.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

bool IsDeviceName(Text base) {
    base.TrimRight();
    base.MakeUpper();
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"})
        if (base == device) return true;
    if (base.GetLength() == 4 && (base.Left(3) == L"COM" || base.Left(3) == L"LPT")) {
        const wchar_t digit = base[3];
        return (digit >= L'0' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    }
    return false;
}

// The full path of `path`, empty when it cannot be made.
Text FullPath(const Text& path) {
    wchar_t buffer[MAX_PATH * 2] = {};
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH * 2, buffer, nullptr);
    return n && n < MAX_PATH * 2 ? Text(buffer) : Text();
}

// The file, when its full path lies directly in `folder`; null otherwise.
HANDLE OpenInside(const Text& folder, const Text& name) {
    const Text path = folder + L"\\" + name;
    const Text full = FullPath(path);
    const Text base = FullPath(folder) + L"\\";
    if (full.IsEmpty() || full.GetLength() <= base.GetLength() || full.Left(base.GetLength()).CompareNoCase(base) != 0 ||
        full.Find(L'\\', base.GetLength()))
        return INVALID_HANDLE_VALUE;
    return CreateFileW(full.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool WriteUtf8(HANDLE file, const Text& content) {
    const Cmm::CStringT<char> utf8 = Cmm::W2UTF8(content);
    const char bom[3] = {'\xEF', '\xBB', '\xBF'};
    DWORD written = 0;
    SetEndOfFile(file);
    const bool ok = WriteFile(file, bom, 3, &written, nullptr) && written == 3 &&
                    WriteFile(file, utf8.c_str(), static_cast<DWORD>(utf8.GetLength()), &written, nullptr) &&
                    written == static_cast<DWORD>(utf8.GetLength());
    CloseHandle(file);
    return ok;
}

}  // namespace

namespace {

// The name without the trailing dots and blanks Windows drops.
Text WithoutTrailingDots(Text name) {
    while (!name.IsEmpty() && (name[name.GetLength() - 1] == L'.' || name[name.GetLength() - 1] == L' '))
        name = name.Left(name.GetLength() - 1);
    return name;
}

}  // namespace

bool IsUnsafeFileComponent(const Text& name) {
    const Text trimmed = WithoutTrailingDots(name);
    if (trimmed.IsEmpty()) return true;
    const int dot = trimmed.FindIndex(L".");
    return IsDeviceName(dot < 0 ? trimmed : trimmed.Left(dot));
}

bool WriteCloudFileDescriptor(const Text& myJid, const Text& fileName, const Text& content, Text& path) {
    Cmm::CFileName base;
    if (myJid.IsEmpty() || !base.GetSpecialDirectory(5, true)) return false;
    base.MakeSlash();
    const Text root = base + myJid + L"\\3rd_File";
    CreateDirectoryW((base + myJid).c_str(), nullptr);
    CreateDirectoryW(root.c_str(), nullptr);
    const Text guid = Cmm::CmmGUID().GetStr();
    const Text folder = root + L"\\" + guid;
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return false;

    Text name(fileName);
    SanitizeFileName(name);
    const int dot = name.ReverseFind(L'.');
    Text ext = dot < 0 ? Text() : WithoutTrailingDots(name.Mid(dot));
    if (ext == L".") ext.Empty();
    HANDLE file = IsUnsafeFileComponent(name) ? INVALID_HANDLE_VALUE : OpenInside(folder, name);
    Text chosen = name;
    if (file == INVALID_HANDLE_VALUE) {
        chosen = guid + ext;
        file = OpenInside(folder, chosen);
    }
    if (file == INVALID_HANDLE_VALUE) return false;
    path = folder + L"\\" + chosen;
    return WriteUtf8(file, content);
}

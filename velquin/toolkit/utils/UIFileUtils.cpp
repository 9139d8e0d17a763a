#include "utils/UIFileUtils.h"

#include <objbase.h>
#include <gdiplus.h>


namespace {

Cmm::CStringT<wchar_t> ReadRegistryText(HKEY root, const wchar_t* key, const wchar_t* value, DWORD maxBytes) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return Cmm::CStringT<wchar_t>();
    std::wstring buffer(maxBytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = maxBytes;
    DWORD type = 0;
    const LONG result = RegQueryValueExW(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return Cmm::CStringT<wchar_t>();
    return Cmm::CStringT<wchar_t>(buffer.c_str());
}

Cmm::CStringT<wchar_t> OutlookExeIn(Cmm::CStringT<wchar_t> folder) {
    folder.Trim();
    if (folder.IsEmpty()) return folder;
    if (folder[folder.GetLength() - 1] != L'\\') folder += L"\\";
    folder += L"outlook.exe";
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return Cmm::CStringT<wchar_t>();
    return folder;
}

}  // namespace

void EnsureGdiplusStarted() {
    static ULONG_PTR token = [] {
        ULONG_PTR t = 0;
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&t, &input, nullptr);
        return t;
    }();
    (void)token;
}

namespace {
const OutlookPresence* g_outlookPresence = nullptr;
}  // namespace

const OutlookPresence* SetOutlookPresence(const OutlookPresence* presence) {
    const OutlookPresence* previous = g_outlookPresence;
    g_outlookPresence = presence;
    return previous;
}

bool IsOutlookInstalled() {
    if (g_outlookPresence) return g_outlookPresence->installed;
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(L"Outlook.Application", &clsid));
}

int ParseOutlookCurVer(const Cmm::CStringT<wchar_t>& value) {
    const std::wstring& s = value.str();
    size_t i = 0;
    while (i < s.size() && (s[i] < L'0' || s[i] > L'9')) ++i;
    int number = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) number = number * 10 + (s[i] - L'0');
    return number;
}

int GetOutlookMajorVersion() {
    const Cmm::CStringT<wchar_t> value =
        ReadRegistryText(HKEY_CLASSES_ROOT, L"Outlook.Application\\CurVer", nullptr, 2048);
    return value.IsEmpty() ? 0 : ParseOutlookCurVer(value);
}

Cmm::CStringT<wchar_t> GetOutlookPathFromInstallRoot(int version) {
    if (version <= 0) return Cmm::CStringT<wchar_t>();
    Cmm::CStringT<wchar_t> key;
    key.Format(L"SOFTWARE\\Microsoft\\Office\\%d.0\\Common\\InstallRoot\\", version);
    return OutlookExeIn(ReadRegistryText(HKEY_LOCAL_MACHINE, key.c_str(), L"Path", 500));
}

Cmm::CStringT<wchar_t> GetOutlookPathFromAppPaths() {
    return OutlookExeIn(ReadRegistryText(HKEY_LOCAL_MACHINE,
                                         L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Outlook.exe",
                                         L"Path", 500));
}

Cmm::CStringT<wchar_t> GetOutlookExePath() {
    if (g_outlookPresence) return g_outlookPresence->exePath;
    Cmm::CStringT<wchar_t> path = GetOutlookPathFromInstallRoot(GetOutlookMajorVersion());
    return path.IsEmpty() ? GetOutlookPathFromAppPaths() : path;
}

int GetImageRawFormat(const Cmm::CStringT<wchar_t>& path, GUID* format) {
    EnsureGdiplusStarted();
    auto* bitmap = new Gdiplus::Bitmap(path.c_str());  // GDI+'s own new: null on failure
    if (!bitmap) return Gdiplus::UnknownImageFormat;
    Gdiplus::Status status = bitmap->GetLastStatus();
    if (status == Gdiplus::Ok) status = bitmap->GetRawFormat(format);
    delete bitmap;
    return status;
}

bool IsSupportedImageFile(const Cmm::CStringT<wchar_t>& path) {
    GUID format = {};
    if (GetImageRawFormat(path, &format) != Gdiplus::Ok) return false;
    for (const GUID& known : {Gdiplus::ImageFormatMemoryBMP, Gdiplus::ImageFormatBMP, Gdiplus::ImageFormatEMF,
                              Gdiplus::ImageFormatWMF, Gdiplus::ImageFormatJPEG, Gdiplus::ImageFormatPNG,
                              Gdiplus::ImageFormatGIF, Gdiplus::ImageFormatTIFF, Gdiplus::ImageFormatIcon}) {
        if (IsEqualGUID(format, known)) return true;
    }
    return false;
}

// File, version-resource and library helpers of SystemUtils.h.
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/HostSettings.h"
#include "support/ModuleTrustVerifier.h"
#include "support/SystemUtils.h"

namespace {
bool ReadVersionBlock(const wchar_t* path, std::vector<unsigned char>* block) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (!size) return false;
    block->assign(size, 0);
    return GetFileVersionInfoW(path, 0, size, block->data()) != FALSE;
}
}  // namespace

bool GetFileVersionNumbers(const wchar_t* path, WORD out[4]) {
    std::vector<unsigned char> block;
    if (!path || !ReadVersionBlock(path, &block)) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) || !fixed ||
        len < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD)
        return false;
    out[0] = HIWORD(fixed->dwFileVersionMS);
    out[1] = LOWORD(fixed->dwFileVersionMS);
    out[2] = HIWORD(fixed->dwFileVersionLS);
    out[3] = LOWORD(fixed->dwFileVersionLS);
    return true;
}

bool GetFileVersionStrings(const wchar_t* path, int what, unsigned char out[320]) {
    memset(out, 0, 320);
    bool produced = false;
    if (what & 1) {
        WORD v[4];
        if (GetFileVersionNumbers(path, v)) {
            swprintf(reinterpret_cast<wchar_t*>(out), 32, L"%d.%d.%d.%04d", v[0], v[1], v[2], v[3]);
            produced = true;
        }
    }
    if (what & 2) {
        std::vector<unsigned char> block;
        struct Translation { WORD language, codePage; }* tr = nullptr;
        UINT len = 0;
        if (ReadVersionBlock(path, &block) &&
            VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&tr), &len) && tr &&
            len >= sizeof(*tr)) {
            wchar_t key[64];
            swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\FileDescription", tr->language, tr->codePage);
            wchar_t* text = nullptr;
            if (VerQueryValueW(block.data(), key, reinterpret_cast<void**>(&text), &len) && text) {
                WideCharToMultiByte(CP_ACP, 0, text, -1, reinterpret_cast<char*>(out + 64), 255, nullptr, nullptr);
                produced = true;
            }
        }
    }
    return produced;
}

HMODULE LoadTrustedLibrary(const wchar_t* fileName) {
    if (!fileName || !*fileName) return nullptr;
    std::wstring folder = GetHostSettings().ExePath();
    size_t slash = folder.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
    std::wstring path = folder + fileName;
    if (!GetModuleTrustVerifier().Check(path.c_str(), true, false)) return nullptr;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
}

bool WriteBitmapFile(const BITMAPINFOHEADER* header, const wchar_t* fileName, const void* pixels) {
    if (!header || !fileName || !pixels) return false;
    DWORD colours = header->biBitCount <= 15 ? (1u << header->biBitCount) * 4 : 0;
    DWORD image = header->biSizeImage;
    if (!image) image = ((header->biWidth * header->biBitCount + 31) / 32) * 4 * labs(header->biHeight);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = 54 + colours;
    file.bfSize = file.bfOffBits + image;
    BITMAPINFOHEADER info = *header;
    info.biCompression = BI_RGB;
    FILE* f = _wfopen(fileName, L"wb");
    if (!f) return false;
    bool ok = fwrite(&file, 14, 1, f) == 1 && fwrite(&info, 40, 1, f) == 1;
    if (ok && colours) ok = fwrite(reinterpret_cast<const unsigned char*>(header) + header->biSize, colours, 1, f) == 1;
    if (ok) ok = fwrite(pixels, image, 1, f) == 1;
    fclose(f);
    return ok;
}

bool CallLibraryFunction(const wchar_t* library, const char* name) {
    HMODULE m = LoadLibraryW(library);
    if (!m) return false;
    typedef void(WINAPI * Fn)();
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name)));
    if (fn) fn();
    FreeLibrary(m);
    return fn != nullptr;
}

#include "capture/SurfaceDump.h"

#include <cwchar>

#include "capture/DibSurface.h"
#include "support/SystemUtils.h"

std::wstring SurfaceDumpName(const std::wstring& folder, const std::wstring& stamp, DWORD pid, const wchar_t* kind,
                             long counter, const RECT& block) {
    wchar_t name[MAX_PATH + 160];
    swprintf(name, sizeof(name) / sizeof(name[0]), L"%ls\\dvk-%ls-%lu-%ls-%ld-(%ld, %ld, %ld, %ld).bmp", folder.c_str(),
             stamp.c_str(), static_cast<unsigned long>(pid), kind, counter, static_cast<long>(block.left),
             static_cast<long>(block.top), static_cast<long>(block.right), static_cast<long>(block.bottom));
    return name;
}

bool WriteSurfaceBmp(const DibSurface& surface, const std::wstring& path) {
    if (!surface.firstRow) return false;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = surface.width;
    info.biHeight = -surface.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(surface.stride) * static_cast<DWORD>(surface.height);
    GdiFlush();
    return WriteBitmapFile(&info, path.c_str(), surface.firstRow);
}

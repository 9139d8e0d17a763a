#include "capture/SurfaceDump.h"

#include <cwchar>

#include "capture/DibSurface.h"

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
    DWORD image = static_cast<DWORD>(surface.stride) * static_cast<DWORD>(surface.height);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + image;
    info.biSize = sizeof(info);
    info.biWidth = surface.width;
    info.biHeight = -surface.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    info.biSizeImage = image;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    GdiFlush();
    DWORD written = 0, total = 0;
    bool ok = WriteFile(f, &file, sizeof(file), &written, nullptr) && (total += written, true) &&
              WriteFile(f, &info, sizeof(info), &written, nullptr) && (total += written, true) &&
              WriteFile(f, surface.firstRow, image, &written, nullptr) && (total += written, true);
    CloseHandle(f);
    return ok && total == file.bfSize;
}

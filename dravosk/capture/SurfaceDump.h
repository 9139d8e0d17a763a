#pragma once
#include <windows.h>

#include <string>

class DibSurface;

// Debug dumps of capture surfaces (the "dumpimg" setting): the whole
// surface as a top-down 32-bit BMP file.
// Name: "<folder>\dvk-<stamp>-<pid>-<kind>-<counter>-(<l>, <t>, <r>, <b>).bmp".
std::wstring SurfaceDumpName(const std::wstring& folder, const std::wstring& stamp, DWORD pid, const wchar_t* kind,
                             long counter, const RECT& block);
bool WriteSurfaceBmp(const DibSurface& surface, const std::wstring& path);

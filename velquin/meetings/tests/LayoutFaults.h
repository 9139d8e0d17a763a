#pragma once
// Checks of how a window laid its controls out, and its picture for a look.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "PictureFiles.h"
#include "UIlib.h"

namespace meetingtest {

// Every shown control under `parent` lies inside it and gets the height it
// asks for; the rows of a vertical layout follow each other without
// overlapping and none is left lower than a line, and a row's controls
// share its middle. Faults are listed by
// name with the rectangles (a scrolling container's rows may lie above or
// below it).
inline void CollectLayoutFaults(DuiLib::CContainerUI* parent, std::vector<std::string>& faults) {
    const RECT box = parent->GetPos();
    const bool vertical = parent->GetInterface(L"VerticalLayout") != nullptr;
    const bool horizontal = parent->GetInterface(L"HorizontalLayout") != nullptr;
    const bool scrolls = parent->GetVerticalScrollBar() != nullptr;  // rows may lie past its box
    auto name = [](DuiLib::CControlUI* c) {
        return std::string(
            Cmm::W2UTF8(Cmm::CStringT<wchar_t>(c->GetName().IsEmpty() ? c->GetClass() : c->GetName().GetData())).c_str());
    };
    auto rect = [](const RECT& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    };
    int previousBottom = box.top;
    for (int i = 0; i < parent->GetCount(); ++i) {
        DuiLib::CControlUI* child = parent->GetItemAt(i);
        if (!child || !child->IsVisible()) continue;
        const RECT at = child->GetPos();
        if (at.bottom == at.top && child->GetFixedHeight() == 0) continue;  // empty: takes no room
        const std::string what = name(child) + " " + rect(at) + " in " + name(parent) + " " + rect(box);
        if ((!scrolls && (at.top < box.top || at.bottom > box.bottom)) || at.left < box.left || at.right > box.right)
            faults.push_back("outside: " + what);
        const int fixed = child->GetFixedHeight();
        if (fixed > 0 && at.bottom - at.top != fixed)
            faults.push_back("squashed to " + std::to_string(at.bottom - at.top) + " of " + std::to_string(fixed) +
                             ": " + what);
        if (vertical && fixed == 0 && at.bottom - at.top < 20) faults.push_back("too low: " + what);
        if (vertical && !scrolls && at.top < previousBottom) faults.push_back("overlaps the row above: " + what);
        if (horizontal && std::abs((at.top + at.bottom) - (box.top + box.bottom)) > 2)
            faults.push_back("off the row's middle: " + what);
        previousBottom = at.bottom;
        if (auto* inner = static_cast<DuiLib::CContainerUI*>(child->GetInterface(L"Container")))
            if (!child->GetInterface(L"Combo") && !child->GetInterface(L"BuddySelectBox"))
                CollectLayoutFaults(inner, faults);
    }
}

// With VQ_SHOT_DIR set, the window's client area as painted now is written
// to <VQ_SHOT_DIR>/<name>.png, to be looked at; nothing otherwise.
inline void SaveWindowShot(HWND window, DuiLib::CPaintManagerUI* pm, const char* name) {
    const char* dir = std::getenv("VQ_SHOT_DIR");
    if (!dir || !*dir || !pm) return;
    RECT client = {};
    ::GetClientRect(window, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(pm->GetPaintDC());
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        ::DeleteDC(dc);
        return;
    }
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    pm->PaintTo(dc, client);
    ::GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    const int width = client.right;
    const std::string png = vqtest::EncodeImage(client.right, client.bottom, [&](int x, int y) {
        return 0xFF000000u | (pixels[y * width + x] & 0x00FFFFFFu);
    });
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    const std::string path = std::string(dir) + "/" + name + ".png";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

}  // namespace meetingtest

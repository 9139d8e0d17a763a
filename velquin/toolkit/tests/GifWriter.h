#pragma once
// Writes GIF files for the chat-image tests and figures, so no image file
// has to ship: a 256-colour palette and frames coded as plain 9-bit LZW
// literals (a clear code every 250 pixels keeps the code width at 9).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tktest {

struct GifLook {
    int width = 16;
    int height = 16;
    int frames = 2;
    int delayCs = 2;  // per frame, hundredths of a second
    int transparent = -1;  // the palette index that lets the background through, -1 for none
    // The palette index of pixel (x, y) of frame `frame`.
    std::function<uint8_t(int frame, int x, int y)> pixel = [](int frame, int, int) {
        return static_cast<uint8_t>(frame * 37 + 1);
    };
};

// Palette entry i: a colour that differs clearly from its neighbours.
inline COLORREF GifPaletteColour(int i) {
    return RGB((i * 53) & 0xFF, (i * 101 + 40) & 0xFF, (i * 197 + 80) & 0xFF);
}

inline std::vector<uint8_t> MakeGif(const GifLook& look) {
    std::vector<uint8_t> out;
    auto byte = [&](int b) { out.push_back(static_cast<uint8_t>(b)); };
    auto word = [&](int w) {
        byte(w & 0xFF);
        byte((w >> 8) & 0xFF);
    };
    for (char c : std::string("GIF89a")) byte(c);
    word(look.width);
    word(look.height);
    byte(0xF7);  // global palette of 256 entries
    byte(0);
    byte(0);
    for (int i = 0; i < 256; ++i) {
        const COLORREF c = GifPaletteColour(i);
        byte(GetRValue(c));
        byte(GetGValue(c));
        byte(GetBValue(c));
    }
    if (look.frames > 1) {
        byte(0x21), byte(0xFF), byte(11);
        for (char c : std::string("NETSCAPE2.0")) byte(c);
        byte(3), byte(1), word(0), byte(0);
    }
    for (int f = 0; f < look.frames; ++f) {
        byte(0x21), byte(0xF9), byte(4), byte(look.transparent >= 0 ? 0x05 : 0x04), word(look.delayCs);
        byte(look.transparent >= 0 ? look.transparent : 0), byte(0);
        byte(0x2C), word(0), word(0), word(look.width), word(look.height), byte(0);
        byte(8);
        std::vector<uint8_t> data;
        uint32_t bits = 0;
        int count = 0;
        auto code = [&](int value) {
            bits |= static_cast<uint32_t>(value) << count;
            count += 9;
            while (count >= 8) {
                data.push_back(static_cast<uint8_t>(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        int run = 0;
        code(256);
        for (int y = 0; y < look.height; ++y) {
            for (int x = 0; x < look.width; ++x) {
                if (run == 250) {
                    code(256);
                    run = 0;
                }
                code(look.pixel(f, x, y));
                ++run;
            }
        }
        code(257);
        if (count > 0) data.push_back(static_cast<uint8_t>(bits & 0xFF));
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            byte(static_cast<int>(n));
            out.insert(out.end(), data.begin() + at, data.begin() + at + n);
        }
        byte(0);
    }
    byte(0x3B);
    return out;
}

inline bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == bytes.size();
}

inline std::wstring WriteGif(const std::wstring& path, const GifLook& look) {
    WriteBytes(path, MakeGif(look));
    return path;
}

}  // namespace tktest

#include "chat/messages/renderers/ImageSizing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace imagesizing {

int ScreenHeightLimit(int screenHeight) { return static_cast<int>(0.9 * (screenHeight / 2)); }

int ListHeightLimit(int listHeight) { return static_cast<int>(0.8 * listHeight); }

SIZE FitPicture(SIZE picture, int listWidth, int reserved, int heightLimit) {
    if (listWidth <= reserved) return picture;
    const int widthLimit = listWidth - reserved;
    double widthFactor = 1.0, heightFactor = 1.0;
    if (picture.cx != 0 && picture.cx >= widthLimit) widthFactor = double(widthLimit) / picture.cx;
    if (picture.cy != 0 && heightLimit > 0 && picture.cy >= heightLimit) heightFactor = double(heightLimit) / picture.cy;
    const double factor = std::min(widthFactor, heightFactor);
    if (factor >= 1.0) return picture;
    return SIZE{static_cast<LONG>(picture.cx * factor), static_cast<LONG>(picture.cy * factor)};
}

SIZE NextPayloadSize(SIZE current, uint64_t bytes, uint64_t limit) {
    if (current.cx <= 1 && current.cy <= 1) return SIZE{0, 0};
    double factor = bytes > limit && limit > 0 ? 1.0 / std::sqrt(double(bytes) / double(limit)) : 1.0;
    auto side = [factor](LONG value) {
        LONG next = static_cast<LONG>(value * factor);
        if (next >= value) next = value - 1;
        return std::max<LONG>(next, 1);
    };
    return SIZE{side(current.cx), side(current.cy)};
}

namespace {

unsigned Big16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
unsigned Little16(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }
uint32_t Big32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// The first start-of-frame segment of a JPEG stream.
bool JpegSize(FILE* file, SIZE& out) {
    unsigned char marker[4];
    for (;;) {
        int c = fgetc(file);
        while (c != EOF && c != 0xFF) c = fgetc(file);
        while (c == 0xFF) c = fgetc(file);
        if (c == EOF) return false;
        if (c == 0xD8 || c == 0x01 || (c >= 0xD0 && c <= 0xD7)) continue;
        if (c == 0xD9 || c == 0xDA) return false;
        if (fread(marker, 1, 2, file) != 2) return false;
        const unsigned length = Big16(marker);
        if (length < 2) return false;
        const bool frame = c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
        if (frame) {
            unsigned char sof[5];
            if (length < 7 || fread(sof, 1, 5, file) != 5) return false;
            out = SIZE{static_cast<LONG>(Big16(sof + 3)), static_cast<LONG>(Big16(sof + 1))};
            return out.cx > 0 && out.cy > 0;
        }
        if (fseek(file, long(length) - 2, SEEK_CUR) != 0) return false;
    }
}

}  // namespace

bool ReadPictureFileSize(const wchar_t* path, SIZE& out) {
    out = SIZE{0, 0};
    if (!path || !*path) return false;
    FILE* file = _wfopen(path, L"rb");
    if (!file) return false;
    unsigned char head[32] = {};
    const size_t got = fread(head, 1, sizeof(head), file);
    bool ok = false;
    if (got >= 24 && memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
        out = SIZE{static_cast<LONG>(Big32(head + 16)), static_cast<LONG>(Big32(head + 20))};
        ok = true;
    } else if (got >= 10 && memcmp(head, "GIF8", 4) == 0) {
        out = SIZE{static_cast<LONG>(Little16(head + 6)), static_cast<LONG>(Little16(head + 8))};
        ok = true;
    } else if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
        const int32_t height = int32_t(head[22] | (head[23] << 8) | (head[24] << 16) | (uint32_t(head[25]) << 24));
        out = SIZE{static_cast<LONG>(head[18] | (head[19] << 8) | (head[20] << 16) | (uint32_t(head[21]) << 24)),
                   static_cast<LONG>(height < 0 ? -height : height)};
        ok = true;
    } else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8) {
        ok = fseek(file, 2, SEEK_SET) == 0 && JpegSize(file, out);
    }
    fclose(file);
    if (!ok || out.cx <= 0 || out.cy <= 0) {
        out = SIZE{0, 0};
        return false;
    }
    return true;
}

}  // namespace imagesizing

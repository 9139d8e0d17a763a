#pragma once

#include "Cmm/CmmString.h"

// One picture of a menu skin: a resource image of type "QPIMGRES" cut into
// `frameCount` equal frames side by side, drawn as a nine-grid with the four
// corner sizes. Passed by value.
struct MenuSkinImage {
    MenuSkinImage() = default;
    MenuSkinImage(const wchar_t* imageName, int frames, int leftCorner, int topCorner, int rightCorner,
                  int bottomCorner)
        : name(imageName ? imageName : L""),
          frameCount(frames),
          left(leftCorner),
          top(topCorner),
          right(rightCorner),
          bottom(bottomCorner) {}

    // Copies the name and the five numbers of `other`.
    void CopyFrom(const MenuSkinImage& other) {
        name = other.name;
        frameCount = other.frameCount;
        left = other.left;
        top = other.top;
        right = other.right;
        bottom = other.bottom;
    }

    Cmm::CStringT<wchar_t> name;
    int frameCount = 1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The record of one image name: one frame, no corners.
inline MenuSkinImage MakeMenuSkinImage(const wchar_t* imageName) {
    return MenuSkinImage(imageName, 1, 0, 0, 0, 0);
}

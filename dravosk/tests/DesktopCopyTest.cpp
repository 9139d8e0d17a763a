// The desktop copy's drawing on a real Direct3D 11 device (Wine provides
// one; it lacks only the output duplication): the shaders compiled at build
// time turn a desktop image of each rotation the right way up, dirty
// rectangles replace only their own area, and moves shift pixels.
#include <gtest/gtest.h>

#include <vector>

#include "capture/D3D11DesktopCopy.h"
#include "capture/DesktopDuplication.h"
#include "capture/DuplicationMath.h"

namespace {

const int kW = 64, kH = 32;  // the desktop image as duplication hands it over

typedef HRESULT(WINAPI* CreateDeviceFn)(IDXGIAdapter*, D3D_DRIVER_TYPE, HMODULE, UINT, const D3D_FEATURE_LEVEL*, UINT,
                                        UINT, ID3D11Device**, D3D_FEATURE_LEVEL*, ID3D11DeviceContext**);

uint32_t ImagePixel(int x, int y, uint32_t tint) {
    return 0xFF000000u | tint | static_cast<uint32_t>(y * 8) << 8 | static_cast<uint32_t>(x * 4);
}

class DesktopCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDeviceFn create = reinterpret_cast<CreateDeviceFn>(
            GetProcAddress(LoadLibraryW(L"d3d11.dll"), "D3D11CreateDevice"));
        ASSERT_NE(create, nullptr);
        ASSERT_EQ(create(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device_, nullptr,
                         &context_), S_OK);
    }
    void TearDown() override {
        if (context_) context_->Release();
        if (device_) device_->Release();
    }
    // A B8G8R8A8 image whose pixel (x, y) is ImagePixel(x, y, tint).
    ID3D11Texture2D* MakeImage(uint32_t tint) {
        std::vector<uint32_t> pixels(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) pixels[y * kW + x] = ImagePixel(x, y, tint);
        D3D11_TEXTURE2D_DESC desc = {kW, kH, 1, 1, DXGI_FORMAT_B8G8R8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                                     D3D11_BIND_SHADER_RESOURCE, 0, 0};
        D3D11_SUBRESOURCE_DATA data = {pixels.data(), kW * 4, 0};
        ID3D11Texture2D* image = nullptr;
        EXPECT_EQ(device_->CreateTexture2D(&desc, &data, &image), S_OK);
        return image;
    }
    void DrawRect(D3D11DesktopCopy* copy, ID3D11Texture2D* image, int rotation, const RECT& dirty, int mw, int mh) {
        DuplicationVertex v[6];
        DirtyVertices(rotation, dirty, kW, kH, mw, mh, v);
        ASSERT_EQ(copy->Draw(image, v, 6, mw, mh), kDupOk);
        ASSERT_EQ(copy->CopyToStaging(RotateDirty(rotation, dirty, kW, kH)), kDupOk);
    }
    // Staging's pixels, row by row.
    std::vector<uint32_t> Read(D3D11DesktopCopy* copy, int mw, int mh) {
        unsigned char* pixels = nullptr;
        int pitch = 0;
        std::vector<uint32_t> out(mw * mh);
        EXPECT_EQ(copy->Map(false, &pixels, &pitch), kDupOk);
        if (!pixels) return out;
        for (int y = 0; y < mh; ++y) memcpy(&out[y * mw], pixels + y * pitch, mw * 4);
        copy->Unmap();
        return out;
    }

    ID3D11Device* device_ = nullptr;
    ID3D11DeviceContext* context_ = nullptr;
};

TEST_F(DesktopCopyTest, EachRotationIsDrawnTheRightWayUp) {
    ID3D11Texture2D* image = MakeImage(0x800000);
    for (int rotation = 1; rotation <= 4; ++rotation) {
        bool portrait = rotation == 2 || rotation == 4;
        int mw = portrait ? kH : kW, mh = portrait ? kW : kH;
        D3D11DesktopCopy copy(device_, context_);
        ASSERT_EQ(copy.CreateDrawingObjects(), kDupOk);
        ASSERT_EQ(copy.PrepareSurfaces(image, mw, mh), kDupOk);
        DrawRect(&copy, image, rotation, UnrotateRect(rotation, RECT{0, 0, mw, mh}, kW, kH), mw, mh);
        std::vector<uint32_t> monitor = Read(&copy, mw, mh);
        int wrong = 0;
        for (int my = 0; my < mh; ++my)
            for (int mx = 0; mx < mw; ++mx) {
                // Where monitor pixel (mx, my) comes from in the image.
                int ix = mx, iy = my;
                if (rotation == 2) ix = my, iy = kH - 1 - mx;
                if (rotation == 3) ix = kW - 1 - mx, iy = kH - 1 - my;
                if (rotation == 4) ix = kW - 1 - my, iy = mx;
                if (monitor[my * mw + mx] != ImagePixel(ix, iy, 0x800000) && wrong++ < 3)
                    ADD_FAILURE() << "rotation " << rotation << " at " << mx << "," << my << ": " << std::hex
                                  << monitor[my * mw + mx] << " not " << ImagePixel(ix, iy, 0x800000);
            }
        EXPECT_EQ(wrong, 0) << "rotation " << rotation;
    }
    image->Release();
}

TEST_F(DesktopCopyTest, DirtyRectanglesReplaceOnlyTheirAreaAndMovesShiftPixels) {
    ID3D11Texture2D* first = MakeImage(0x100000);
    ID3D11Texture2D* second = MakeImage(0xF00000);
    const int mw = kH, mh = kW;  // 90 degrees
    D3D11DesktopCopy copy(device_, context_);
    ASSERT_EQ(copy.CreateDrawingObjects(), kDupOk);
    ASSERT_EQ(copy.PrepareSurfaces(first, mw, mh), kDupOk);
    DrawRect(&copy, first, 2, UnrotateRect(2, RECT{0, 0, mw, mh}, kW, kH), mw, mh);
    DrawRect(&copy, second, 2, RECT{0, 0, 10, 20}, mw, mh);  // lands at (12, 0, 32, 10)
    std::vector<uint32_t> monitor = Read(&copy, mw, mh);
    EXPECT_EQ(monitor[0 * mw + 12], ImagePixel(0, 19, 0xF00000));
    EXPECT_EQ(monitor[9 * mw + 31], ImagePixel(9, 0, 0xF00000));
    EXPECT_EQ(monitor[10 * mw + 31], ImagePixel(10, 0, 0x100000));  // just below: untouched
    EXPECT_EQ(monitor[0 * mw + 11], ImagePixel(0, 20, 0x100000));   // just left: untouched
    // Moving (0, 40)-(8, 48) of the copy to (20, 50).
    ASSERT_EQ(copy.MoveArea(RECT{0, 40, 8, 48}, RECT{20, 50, 28, 58}), kDupOk);
    std::vector<uint32_t> moved = Read(&copy, mw, mh);
    EXPECT_EQ(moved[50 * mw + 20], monitor[40 * mw + 0]);
    EXPECT_EQ(moved[57 * mw + 27], monitor[47 * mw + 7]);
    first->Release();
    second->Release();
}

}  // namespace

#pragma once
#include <d3d11.h>

#include <cstddef>

#include "capture/DuplicationMath.h"

// The Direct3D 11 side of desktop duplication: the desktop copy (a render
// target of monitor size), the CPU-readable staging texture, and the
// shader pair that draws the acquired desktop image into the copy. The
// device and context are borrowed from the caller for this object's life.
// Results are the duplication layer's codes (DesktopDuplication.h).
class D3D11DesktopCopy {
public:
    D3D11DesktopCopy(ID3D11Device* device, ID3D11DeviceContext* context) : device_(device), context_(context) {}
    ~D3D11DesktopCopy() { Release(); }
    D3D11DesktopCopy(const D3D11DesktopCopy&) = delete;
    D3D11DesktopCopy& operator=(const D3D11DesktopCopy&) = delete;

    // Vertex and pixel shader, input layout (set on the context), sampler.
    int CreateDrawingObjects();
    // Desktop copy and staging of `width` x `height` in the format of
    // `image`, made on first use.
    int PrepareSurfaces(ID3D11Texture2D* image, int width, int height);
    // Copies `source` of the desktop copy to `destination` through staging.
    int MoveArea(const RECT& source, const RECT& destination);
    // Draws `image` into the desktop copy as `count` triangle-list vertices.
    int Draw(ID3D11Texture2D* image, const DuplicationVertex* vertices, size_t count, int width, int height);
    int CopyToStaging(const RECT& box);
    int Map(bool write, unsigned char** pixels, int* pitch);
    void Unmap();
    void Release();

    // The failure code of a Direct3D or DXGI result.
    static int ResultOf(HRESULT hr);

private:
    void CopyBox(ID3D11Texture2D* from, ID3D11Texture2D* to, const RECT& r, LONG x, LONG y);

    ID3D11Device* device_;
    ID3D11DeviceContext* context_;
    ID3D11Texture2D* copy_ = nullptr;
    ID3D11Texture2D* staging_ = nullptr;
    ID3D11RenderTargetView* target_ = nullptr;
    ID3D11VertexShader* vertexShader_ = nullptr;
    ID3D11PixelShader* pixelShader_ = nullptr;
    ID3D11InputLayout* inputLayout_ = nullptr;
    ID3D11SamplerState* sampler_ = nullptr;
};

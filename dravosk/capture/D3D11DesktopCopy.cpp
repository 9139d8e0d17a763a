// Drawing and copying on the device side of desktop duplication. The
// shaders come from the bytecode header generated at build time.
#include "capture/D3D11DesktopCopy.h"

#include <dxgi1_2.h>

#include "DuplicationShaders.h"
#include "capture/DesktopDuplication.h"

namespace {
template <typename T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}
}  // namespace

int D3D11DesktopCopy::ResultOf(HRESULT hr) {
    if (hr == DXGI_ERROR_ACCESS_LOST || hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_SESSION_DISCONNECTED)
        return kDupLost;
    if (hr == E_OUTOFMEMORY) return kDupNoMemory;
    return kDupFailed;
}

int D3D11DesktopCopy::CreateDrawingObjects() {
        HRESULT hr = device_->CreateVertexShader(kDuplicationVertexShader, sizeof(kDuplicationVertexShader), nullptr,
                                                 &vertexShader_);
        const D3D11_INPUT_ELEMENT_DESC layout[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0}};
        if (SUCCEEDED(hr))
            hr = device_->CreateInputLayout(layout, 2, kDuplicationVertexShader, sizeof(kDuplicationVertexShader),
                                            &inputLayout_);
        if (FAILED(hr)) return ResultOf(hr);
        context_->IASetInputLayout(inputLayout_);
        D3D11_SAMPLER_DESC sampler = {};
        sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
        sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
        sampler.ComparisonFunc = D3D11_COMPARISON_NEVER;
        sampler.MinLOD = 0;
        sampler.MaxLOD = D3D11_FLOAT32_MAX;
        hr = device_->CreateSamplerState(&sampler, &sampler_);
        if (SUCCEEDED(hr))
            hr = device_->CreatePixelShader(kDuplicationPixelShader, sizeof(kDuplicationPixelShader), nullptr,
                                            &pixelShader_);
        return SUCCEEDED(hr) ? kDupOk : ResultOf(hr);
    }

int D3D11DesktopCopy::PrepareSurfaces(ID3D11Texture2D* image, int width, int height) {
        if (copy_ && staging_ && target_) return kDupOk;
        if (!image) return kDupFailed;
        D3D11_TEXTURE2D_DESC desc = {};
        image->GetDesc(&desc);
        desc.Width = static_cast<UINT>(width);
        desc.Height = static_cast<UINT>(height);
        desc.MipLevels = desc.ArraySize = 1;
        desc.SampleDesc = DXGI_SAMPLE_DESC{1, 0};
        desc.Usage = D3D11_USAGE_DEFAULT;
        desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
        desc.CPUAccessFlags = 0;
        desc.MiscFlags = 0;
        HRESULT hr = device_->CreateTexture2D(&desc, nullptr, &copy_);
        if (SUCCEEDED(hr)) hr = device_->CreateRenderTargetView(copy_, nullptr, &target_);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
        if (SUCCEEDED(hr)) hr = device_->CreateTexture2D(&desc, nullptr, &staging_);
        return SUCCEEDED(hr) ? kDupOk : ResultOf(hr);
    }

int D3D11DesktopCopy::MoveArea(const RECT& source, const RECT& destination) {
        if (!copy_ || !staging_) return kDupFailed;
        CopyBox(copy_, staging_, source, destination.left, destination.top);
        CopyBox(staging_, copy_, destination, destination.left, destination.top);
        return kDupOk;
    }

int D3D11DesktopCopy::Draw(ID3D11Texture2D* image, const DuplicationVertex* vertices, size_t count, int width, int height) {
        if (!image || !target_ || !count) return kDupFailed;
        D3D11_TEXTURE2D_DESC texture = {};
        image->GetDesc(&texture);
        D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
        viewDesc.Format = texture.Format;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        viewDesc.Texture2D.MipLevels = 1;
        ID3D11ShaderResourceView* view = nullptr;
        HRESULT hr = device_->CreateShaderResourceView(image, &viewDesc, &view);
        if (FAILED(hr)) return ResultOf(hr);
        D3D11_BUFFER_DESC bufferDesc = {};
        bufferDesc.ByteWidth = static_cast<UINT>(count * sizeof(DuplicationVertex));
        bufferDesc.Usage = D3D11_USAGE_DEFAULT;
        bufferDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        D3D11_SUBRESOURCE_DATA data = {vertices, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        hr = device_->CreateBuffer(&bufferDesc, &data, &buffer);
        if (FAILED(hr)) {
            view->Release();
            return ResultOf(hr);
        }
        UINT stride = sizeof(DuplicationVertex), offset = 0;
        D3D11_VIEWPORT viewport = {0, 0, static_cast<FLOAT>(width), static_cast<FLOAT>(height), 0, 1};
        context_->OMSetRenderTargets(1, &target_, nullptr);
        context_->VSSetShader(vertexShader_, nullptr, 0);
        context_->PSSetShader(pixelShader_, nullptr, 0);
        context_->PSSetShaderResources(0, 1, &view);
        context_->PSSetSamplers(0, 1, &sampler_);
        context_->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context_->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
        context_->RSSetViewports(1, &viewport);
        context_->Draw(static_cast<UINT>(count), 0);
        buffer->Release();
        view->Release();
        return kDupOk;
    }

int D3D11DesktopCopy::CopyToStaging(const RECT& box) {
        if (!copy_ || !staging_) return kDupFailed;
        CopyBox(copy_, staging_, box, box.left, box.top);
        return kDupOk;
    }

int D3D11DesktopCopy::Map(bool write, unsigned char** pixels, int* pitch) {
        if (!staging_) return kDupFailed;
        D3D11_MAPPED_SUBRESOURCE mapped = {};
        HRESULT hr = context_->Map(staging_, 0, write ? D3D11_MAP_READ_WRITE : D3D11_MAP_READ, 0, &mapped);
        if (FAILED(hr)) return ResultOf(hr);
        *pixels = static_cast<unsigned char*>(mapped.pData);
        *pitch = static_cast<int>(mapped.RowPitch);
        return kDupOk;
    }

void D3D11DesktopCopy::Unmap() {
    if (staging_) context_->Unmap(staging_, 0);
}

void D3D11DesktopCopy::Release() {
    SafeRelease(staging_);
    SafeRelease(target_);
    SafeRelease(copy_);
    SafeRelease(vertexShader_);
    SafeRelease(pixelShader_);
    SafeRelease(inputLayout_);
    SafeRelease(sampler_);
}

void D3D11DesktopCopy::CopyBox(ID3D11Texture2D* from, ID3D11Texture2D* to, const RECT& r, LONG x, LONG y) {
        D3D11_BOX box = {static_cast<UINT>(r.left), static_cast<UINT>(r.top), 0, static_cast<UINT>(r.right),
                         static_cast<UINT>(r.bottom), 1};
        context_->CopySubresourceRegion(to, 0, static_cast<UINT>(x), static_cast<UINT>(y), 0, from, 0, &box);
    }

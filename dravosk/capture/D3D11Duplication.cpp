// Desktop duplication over DXGI 1.2 and Direct3D 11, bound at run time.
// Dirty rectangles are drawn from the acquired image into the desktop copy
// with a textured-quad shader pair (compiled at build time), which also
// turns the image of a rotated output the right way up.
#include <d3d11.h>
#include <dxgi1_2.h>

#include <cwchar>

#include "DuplicationShaders.h"
#include "capture/DesktopDuplication.h"
#include "capture/DisplayTopology.h"
#include "host/SystemUtils.h"

namespace {
typedef HRESULT(WINAPI* CreateFactoryFn)(REFIID, void**);
typedef HRESULT(WINAPI* CreateDeviceFn)(IDXGIAdapter*, D3D_DRIVER_TYPE, HMODULE, UINT, const D3D_FEATURE_LEVEL*, UINT,
                                        UINT, ID3D11Device**, D3D_FEATURE_LEVEL*, ID3D11DeviceContext**);
template <typename T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

int MapFailure(HRESULT hr) {
    if (hr == DXGI_ERROR_ACCESS_LOST || hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_SESSION_DISCONNECTED)
        return kDupLost;
    if (hr == E_OUTOFMEMORY) return kDupNoMemory;
    return kDupFailed;
}

class D3D11Duplication : public IDesktopDuplication {
public:
    D3D11Duplication() {
        wchar_t path[MAX_PATH] = {};
        GetSystemDirectoryW(path, MAX_PATH);
        d3d_ = LoadLibraryW((std::wstring(path) + L"\\d3d11.dll").c_str());
    }
    ~D3D11Duplication() override {
        Teardown();
        if (d3d_) FreeLibrary(d3d_);
    }

    int Setup(const wchar_t* deviceName) override {
        HMODULE dxgi = GetModuleHandleW(L"dxgi.dll");
        if (!dxgi) dxgi = LoadLibraryW(L"dxgi.dll");
        CreateFactoryFn createFactory = dxgi ? reinterpret_cast<CreateFactoryFn>(GetProcAddress(dxgi, "CreateDXGIFactory1")) : nullptr;
        CreateDeviceFn createDevice = d3d_ ? reinterpret_cast<CreateDeviceFn>(GetProcAddress(d3d_, "D3D11CreateDevice")) : nullptr;
        IDXGIFactory1* factory = nullptr;
        if (!createFactory || !createDevice || FAILED(createFactory(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory))))
            return kDupFailed;
        int result = FindOutput(factory, deviceName);
        factory->Release();
        if (result != kDupOk) return result;
        HRESULT hr = createDevice(adapter_, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device_,
                                  nullptr, &context_);
        if (FAILED(hr)) return kDupFailed;
        int drawing = CreateDrawingObjects();
        if (drawing != kDupOk) return drawing;
        hr = output_->DuplicateOutput(device_, &duplication_);
        if (FAILED(hr)) return (hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_SESSION_DISCONNECTED) ? kDupLost : kDupFailed;
        duplication_->GetDesc(&desc_);
        return kDupOk;
    }

    void Teardown() override {
        if (acquired_ && duplication_) duplication_->ReleaseFrame();
        SafeRelease(acquired_);
        SafeRelease(staging_);
        SafeRelease(target_);
        SafeRelease(copy_);
        SafeRelease(duplication_);
        SafeRelease(vertexShader_);
        SafeRelease(pixelShader_);
        SafeRelease(inputLayout_);
        SafeRelease(sampler_);
        SafeRelease(context_);
        SafeRelease(device_);
        SafeRelease(output_);
        SafeRelease(adapter_);
    }

    int ReleaseFrame() override {
        if (!acquired_) return kDupOk;
        SafeRelease(acquired_);
        HRESULT hr = duplication_->ReleaseFrame();
        return (SUCCEEDED(hr) || hr == DXGI_ERROR_INVALID_CALL) ? kDupOk : MapFailure(hr);
    }

    int Acquire(std::vector<DuplicationMove>* moves, std::vector<RECT>* dirty) override {
        DXGI_OUTDUPL_FRAME_INFO info = {};
        IDXGIResource* resource = nullptr;
        HRESULT hr = duplication_->AcquireNextFrame(0, &info, &resource);
        if (hr == DXGI_ERROR_WAIT_TIMEOUT) return kDupNoFrame;
        if (FAILED(hr)) return MapFailure(hr);
        hr = resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&acquired_));
        resource->Release();
        if (FAILED(hr)) return kDupFailed;
        if (!info.TotalMetadataBufferSize) return kDupNoChanges;
        // The metadata buffer grows and is kept for the next frames.
        if (metadata_.size() < info.TotalMetadataBufferSize) metadata_.resize(info.TotalMetadataBufferSize);
        std::vector<unsigned char>& metadata = metadata_;
        UINT used = 0;
        hr = duplication_->GetFrameMoveRects(static_cast<UINT>(metadata.size()),
                                             reinterpret_cast<DXGI_OUTDUPL_MOVE_RECT*>(metadata.data()), &used);
        if (FAILED(hr)) return MapFailure(hr);
        const DXGI_OUTDUPL_MOVE_RECT* m = reinterpret_cast<const DXGI_OUTDUPL_MOVE_RECT*>(metadata.data());
        for (UINT i = 0; i < used / sizeof(*m); ++i) moves->push_back(DuplicationMove{m[i].SourcePoint, m[i].DestinationRect});
        hr = duplication_->GetFrameDirtyRects(static_cast<UINT>(metadata.size()), reinterpret_cast<RECT*>(metadata.data()), &used);
        if (FAILED(hr)) return MapFailure(hr);
        const RECT* d = reinterpret_cast<const RECT*>(metadata.data());
        dirty->assign(d, d + used / sizeof(RECT));
        return kDupOk;
    }

    SIZE DesktopSize() const override {
        D3D11_TEXTURE2D_DESC desc = {};
        if (acquired_) acquired_->GetDesc(&desc);
        return SIZE{static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    }

    int PrepareSurfaces(int width, int height) override {
        if (copy_ && staging_ && target_) return kDupOk;
        if (!acquired_) return kDupFailed;
        D3D11_TEXTURE2D_DESC desc = {};
        acquired_->GetDesc(&desc);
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
        return SUCCEEDED(hr) ? kDupOk : MapFailure(hr);
    }

    int MoveArea(const RECT& source, const RECT& destination) override {
        if (!copy_ || !staging_) return kDupFailed;
        CopyBox(copy_, staging_, source, destination.left, destination.top);
        CopyBox(staging_, copy_, destination, destination.left, destination.top);
        return kDupOk;
    }

    int DrawDirty(const DuplicationVertex* vertices, size_t count, int width, int height) override {
        if (!acquired_ || !target_ || !count) return kDupFailed;
        D3D11_TEXTURE2D_DESC texture = {};
        acquired_->GetDesc(&texture);
        D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
        viewDesc.Format = texture.Format;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        viewDesc.Texture2D.MipLevels = 1;
        ID3D11ShaderResourceView* view = nullptr;
        HRESULT hr = device_->CreateShaderResourceView(acquired_, &viewDesc, &view);
        if (FAILED(hr)) return MapFailure(hr);
        D3D11_BUFFER_DESC bufferDesc = {};
        bufferDesc.ByteWidth = static_cast<UINT>(count * sizeof(DuplicationVertex));
        bufferDesc.Usage = D3D11_USAGE_DEFAULT;
        bufferDesc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        D3D11_SUBRESOURCE_DATA data = {vertices, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        hr = device_->CreateBuffer(&bufferDesc, &data, &buffer);
        if (FAILED(hr)) {
            view->Release();
            return MapFailure(hr);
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

    int CopyToStaging(const RECT& box) override {
        if (!copy_ || !staging_) return kDupFailed;
        CopyBox(copy_, staging_, box, box.left, box.top);
        return kDupOk;
    }

    int Map(bool write, unsigned char** pixels, int* pitch) override {
        if (!staging_) return kDupFailed;
        D3D11_MAPPED_SUBRESOURCE mapped = {};
        HRESULT hr = context_->Map(staging_, 0, write ? D3D11_MAP_READ_WRITE : D3D11_MAP_READ, 0, &mapped);
        if (FAILED(hr)) return MapFailure(hr);
        *pixels = static_cast<unsigned char*>(mapped.pData);
        *pitch = static_cast<int>(mapped.RowPitch);
        return kDupOk;
    }

    void Unmap() override { context_->Unmap(staging_, 0); }
    int Rotation() const override { return desc_.Rotation ? desc_.Rotation : 1; }

private:
    int FindOutput(IDXGIFactory1* factory, const wchar_t* deviceName) {
        int result = kDupFailed;
        IDXGIAdapter1* adapter = nullptr;
        for (UINT a = 0; factory->EnumAdapters1(a, &adapter) != DXGI_ERROR_NOT_FOUND; ++a) {
            DXGI_ADAPTER_DESC1 adapterDesc = {};
            adapter->GetDesc1(&adapterDesc);
            IDXGIOutput* output = nullptr;
            for (UINT o = 0; adapter->EnumOutputs(o, &output) != DXGI_ERROR_NOT_FOUND; ++o) {
                DXGI_OUTPUT_DESC desc = {};
                output->GetDesc(&desc);
                DisplayRecord record;
                bool named = desc.AttachedToDesktop && CompareStringNoCase(desc.DeviceName, deviceName);
                if (named && DisplayTopology::Get().FindDisplay(desc.DeviceName, &record) &&
                    CompareStringNoCase(record.adapterName, adapterDesc.Description)) {
                    SafeRelease(output_);
                    SafeRelease(adapter_);
                    output->QueryInterface(__uuidof(IDXGIOutput1), reinterpret_cast<void**>(&output_));
                    adapter_ = adapter;
                    adapter_->AddRef();
                    result = output_ ? kDupOk : kDupFailed;
                } else if (named) {
                    result = result == kDupOk ? kDupOk : kDupWrongAdapter;
                }
                output->Release();
            }
            adapter->Release();
        }
        return result;
    }

    int CreateDrawingObjects() {
        HRESULT hr = device_->CreateVertexShader(kDuplicationVertexShader, sizeof(kDuplicationVertexShader), nullptr,
                                                 &vertexShader_);
        const D3D11_INPUT_ELEMENT_DESC layout[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0}};
        if (SUCCEEDED(hr))
            hr = device_->CreateInputLayout(layout, 2, kDuplicationVertexShader, sizeof(kDuplicationVertexShader),
                                            &inputLayout_);
        if (FAILED(hr)) return MapFailure(hr);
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
        return SUCCEEDED(hr) ? kDupOk : MapFailure(hr);
    }

    void CopyBox(ID3D11Texture2D* from, ID3D11Texture2D* to, const RECT& r, LONG x, LONG y) {
        D3D11_BOX box = {static_cast<UINT>(r.left), static_cast<UINT>(r.top), 0, static_cast<UINT>(r.right),
                         static_cast<UINT>(r.bottom), 1};
        context_->CopySubresourceRegion(to, 0, static_cast<UINT>(x), static_cast<UINT>(y), 0, from, 0, &box);
    }

    HMODULE d3d_ = nullptr;
    IDXGIAdapter1* adapter_ = nullptr;
    IDXGIOutput1* output_ = nullptr;
    ID3D11Device* device_ = nullptr;
    ID3D11DeviceContext* context_ = nullptr;
    IDXGIOutputDuplication* duplication_ = nullptr;
    DXGI_OUTDUPL_DESC desc_ = {};
    ID3D11Texture2D* acquired_ = nullptr;
    ID3D11Texture2D* copy_ = nullptr;
    ID3D11Texture2D* staging_ = nullptr;
    ID3D11RenderTargetView* target_ = nullptr;
    ID3D11VertexShader* vertexShader_ = nullptr;
    ID3D11PixelShader* pixelShader_ = nullptr;
    ID3D11InputLayout* inputLayout_ = nullptr;
    ID3D11SamplerState* sampler_ = nullptr;
    std::vector<unsigned char> metadata_ = std::vector<unsigned char>(4096);
};
}  // namespace

IDesktopDuplication* CreateSystemDuplication() {
    return new D3D11Duplication;
}

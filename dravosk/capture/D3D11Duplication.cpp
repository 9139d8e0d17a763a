// Desktop duplication over DXGI 1.2 and Direct3D 11, bound at run time.
// Dirty rectangles are brought into the desktop copy by sub-resource copies,
// which covers the unrotated output; a rotated output is refused (-20) so
// the capturer takes its GDI path there.
#include <d3d11.h>
#include <dxgi1_2.h>

#include <cwchar>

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
        hr = output_->DuplicateOutput(device_, &duplication_);
        if (FAILED(hr)) return MapFailure(hr);
        duplication_->GetDesc(&desc_);
        if (desc_.Rotation != DXGI_MODE_ROTATION_IDENTITY && desc_.Rotation != DXGI_MODE_ROTATION_UNSPECIFIED)
            return kDupFailed;
        return kDupOk;
    }

    void Teardown() override {
        if (acquired_ && duplication_) duplication_->ReleaseFrame();
        SafeRelease(acquired_);
        SafeRelease(staging_);
        SafeRelease(copy_);
        SafeRelease(duplication_);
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
        std::vector<unsigned char> metadata(info.TotalMetadataBufferSize);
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

    int Apply(const std::vector<DuplicationMove>& moves, const std::vector<RECT>& dirty) override {
        if (!acquired_ || !EnsureTextures()) return kDupFailed;
        for (const DuplicationMove& m : moves) {
            RECT src = {m.source.x, m.source.y, m.source.x + m.destination.right - m.destination.left,
                        m.source.y + m.destination.bottom - m.destination.top};
            CopyBox(copy_, staging_, src, m.destination.left, m.destination.top);
            CopyBox(staging_, copy_, m.destination, m.destination.left, m.destination.top);
        }
        for (const RECT& r : dirty) {
            CopyBox(acquired_, copy_, r, r.left, r.top);
            CopyBox(copy_, staging_, r, r.left, r.top);
        }
        return kDupOk;
    }

    int CopyToStaging(const RECT& box) override {
        if (!EnsureTextures()) return kDupFailed;
        CopyBox(copy_, staging_, box, box.left, box.top);
        return kDupOk;
    }

    int Map(const unsigned char** pixels, int* pitch) override {
        D3D11_MAPPED_SUBRESOURCE mapped = {};
        HRESULT hr = context_->Map(staging_, 0, D3D11_MAP_READ, 0, &mapped);
        if (FAILED(hr)) return MapFailure(hr);
        *pixels = static_cast<const unsigned char*>(mapped.pData);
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

    bool EnsureTextures() {
        if (copy_ && staging_) return true;
        if (!acquired_) return false;
        D3D11_TEXTURE2D_DESC desc = {};
        acquired_->GetDesc(&desc);
        desc.Width = desc_.ModeDesc.Width;
        desc.Height = desc_.ModeDesc.Height;
        desc.MipLevels = desc.ArraySize = 1;
        desc.SampleDesc = DXGI_SAMPLE_DESC{1, 0};
        desc.Usage = D3D11_USAGE_DEFAULT;
        desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
        desc.CPUAccessFlags = 0;
        desc.MiscFlags = 0;
        if (FAILED(device_->CreateTexture2D(&desc, nullptr, &copy_))) return false;
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
        return SUCCEEDED(device_->CreateTexture2D(&desc, nullptr, &staging_));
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
};
}  // namespace

IDesktopDuplication* CreateSystemDuplication() {
    return new D3D11Duplication;
}

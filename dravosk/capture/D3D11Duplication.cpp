// Desktop duplication over DXGI 1.2 and Direct3D 11, bound at run time.
// Dirty rectangles are drawn from the acquired image into the desktop copy
// with a textured-quad shader pair (compiled at build time), which also
// turns the image of a rotated output the right way up.
#include <d3d11.h>
#include <dxgi1_2.h>

#include <cwchar>
#include <memory>

#include "capture/D3D11DesktopCopy.h"
#include "capture/DesktopDuplication.h"
#include "capture/DisplayTopology.h"
#include "capture/DuplicationOutput.h"
#include "rpc/RpcGuard.h"
#include "support/SystemUtils.h"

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
    return D3D11DesktopCopy::ResultOf(hr);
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
        Teardown();  // a set-up starts from nothing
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
        // Some display drivers fault inside device creation: a fault is a failed call.
        struct Call {
            CreateDeviceFn create;
            D3D11Duplication* self;
            HRESULT hr;
        } call = {createDevice, this, E_FAIL};
        unsigned long fault = RpcGuardedCall([](void* p) {
            Call* c = static_cast<Call*>(p);
            c->hr = c->create(c->self->adapter_, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                              &c->self->device_, nullptr, &c->self->context_);
        }, &call);
        if (fault || FAILED(call.hr) || !device_ || !context_) return kDupFailed;
        copy_.reset(new D3D11DesktopCopy(device_, context_));
        int drawing = copy_->CreateDrawingObjects();
        if (drawing != kDupOk) return drawing;
        HRESULT hr = output_->DuplicateOutput(device_, &duplication_);
        if (FAILED(hr)) return (hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_SESSION_DISCONNECTED) ? kDupLost : kDupFailed;
        duplication_->GetDesc(&desc_);
        return kDupOk;
    }

    void Teardown() override {
        if (acquired_ && duplication_) duplication_->ReleaseFrame();
        SafeRelease(acquired_);
        copy_.reset();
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
        return copy_ ? copy_->PrepareSurfaces(acquired_, width, height) : kDupFailed;
    }
    int MoveArea(const RECT& source, const RECT& destination) override {
        return copy_ ? copy_->MoveArea(source, destination) : kDupFailed;
    }
    int DrawDirty(const DuplicationVertex* vertices, size_t count, int width, int height) override {
        return copy_ ? copy_->Draw(acquired_, vertices, count, width, height) : kDupFailed;
    }
    int CopyToStaging(const RECT& box) override { return copy_ ? copy_->CopyToStaging(box) : kDupFailed; }
    int Map(bool write, unsigned char** pixels, int* pitch) override {
        return copy_ ? copy_->Map(write, pixels, pitch) : kDupFailed;
    }
    void Unmap() override {
        if (copy_) copy_->Unmap();
    }
    int Rotation() const override { return desc_.Rotation ? desc_.Rotation : 1; }

private:
    // Walks every adapter and output, then keeps the one the topology names.
    int FindOutput(IDXGIFactory1* factory, const wchar_t* deviceName) {
        std::vector<DuplicationOutputFacts> facts;
        std::vector<IDXGIAdapter1*> adapters;
        std::vector<IDXGIOutput*> outputs;
        IDXGIAdapter1* adapter = nullptr;
        for (UINT a = 0; factory->EnumAdapters1(a, &adapter) != DXGI_ERROR_NOT_FOUND; ++a) {
            DXGI_ADAPTER_DESC1 adapterDesc = {};
            adapter->GetDesc1(&adapterDesc);
            adapters.push_back(adapter);
            IDXGIOutput* output = nullptr;
            for (UINT o = 0; adapter->EnumOutputs(o, &output) != DXGI_ERROR_NOT_FOUND; ++o) {
                DXGI_OUTPUT_DESC desc = {};
                output->GetDesc(&desc);
                facts.push_back({static_cast<int>(a), adapterDesc.Description, desc.DeviceName, desc.AttachedToDesktop != FALSE});
                outputs.push_back(output);
            }
        }
        size_t chosen = 0;
        int result = ChooseDuplicationOutput(facts, deviceName, [](const std::wstring& device, std::wstring* adapterName) {
            DisplayRecord record;
            if (!DisplayTopology::Get().FindDisplay(device, &record)) return false;
            *adapterName = record.adapterName;
            return true;
        }, &chosen);
        if (result == kDupOk) {
            outputs[chosen]->QueryInterface(__uuidof(IDXGIOutput1), reinterpret_cast<void**>(&output_));
            adapter_ = adapters[facts[chosen].adapter];
            adapter_->AddRef();
            if (!output_) result = kDupFailed;
        }
        for (IDXGIOutput* o : outputs) o->Release();
        for (IDXGIAdapter1* a : adapters) a->Release();
        return result;
    }

    HMODULE d3d_ = nullptr;
    IDXGIAdapter1* adapter_ = nullptr;
    IDXGIOutput1* output_ = nullptr;
    ID3D11Device* device_ = nullptr;
    ID3D11DeviceContext* context_ = nullptr;
    IDXGIOutputDuplication* duplication_ = nullptr;
    DXGI_OUTDUPL_DESC desc_ = {};
    ID3D11Texture2D* acquired_ = nullptr;
    std::unique_ptr<D3D11DesktopCopy> copy_;  // uses device_ and context_
    std::vector<unsigned char> metadata_ = std::vector<unsigned char>(4096);
};
}  // namespace

IDesktopDuplication* CreateSystemDuplication() {
    return new D3D11Duplication;
}

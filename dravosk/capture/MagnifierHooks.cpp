#include "capture/MagnifierHooks.h"

#include <d3d9.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "MinHook.h"
#include "capture/Magnifier.h"
#include "rpc/RpcGuard.h"
#include "support/HostSettings.h"
#include "support/SystemUtils.h"

namespace {
typedef IDirect3D9*(WINAPI* CreateD3D9Fn)(UINT);
const int kStretchRectSlot = 34;  // IDirect3DDevice9::StretchRect in the interface table

template <typename T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The StretchRect of Direct3D 9, read from a device made for the purpose.
void* FindStretchRect(HWND window) {
    HMODULE d3d9 = LoadLibraryW(L"d3d9.dll");
    CreateD3D9Fn create = d3d9 ? reinterpret_cast<CreateD3D9Fn>(GetProcAddress(d3d9, "Direct3DCreate9")) : nullptr;
    IDirect3D9* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
    if (!d3d) return nullptr;
    D3DCAPS9 caps = {};
    d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
    D3DPRESENT_PARAMETERS present = {};
    present.Windowed = TRUE;
    present.SwapEffect = D3DSWAPEFFECT_COPY;
    present.hDeviceWindow = window;
    DWORD processing = caps.VertexProcessingCaps ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                 : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    IDirect3DDevice9* device = nullptr;
    void* target = nullptr;
    if (SUCCEEDED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, processing, &present, &device)))
        target = (*reinterpret_cast<void***>(device))[kStretchRectSlot];
    SafeRelease(device);
    SafeRelease(d3d);
    // d3d9.dll stays loaded: the hooked function lives in it.
    return target;
}

void DumpImage(const unsigned char* bits, UINT width, UINT height, int pitch) {
    static LONG count = 0;
    HostSettings& settings = GetHostSettings();
    wchar_t name[MAX_PATH];
    swprintf(name, MAX_PATH, L"%ls\\dvk-%ls-%lu-mag-%ld.bmp", settings.DumpFolder().c_str(),
             settings.Timestamp().c_str(), GetCurrentProcessId(), InterlockedIncrement(&count));
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 4);
    for (UINT y = 0; y < height; ++y) memcpy(&rows[y * width * 4], bits + y * pitch, width * 4);
    BITMAPINFOHEADER header = {sizeof(header), static_cast<LONG>(width), -static_cast<LONG>(height), 1, 32, BI_RGB};
    WriteBitmapFile(&header, name, rows.data());
}
}  // namespace

MagnifierHooks& MagnifierHooks::Get() {
    static MagnifierHooks hooks;
    return hooks;
}

bool MagnifierHooks::Place(Record* record, void* target, void* detour) {
    if (!target || record->target) return false;
    if (MH_CreateHook(target, detour, &record->trampoline) != MH_OK) return false;
    record->target = target;
    record->enabled = MH_EnableHook(target) == MH_OK;
    if (!record->enabled) Remove(record);
    return record->enabled;
}

void MagnifierHooks::Remove(Record* record) {
    if (!record->target) return;
    MH_DisableHook(record->target);
    MH_RemoveHook(record->target);
    *record = Record();
}

bool MagnifierHooks::InstallWindowProcHook() {
    WNDCLASSW info = {};
    if (!GetClassInfoW(nullptr, L"Magnifier", &info)) return false;
    return Place(&windowProc_, reinterpret_cast<void*>(info.lpfnWndProc), reinterpret_cast<void*>(WindowProcDetour));
}

bool MagnifierHooks::InstallStretchRectHook(HWND window) {
    if (!owner_ || !IsWindow(window)) return false;
    MH_Initialize();  // already initialized by the owner's set-up as a rule
    return Place(&stretchRect_, FindStretchRect(window), reinterpret_cast<void*>(StretchRectDetour));
}

void MagnifierHooks::RemoveStretchRectHook() {
    Remove(&stretchRect_);
}

void MagnifierHooks::RemoveWindowProcHook() {
    Remove(&windowProc_);
}

LRESULT CALLBACK MagnifierHooks::WindowProcDetour(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    struct Call {
        WNDPROC original;
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } call = {reinterpret_cast<WNDPROC>(Get().windowProc_.trampoline), window, message, wParam, lParam, 0};
    // The system's magnifier procedure can fault while rendering; a fault is a failed call.
    unsigned long code = RpcGuardedCall([](void* p) {
        Call* c = static_cast<Call*>(p);
        c->result = c->original(c->window, c->message, c->wParam, c->lParam);
    }, &call);
    return code ? 0 : call.result;
}

HRESULT STDMETHODCALLTYPE MagnifierHooks::StretchRectDetour(void* deviceArg, void* sourceArg, const RECT*, void*,
                                                            const RECT*, int) {
    IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(deviceArg);
    IDirect3DSurface9* source = static_cast<IDirect3DSurface9*>(sourceArg);
    dvk_magnifier* owner = Get().owner_;
    D3DSURFACE_DESC desc = {};
    if (!owner || !source || FAILED(source->GetDesc(&desc))) return D3DERR_INVALIDCALL;
    IDirect3DSurface9* readable = nullptr;
    if (desc.Usage & D3DUSAGE_RENDERTARGET) {
        // A render target cannot be locked: bring it into system memory first.
        if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                       &readable, nullptr)) ||
            FAILED(device->GetRenderTargetData(source, readable))) {
            SafeRelease(readable);
            return D3DERR_INVALIDCALL;
        }
    } else {
        readable = source;
        readable->AddRef();
    }
    D3DLOCKED_RECT locked = {};
    if (SUCCEEDED(readable->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        const unsigned char* bits = static_cast<const unsigned char*>(locked.pBits);
        if (GetHostSettings().DumpsWanted()) DumpImage(bits, desc.Width, desc.Height, locked.Pitch);
        owner->CopyImage(desc.Width, desc.Height, static_cast<UINT>(locked.Pitch), bits);
        readable->UnlockRect();
    }
    readable->Release();
    // The control never draws on screen: the image has been taken.
    return D3DERR_INVALIDCALL;
}

#include "capture/Magnifier.h"

#include <cstring>

#include "MinHook.h"
#include "capture/MagnifierHooks.h"
#include "rpc/RpcGuard.h"
#include "support/CrashReportThreads.h"
#include "support/SystemUtils.h"

namespace {
const MagnificationApi* g_testApi = nullptr;
const UINT kRender = 1280;
const wchar_t kHostClass[] = L"dvk mag window";
}  // namespace

void dvk_magnifier::SetApiForTests(const MagnificationApi* api) { g_testApi = api; }

dvk_magnifier::~dvk_magnifier() {
    Stop();
}

bool dvk_magnifier::LoadApi() {
    if (g_testApi) {
        api_ = *g_testApi;
    } else if (!library_) {
        wchar_t path[MAX_PATH] = {};
        GetSystemDirectoryW(path, MAX_PATH);
        wcscat(path, L"\\Magnification.dll");
        library_ = LoadLibraryW(path);
        if (!library_) return false;
#define BIND(name) api_.name = reinterpret_cast<decltype(api_.name)>(GetProcAddress(library_, #name))
        BIND(MagInitialize);
        BIND(MagUninitialize);
        BIND(MagSetColorEffect);
        BIND(MagSetWindowSource);
        BIND(MagSetWindowTransform);
        BIND(MagSetWindowFilterList);
        BIND(MagSetImageScalingCallback);
#undef BIND
    }
    return api_.MagInitialize && api_.MagUninitialize && api_.MagSetWindowSource && api_.MagSetWindowTransform &&
           api_.MagSetWindowFilterList && api_.MagSetImageScalingCallback;
}

bool dvk_magnifier::Start(const RECT& area, bool hookMode) {
    if (control_) return true;
    initEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!initEvent_) return false;
    start_ = area;
    hookMode_ = hookMode;
    thread_ = std::make_shared<ThreadObject>(ThreadMain, this);
    if (!thread_->Start(L"mag window thread")) {
        thread_.reset();
        return false;
    }
    HANDLE waits[2] = {initEvent_, thread_->GetHandle()};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) return true;
    thread_->Stop();
    thread_.reset();
    return false;
}

unsigned __stdcall dvk_magnifier::ThreadMain(void* p) {
    dvk_magnifier* self = static_cast<dvk_magnifier*>(p);
    CrashReportThread crashReports(CrashReportThread::kMagnifierThread);
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    unsigned result = 1;
    if (self->SetUp()) {
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        result = static_cast<unsigned>(msg.wParam);
    }
    self->CleanUp();
    return result;
}

bool dvk_magnifier::SetUp() {
    if (!initEvent_ || !LoadApi() || !api_.MagInitialize()) return false;
    MagnifierHooks& hooks = MagnifierHooks::Get();
    // The first magnifier to initialize the hook layer owns the hooks.
    if (MH_Initialize() == MH_OK) hooks.SetOwner(this);
    if (hooks.Owner() == this && GetOsVersionCode() == 63) hooks.InstallWindowProcHook();
    bool ready = CreateWindows();
    if (ready && hookMode_) ready = SetUpHookMode();
    else if (ready && !api_.MagSetImageScalingCallback(control_, ScalingCallback)) ready = false;
    if (!ready) {
        DestroyWindows();
        if (hooks.Owner() == this) hooks.RemoveWindowProcHook();
        return false;
    }
    SetEvent(initEvent_);
    return true;
}

bool dvk_magnifier::CreateWindows() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = 0x000B;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kHostClass;
    RegisterClassExW(&wc);
    const RECT& r = start_;
    host_ = CreateWindowExW(WS_EX_LAYERED, kHostClass, L"mag host", WS_POPUP | WS_CLIPCHILDREN, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    if (!host_) return false;
    SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetLayeredWindowAttributes(host_, 0, 255, LWA_ALPHA);
    control_ = CreateWindowExW(0, L"Magnifier", L"dvk mag control window", WS_CHILD | WS_VISIBLE, 0, 0,
                               r.right - r.left, r.bottom - r.top, host_, nullptr, wc.hInstance, nullptr);
    return control_ != nullptr;
}

void dvk_magnifier::DestroyWindows() {
    if (control_) DestroyWindow(control_);
    if (host_) DestroyWindow(host_);
    control_ = host_ = nullptr;
}

bool dvk_magnifier::SetUpHookMode() {
    if (GetOsVersionCode() >= 100 && api_.MagSetColorEffect) {
        // Identity with a faint red offset: hook mode's colour effect from Windows 10 on.
        float effect[5][5] = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0.004f, 0, 0, 0, 1}};
        api_.MagSetColorEffect(control_, effect);
    }
    if (MagnifierHooks::Get().Owner() == this) MagnifierHooks::Get().InstallStretchRectHook(host_);
    // One render of the start area, so the control has set itself up.
    SendMessageW(host_, kRender, reinterpret_cast<WPARAM>(&start_), 0);
    return true;
}

bool dvk_magnifier::StretchRectHooked() const {
    return MagnifierHooks::Get().Owner() == this && MagnifierHooks::Get().StretchRectHooked();
}

void dvk_magnifier::CleanUp() {
    MagnifierHooks& hooks = MagnifierHooks::Get();
    if (hooks.Owner() == this) {
        hooks.RemoveStretchRectHook();
        hooks.RemoveWindowProcHook();
        MH_Uninitialize();
        hooks.SetOwner(nullptr);
    }
    if (api_.MagUninitialize) api_.MagUninitialize();
    api_ = MagnificationApi();
    if (library_) FreeLibrary(library_);
    library_ = nullptr;
    control_ = host_ = nullptr;
}

LRESULT CALLBACK dvk_magnifier::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    dvk_magnifier* self = reinterpret_cast<dvk_magnifier*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_CREATE: return 0;
        case WM_CLOSE:
            if (self && self->control_) {
                if (!self->StretchRectHooked()) self->api_.MagSetImageScalingCallback(self->control_, nullptr);
                DestroyWindow(self->control_);
                self->control_ = nullptr;
            }
            DestroyWindow(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case kRender: {
            if (!self) return 1;
            const RECT* r = reinterpret_cast<const RECT*>(wParam);
            self->width_ = r->right - r->left;
            self->height_ = r->bottom - r->top;
            self->rowBytes_ = self->width_ * 4;
            struct Args { dvk_magnifier* self; RECT rect; } args = {self, *r};
            // A fault inside the system's rendering is a failed render.
            return RpcGuardedCall([](void* p) {
                Args* a = static_cast<Args*>(p);
                a->self->api_.MagSetWindowSource(a->self->control_, a->rect);
            }, &args) != 0 ? 1 : 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK dvk_magnifier::ScalingCallback(HWND control, void* bits, const void* header, void*, const void*, RECT,
                                             RECT, HRGN) {
    HWND root = GetAncestor(control, GA_ROOT);
    dvk_magnifier* self = reinterpret_cast<dvk_magnifier*>(GetWindowLongPtrW(root, GWLP_USERDATA));
    const MagImageHeader* h = static_cast<const MagImageHeader*>(header);
    if (self && h) self->CopyImage(h->width, h->height, h->stride, static_cast<const unsigned char*>(bits));
    return TRUE;
}

void dvk_magnifier::CopyImage(UINT width, UINT height, UINT stride, const unsigned char* source) {
    called_ = true;
    if (!buffer_ || !source) return;
    if (static_cast<int>(width) < width_ || static_cast<int>(height) < height_) return;
    int rowLength = bufferStride_ ? bufferStride_ : width_ * 4;
    if (static_cast<int>(stride) == rowLength && static_cast<int>(height) == height_) {
        memcpy(buffer_, source, static_cast<size_t>(height) * stride);
    } else {
        for (int y = 0; y < height_; ++y) memcpy(buffer_ + y * rowLength, source + y * stride, width_ * 4);
    }
    copied_ = true;
}

bool dvk_magnifier::SetExcludedWindows(const std::vector<HWND>& windows) {
    if (windows.empty() || !control_ || !api_.MagSetWindowFilterList) return false;
    std::vector<HWND> list(windows);
    return api_.MagSetWindowFilterList(control_, 0, static_cast<int>(list.size()), list.data()) != FALSE;
}

int dvk_magnifier::Capture(const RECT& rect, unsigned char* destination, int stride) {
    if (!control_ || !IsWindow(control_)) return kNotStarted;
    width_ = rect.right - rect.left;
    height_ = rect.bottom - rect.top;
    buffer_ = destination;
    bufferStride_ = stride;
    called_ = copied_ = false;
    // The scaling callback serves no more than the primary screen; the hook takes any size.
    if (!StretchRectHooked() && (width_ > GetSystemMetrics(SM_CXSCREEN) || height_ > GetSystemMetrics(SM_CYSCREEN)))
        return kTooLarge;
    SendMessageW(host_, kRender, reinterpret_cast<WPARAM>(&rect), 0);
    buffer_ = nullptr;
    if (!called_) return kNotStarted;
    return copied_ ? 0 : kNotCopied;
}

bool dvk_magnifier::Stop() {
    if (!control_ && !thread_) return true;
    if (initEvent_) CloseHandle(initEvent_);
    initEvent_ = nullptr;
    if (host_) SendMessageW(host_, WM_CLOSE, 0, 0);
    width_ = height_ = 0;
    if (!thread_) return false;
    thread_->Stop();
    thread_.reset();
    return true;
}

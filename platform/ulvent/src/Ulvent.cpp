#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "Ulvent.h"

namespace {

const int kCustomTexts = 16;

struct State {
    std::mutex lock;
    std::wstring custom[kCustomTexts];
    std::vector<std::wstring> announced;
};

State& S() {
    static State* s = new State;  // outlives every caller at unload
    return *s;
}

std::atomic<int> g_proxies{0};

int CopyOut(const std::wstring& text, wchar_t* buffer, int size) {
    if (buffer && size > 0) {
        int n = static_cast<int>(text.size()) < size - 1 ? static_cast<int>(text.size()) : size - 1;
        if (n > 0) wmemcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(text.size());
}

// The proxy keeps its window and stub; screen-reader queries reach the
// module's stub through it. Wine has no screen reader to ask it, so it
// answers only IUnknown.
class MenuProxy final : public IUnknown {
public:
    MenuProxy(HWND parent, IQAccViewMenuStub* stub) : m_parent(parent), m_stub(stub) { ++g_proxies; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown) return E_NOINTERFACE;
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

private:
    ~MenuProxy() { --g_proxies; }
    std::atomic<ULONG> m_refs{1};
    HWND m_parent;
    IQAccViewMenuStub* m_stub;
};

}  // namespace

extern "C" {

int qAccSetCustomText(int index, const wchar_t* text) {
    if (index < 0 || index >= kCustomTexts) return 0;
    std::lock_guard<std::mutex> l(S().lock);
    S().custom[index] = text ? text : L"";
    return 1;
}

int qAccGetCustomText(int index, wchar_t* buffer, int size) {
    if (buffer && size > 0) buffer[0] = 0;
    if (index < 0 || index >= kCustomTexts) return 0;
    std::lock_guard<std::mutex> l(S().lock);
    return CopyOut(S().custom[index], buffer, size);
}

int qAccAnnounceText(const wchar_t* text) {
    if (!text || !*text) return 0;
    std::lock_guard<std::mutex> l(S().lock);
    S().announced.push_back(text);
    return 1;
}

int qAccGetAnnouncementCount() {
    std::lock_guard<std::mutex> l(S().lock);
    return static_cast<int>(S().announced.size());
}

int qAccGetAnnouncement(int index, wchar_t* buffer, int size) {
    if (buffer && size > 0) buffer[0] = 0;
    std::lock_guard<std::mutex> l(S().lock);
    if (index < 0 || index >= static_cast<int>(S().announced.size())) return 0;
    return CopyOut(S().announced[index], buffer, size);
}

void qAccClearAnnouncements() {
    std::lock_guard<std::mutex> l(S().lock);
    S().announced.clear();
}

IUnknown* QAccCreateProxyObject(HWND parent, IQAccViewMenuStub* stub) {
    if (!stub) return nullptr;
    return new (std::nothrow) MenuProxy(parent, stub);
}

void QAccDestroyProxyObject(IUnknown* proxy) {
    if (proxy) proxy->Release();
}

int qAccGetProxyCount() { return g_proxies.load(); }

}  // extern "C"

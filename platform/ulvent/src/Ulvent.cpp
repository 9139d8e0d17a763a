#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <oleacc.h>

#include "Ulvent.h"
#include "menu/IQAccViewMenuStub.h"

namespace {

const int kCustomTexts = 16;

struct State {
    std::mutex lock;
    std::wstring custom[kCustomTexts];
    std::vector<std::wstring> announced;
    std::vector<std::wstring> proxyCalls;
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

// Entry `index` of a kept list copied out under the lock; 0 out of range.
int CopyEntry(const std::vector<std::wstring>& list, int index, wchar_t* buffer, int size) {
    if (buffer && size > 0) buffer[0] = 0;
    std::lock_guard<std::mutex> l(S().lock);
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return CopyOut(list[index], buffer, size);
}

void RecordCall(const wchar_t* what, const VARIANT* child) {
    std::wstring line = what;
    if (child) line += L" " + std::to_wstring(child->vt == VT_I4 ? child->lVal : -1);
    std::lock_guard<std::mutex> l(S().lock);
    S().proxyCalls.push_back(line);
}

// The proxy answers screen readers from the menu's stub: the menu is a popup
// whose children are the stub's items (child id = index + 1). It keeps the
// stub, which the menu window outlives it with.
class MenuProxy final : public IAccessible {
public:
    MenuProxy(HWND parent, IQAccViewMenuStub* stub) : m_parent(parent), m_stub(stub) { ++g_proxies; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

    // IDispatch: screen readers use the vtable.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        RecordCall(L"get_accParent", nullptr);
        if (!parent) return E_INVALIDARG;
        *parent = nullptr;
        HWND window = m_stub->GetWindow();
        if (!window) return S_FALSE;
        return ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        RecordCall(L"get_accChildCount", nullptr);
        if (!count) return E_INVALIDARG;
        *count = m_stub->GetItemCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        RecordCall(L"get_accChild", &child);
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        return Item(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        RecordCall(L"get_accName", &child);
        if (!name) return E_INVALIDARG;
        *name = nullptr;
        if (IsSelf(child)) return S_FALSE;
        IQAccViewMenuItemStub* item = Item(child);
        if (!item) return E_INVALIDARG;
        const Cmm::CStringT<wchar_t> text = item->GetName();
        *name = ::SysAllocString(text.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        RecordCall(L"get_accValue", &child);
        if (value) *value = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        RecordCall(L"get_accDescription", &child);
        if (text) *text = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        RecordCall(L"get_accRole", &child);
        if (!role) return E_INVALIDARG;
        ::VariantInit(role);
        role->vt = VT_I4;
        if (IsSelf(child)) {
            role->lVal = ROLE_SYSTEM_MENUPOPUP;
            return S_OK;
        }
        IQAccViewMenuItemStub* item = Item(child);
        if (!item) return E_INVALIDARG;
        role->lVal = item->IsSeparator()       ? ROLE_SYSTEM_SEPARATOR
                     : item->GetUserFlag() == 1 ? ROLE_SYSTEM_CHECKBUTTON
                                                : ROLE_SYSTEM_MENUITEM;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        RecordCall(L"get_accState", &child);
        if (!state) return E_INVALIDARG;
        ::VariantInit(state);
        state->vt = VT_I4;
        state->lVal = 0;
        if (IsSelf(child)) return S_OK;
        IQAccViewMenuItemStub* item = Item(child);
        if (!item) return E_INVALIDARG;
        long bits = STATE_SYSTEM_FOCUSABLE;
        if (item->IsHovered()) bits |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
        if (item->IsChecked()) bits |= STATE_SYSTEM_CHECKED;
        if (item->IsDisabled()) bits |= STATE_SYSTEM_UNAVAILABLE;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        RecordCall(L"get_accHelp", &child);
        if (help) *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        RecordCall(L"get_accHelpTopic", &child);
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        RecordCall(L"get_accKeyboardShortcut", &child);
        if (keys) *keys = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        RecordCall(L"get_accFocus", nullptr);
        if (!focus) return E_INVALIDARG;
        ::VariantInit(focus);
        const int index = m_stub->GetHoveredIndex();
        if (index < 0) return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = index + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        RecordCall(L"get_accSelection", nullptr);
        return get_accFocusQuiet(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        RecordCall(L"get_accDefaultAction", &child);
        if (action) *action = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT child) override {
        RecordCall(L"accSelect", &child);
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        RecordCall(L"accLocation", &child);
        if (!left || !top || !width || !height) return E_INVALIDARG;
        RECT rect = {};
        if (IsSelf(child)) rect = m_stub->GetWindowRect();
        else if (Item(child)) rect = m_stub->GetItemScreenRect(child.lVal - 1);
        else return E_INVALIDARG;
        *left = rect.left;
        *top = rect.top;
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        RecordCall(L"accNavigate", &start);
        if (!end) return E_INVALIDARG;
        ::VariantInit(end);
        const int count = m_stub->GetItemCount();
        int from = IsSelf(start) ? 0 : (Item(start) ? start.lVal : -1);
        if (from < 0) return E_INVALIDARG;
        int to = 0;
        switch (direction) {
        case NAVDIR_FIRSTCHILD: to = IsSelf(start) && count > 0 ? 1 : 0; break;
        case NAVDIR_LASTCHILD: to = IsSelf(start) && count > 0 ? count : 0; break;
        case NAVDIR_NEXT: case NAVDIR_DOWN: to = from > 0 && from < count ? from + 1 : 0; break;
        case NAVDIR_PREVIOUS: case NAVDIR_UP: to = from > 1 ? from - 1 : 0; break;
        default: return E_NOTIMPL;
        }
        if (to == 0) return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        RecordCall(L"accHitTest", nullptr);
        if (!hit) return E_INVALIDARG;
        ::VariantInit(hit);
        const POINT point = {x, y};
        for (int i = 0; i < m_stub->GetItemCount(); ++i) {
            const RECT rect = m_stub->GetItemScreenRect(i);
            if (::PtInRect(&rect, point)) {
                hit->vt = VT_I4;
                hit->lVal = i + 1;
                return S_OK;
            }
        }
        const RECT window = m_stub->GetWindowRect();
        if (!::PtInRect(&window, point)) return S_FALSE;
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        RecordCall(L"accDoDefaultAction", &child);
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~MenuProxy() { --g_proxies; }
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    IQAccViewMenuItemStub* Item(const VARIANT& child) {
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > m_stub->GetItemCount()) return nullptr;
        return m_stub->GetItem(child.lVal - 1);
    }
    HRESULT get_accFocusQuiet(VARIANT* out) {
        if (!out) return E_INVALIDARG;
        ::VariantInit(out);
        const int index = m_stub->GetHoveredIndex();
        if (index < 0) return S_FALSE;
        out->vt = VT_I4;
        out->lVal = index + 1;
        return S_OK;
    }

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

int qAccGetAnnouncement(int index, wchar_t* buffer, int size) { return CopyEntry(S().announced, index, buffer, size); }

void qAccClearAnnouncements() {
    std::lock_guard<std::mutex> l(S().lock);
    S().announced.clear();
}

IUnknown* QAccCreateProxyObject(HWND parent, IQAccViewMenuStub* stub) {
    if (!stub) return nullptr;
    return static_cast<IAccessible*>(new (std::nothrow) MenuProxy(parent, stub));
}

void QAccDestroyProxyObject(IUnknown* proxy) {
    if (proxy) proxy->Release();
}

int qAccGetProxyCount() { return g_proxies.load(); }

int qAccGetProxyCallCount() {
    std::lock_guard<std::mutex> l(S().lock);
    return static_cast<int>(S().proxyCalls.size());
}

int qAccGetProxyCall(int index, wchar_t* buffer, int size) { return CopyEntry(S().proxyCalls, index, buffer, size); }

void qAccClearProxyCalls() {
    std::lock_guard<std::mutex> l(S().lock);
    S().proxyCalls.clear();
}

}  // extern "C"

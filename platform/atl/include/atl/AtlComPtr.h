#pragma once
#include <windows.h>
#include <unknwn.h>

namespace ATL {

// Holds one reference to a COM object.
template <typename T>
class CComPtr {
public:
    CComPtr() : p(nullptr) {}
    CComPtr(T* other) : p(other) { if (p) p->AddRef(); }
    CComPtr(const CComPtr& other) : p(other.p) { if (p) p->AddRef(); }
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() { Release(); }
    CComPtr& operator=(T* other) {
        if (other) other->AddRef();
        Release();
        p = other;
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept {
        if (this != &other) {
            Release();
            p = other.p;
            other.p = nullptr;
        }
        return *this;
    }

    operator T*() const { return p; }
    T* operator->() const { return p; }
    // Address for an out parameter; the pointer must be empty.
    T** operator&() { return &p; }
    bool operator!() const { return p == nullptr; }
    void Release() {
        T* old = p;
        p = nullptr;
        if (old) old->Release();
    }
    void Attach(T* other) {
        Release();
        p = other;
    }
    T* Detach() {
        T* old = p;
        p = nullptr;
        return old;
    }
    HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
        Release();
        return ::CoCreateInstance(clsid, outer, context, __uuidof(T), reinterpret_cast<void**>(&p));
    }
    template <typename Q>
    HRESULT QueryInterface(Q** out) const {
        if (!out) return E_POINTER;
        if (!p) return E_NOINTERFACE;
        return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out));
    }

    T* p;
};

// A CComPtr filled by QueryInterface from another interface.
template <typename T>
class CComQIPtr : public CComPtr<T> {
public:
    CComQIPtr() {}
    CComQIPtr(T* other) : CComPtr<T>(other) {}
    CComQIPtr(IUnknown* other) {
        if (other) other->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&this->p));
    }
};

}  // namespace ATL

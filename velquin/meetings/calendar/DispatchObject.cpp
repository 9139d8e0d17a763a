#include "meetings/calendar/DispatchObject.h"

#include <vector>

DispatchObject::DispatchObject(const DispatchObject& other) : m_dispatch(other.m_dispatch) {
    if (m_dispatch) m_dispatch->AddRef();
}

DispatchObject& DispatchObject::operator=(const DispatchObject& other) {
    if (this != &other) {
        if (other.m_dispatch) other.m_dispatch->AddRef();
        Reset();
        m_dispatch = other.m_dispatch;
    }
    return *this;
}

DispatchObject::~DispatchObject() { Reset(); }

void DispatchObject::Reset() {
    if (m_dispatch) m_dispatch->Release();
    m_dispatch = nullptr;
}

DispatchObject DispatchObject::Query(IUnknown* unknown, REFIID iid) {
    if (!unknown) return DispatchObject();
    void* found = nullptr;
    if (FAILED(unknown->QueryInterface(iid, &found)) || !found) return DispatchObject();
    // The object model's interfaces are dual: each one is an IDispatch.
    return DispatchObject(static_cast<IDispatch*>(found));
}

bool DispatchObject::Supports(REFIID iid) const {
    if (!m_dispatch) return false;
    void* found = nullptr;
    if (FAILED(m_dispatch->QueryInterface(iid, &found)) || !found) return false;
    static_cast<IUnknown*>(found)->Release();
    return true;
}

HRESULT DispatchObject::Invoke(const wchar_t* name, WORD flags, std::initializer_list<VARIANT> args,
                               VARIANT* out) const {
    if (!m_dispatch) return E_POINTER;
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = m_dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    // IDispatch takes the arguments last first.
    std::vector<VARIANT> reversed(args.begin(), args.end());
    std::vector<VARIANT>(reversed.rbegin(), reversed.rend()).swap(reversed);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, UINT(reversed.size()), 0};
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    EXCEPINFO exception = {};
    hr = m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, out, &exception, nullptr);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

HRESULT DispatchObject::GetProperty(const wchar_t* name, VARIANT& out) const {
    VariantClear(&out);
    return Invoke(name, DISPATCH_PROPERTYGET, {}, &out);
}

HRESULT DispatchObject::PutProperty(const wchar_t* name, const VARIANT& value) const {
    return Invoke(name, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

HRESULT DispatchObject::Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* out) const {
    if (out) VariantClear(out);
    return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, out);
}

HRESULT DispatchObject::GetObject(const wchar_t* name, DispatchObject& out, std::initializer_list<VARIANT> args) const {
    out = DispatchObject();
    ScopedVariant result;
    const HRESULT hr = Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, &result.value);
    if (FAILED(hr)) return hr;
    IUnknown* unknown = nullptr;
    if (result.value.vt == VT_DISPATCH) unknown = result.value.pdispVal;
    else if (result.value.vt == VT_UNKNOWN) unknown = result.value.punkVal;
    out = Query(unknown);
    return out ? S_OK : E_POINTER;
}

HRESULT DispatchObject::GetAs(const wchar_t* name, VARTYPE type, VARIANT& out) const {
    HRESULT hr = GetProperty(name, out);
    if (SUCCEEDED(hr)) hr = VariantChangeType(&out, &out, 0, type);
    return hr;
}

HRESULT DispatchObject::GetText(const wchar_t* name, std::wstring& out) const {
    ScopedVariant value;
    const HRESULT hr = GetAs(name, VT_BSTR, value.value);
    if (SUCCEEDED(hr)) out.assign(value.value.bstrVal ? value.value.bstrVal : L"", SysStringLen(value.value.bstrVal));
    return hr;
}

HRESULT DispatchObject::GetInt(const wchar_t* name, long& out) const {
    ScopedVariant value;
    const HRESULT hr = GetAs(name, VT_I4, value.value);
    if (SUCCEEDED(hr)) out = value.value.lVal;
    return hr;
}

HRESULT DispatchObject::GetBool(const wchar_t* name, bool& out) const {
    ScopedVariant value;
    const HRESULT hr = GetAs(name, VT_BOOL, value.value);
    if (SUCCEEDED(hr)) out = value.value.boolVal != VARIANT_FALSE;
    return hr;
}

VARIANT IntArg(long value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT BoolArg(bool value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT DateArg(double date) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DATE;
    v.date = date;
    return v;
}

VARIANT BstrArg(BSTR text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = text;
    return v;
}

VARIANT MissingArg() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

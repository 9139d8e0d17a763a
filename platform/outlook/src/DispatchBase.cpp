#include "DispatchBase.h"

HRESULT DispatchBase::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch);
    for (const IID& answered : m_interfaces) known = known || IsEqualIID(iid, answered);
    if (!known) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IDispatch*>(this);
    return S_OK;
}

ULONG DispatchBase::Release() {
    const ULONG left = InterlockedDecrement(&m_refs);
    if (left == 0) delete this;
    return left;
}

HRESULT DispatchBase::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

HRESULT DispatchBase::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT DispatchBase::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    HRESULT result = S_OK;
    for (UINT n = 0; n < count; ++n) {
        ids[n] = DISPID_UNKNOWN;
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (_wcsicmp(m_members[i].c_str(), names[n]) == 0) ids[n] = DISPID(i + 1);
        }
        if (ids[n] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT DispatchBase::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO* exception, UINT*) {
    if (id < 1 || size_t(id) > m_members.size()) return DISP_E_MEMBERNOTFOUND;
    if (result) VariantInit(result);
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const HRESULT hr = Member(m_members[size_t(id) - 1], put, Args{params}, result);
    if (hr == DISP_E_EXCEPTION && exception) {
        *exception = EXCEPINFO();
        exception->scode = E_FAIL;
        exception->bstrDescription = SysAllocString(L"The operation failed.");
    }
    return hr;
}

VARIANT* DispatchBase::Args::At(size_t i) const {
    if (!params || i >= params->cArgs) return nullptr;
    VARIANT* arg = &params->rgvarg[params->cArgs - 1 - i];
    if (arg->vt == VT_ERROR && arg->scode == DISP_E_PARAMNOTFOUND) return nullptr;
    return (arg->vt & VT_BYREF) && arg->vt == (VT_VARIANT | VT_BYREF) ? arg->pvarVal : arg;
}

std::wstring DispatchBase::Args::Text(size_t i) const {
    VARIANT* arg = At(i);
    if (!arg) return std::wstring();
    VARIANT copy;
    VariantInit(&copy);
    std::wstring text;
    if (SUCCEEDED(VariantChangeType(&copy, arg, 0, VT_BSTR)) && copy.bstrVal)
        text.assign(copy.bstrVal, SysStringLen(copy.bstrVal));
    VariantClear(&copy);
    return text;
}

long DispatchBase::Args::Int(size_t i, long otherwise) const {
    VARIANT* arg = At(i);
    VARIANT copy;
    VariantInit(&copy);
    const long value = arg && SUCCEEDED(VariantChangeType(&copy, arg, 0, VT_I4)) ? copy.lVal : otherwise;
    VariantClear(&copy);
    return value;
}

bool DispatchBase::Args::Bool(size_t i, bool otherwise) const {
    VARIANT* arg = At(i);
    VARIANT copy;
    VariantInit(&copy);
    const bool value = arg && SUCCEEDED(VariantChangeType(&copy, arg, 0, VT_BOOL)) ? copy.boolVal != VARIANT_FALSE
                                                                                   : otherwise;
    VariantClear(&copy);
    return value;
}

void DispatchBase::SetText(VARIANT* result, const std::wstring& text) {
    if (!result) return;
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocStringLen(text.data(), UINT(text.size()));
}

void DispatchBase::SetInt(VARIANT* result, long value) {
    if (!result) return;
    result->vt = VT_I4;
    result->lVal = value;
}

void DispatchBase::SetBool(VARIANT* result, bool value) {
    if (!result) return;
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void DispatchBase::SetObject(VARIANT* result, DispatchBase* object) {
    if (!result) {
        if (object) object->Release();
        return;
    }
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}

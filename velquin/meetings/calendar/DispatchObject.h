#pragma once

#include <windows.h>
#include <oleauto.h>

#include <initializer_list>
#include <string>

// A late-bound COM object: every member is reached through IDispatch by
// name, so the same calls serve any server that implements the object
// model, whatever its type library. Holds one reference.
class DispatchObject {
public:
    DispatchObject() = default;
    // Takes over `dispatch` (its reference is this object's).
    explicit DispatchObject(IDispatch* dispatch) : m_dispatch(dispatch) {}
    DispatchObject(const DispatchObject& other);
    DispatchObject& operator=(const DispatchObject& other);
    ~DispatchObject();

    // The IDispatch of `unknown` (queried; `unknown` keeps its reference).
    static DispatchObject Query(IUnknown* unknown, REFIID iid = IID_IDispatch);

    explicit operator bool() const { return m_dispatch != nullptr; }
    IDispatch* Get() const { return m_dispatch; }
    // Whether the object answers `iid` (a published interface of its model).
    bool Supports(REFIID iid) const;

    // A property's value; `out` is cleared first.
    HRESULT GetProperty(const wchar_t* name, VARIANT& out) const;
    HRESULT PutProperty(const wchar_t* name, const VARIANT& value) const;
    // A method; `args` in the order of the member's parameters; `out` may be
    // null. DISP_E_EXCEPTION when the member raised an exception.
    HRESULT Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* out = nullptr) const;
    // A property or method that gives an object: E_POINTER when it gives
    // none.
    HRESULT GetObject(const wchar_t* name, DispatchObject& out, std::initializer_list<VARIANT> args = {}) const;
    HRESULT GetText(const wchar_t* name, std::wstring& out) const;
    HRESULT GetInt(const wchar_t* name, long& out) const;
    HRESULT GetBool(const wchar_t* name, bool& out) const;

private:
    HRESULT Invoke(const wchar_t* name, WORD flags, std::initializer_list<VARIANT> args, VARIANT* out) const;
    // A property's value changed to `type`.
    HRESULT GetAs(const wchar_t* name, VARTYPE type, VARIANT& out) const;
    void Reset();

    IDispatch* m_dispatch = nullptr;
};

// VARIANT makers for the arguments (the caller's VARIANTs hold no
// reference: a BSTR one is owned by a ScopedBstr).
VARIANT IntArg(long value);
VARIANT BoolArg(bool value);
VARIANT DateArg(double date);
VARIANT BstrArg(BSTR text);
// The "missing" argument of an omitted optional parameter.
VARIANT MissingArg();

// A BSTR freed when it goes out of scope.
class ScopedBstr {
public:
    explicit ScopedBstr(const std::wstring& text) : m_text(SysAllocStringLen(text.data(), UINT(text.size()))) {}
    ~ScopedBstr() { SysFreeString(m_text); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    BSTR Get() const { return m_text; }
    VARIANT Arg() const { return BstrArg(m_text); }

private:
    BSTR m_text;
};

// A VARIANT cleared when it goes out of scope.
struct ScopedVariant {
    VARIANT value;
    ScopedVariant() { VariantInit(&value); }
    ~ScopedVariant() { VariantClear(&value); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
};

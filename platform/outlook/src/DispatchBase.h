#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

// The stand-in's objects: IDispatch by member name (each object lists its
// members; a DISPID is the member's place in the list), plus the published
// interface ids an object of its kind answers (every one of them is this
// same dual interface).
class DispatchBase : public IDispatch {
public:
    DispatchBase(std::vector<std::wstring> members, std::vector<IID> interfaces)
        : m_members(std::move(members)), m_interfaces(std::move(interfaces)) {}
    virtual ~DispatchBase() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override;

protected:
    // The arguments of one call, in the member's parameter order.
    struct Args {
        DISPPARAMS* params;
        size_t Count() const { return params ? params->cArgs : 0; }
        // Argument i (0 first), or null when not given.
        VARIANT* At(size_t i) const;
        std::wstring Text(size_t i) const;
        long Int(size_t i, long otherwise = 0) const;
        bool Bool(size_t i, bool otherwise = false) const;
    };
    // One member call; `put` for a property assignment (its value is
    // args.At(0)). `result` may be null.
    virtual HRESULT Member(const std::wstring& name, bool put, const Args& args, VARIANT* result) = 0;

    static void SetText(VARIANT* result, const std::wstring& text);
    static void SetInt(VARIANT* result, long value);
    static void SetBool(VARIANT* result, bool value);
    // Hands `object` (a new object with one reference) to the result, or
    // releases it without a result.
    static void SetObject(VARIANT* result, DispatchBase* object);

private:
    LONG m_refs = 1;
    std::vector<std::wstring> m_members;
    std::vector<IID> m_interfaces;
};

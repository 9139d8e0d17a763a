#pragma once
#include <windows.h>
#include <vector>
#include <memory>

namespace DuiLib {

// A callable bound to an object (or none) that takes the event as void* and
// returns whether dispatch continues. Equal delegates compare equal, so -=
// removes what += added.
class CDelegateBase {
public:
    CDelegateBase(void* pObject, void* pFnKey) : m_pObject(pObject), m_pFnKey(pFnKey) {}
    virtual ~CDelegateBase() = default;
    bool Equals(const CDelegateBase& rhs) const { return m_pObject == rhs.m_pObject && m_pFnKey == rhs.m_pFnKey && SameKind(rhs); }
    bool operator()(void* param) { return Invoke(param); }
    virtual CDelegateBase* Copy() const = 0;
    void* GetObject() const { return m_pObject; }
protected:
    virtual bool Invoke(void* param) = 0;
    virtual bool SameKind(const CDelegateBase& rhs) const = 0;
private:
    void* m_pObject;
    void* m_pFnKey;
};

class CDelegateStatic : public CDelegateBase {
public:
    typedef bool (*Fn)(void*);
    explicit CDelegateStatic(Fn fn) : CDelegateBase(nullptr, reinterpret_cast<void*>(fn)), m_fn(fn) {}
    CDelegateBase* Copy() const override { return new CDelegateStatic(*this); }
protected:
    bool Invoke(void* param) override { return m_fn(param); }
    bool SameKind(const CDelegateBase& rhs) const override { return dynamic_cast<const CDelegateStatic*>(&rhs) != nullptr; }
private:
    Fn m_fn;
};

template <class O, class T>
class CDelegate : public CDelegateBase {
public:
    typedef bool (T::*Fn)(void*);
    CDelegate(O* pObj, Fn fn) : CDelegateBase(pObj, nullptr), m_obj(pObj), m_fn(fn) {}
    CDelegateBase* Copy() const override { return new CDelegate(*this); }
protected:
    bool Invoke(void* param) override { return (m_obj->*m_fn)(param); }
    bool SameKind(const CDelegateBase& rhs) const override {
        auto p = dynamic_cast<const CDelegate*>(&rhs);
        return p && p->m_fn == m_fn;
    }
private:
    O* m_obj;
    Fn m_fn;
};

template <class O, class T>
CDelegate<O, T> MakeDelegate(O* pObject, bool (T::*pFn)(void*)) { return CDelegate<O, T>(pObject, pFn); }
inline CDelegateStatic MakeDelegate(bool (*pFn)(void*)) { return CDelegateStatic(pFn); }

// A list of delegates. Calling it runs each in order until one returns false.
// Delegates added or removed while it runs take effect safely: removed ones
// are not called again, added ones wait for the next call.
class CEventSource {
public:
    CEventSource() = default;
    CEventSource(const CEventSource&) = delete;
    CEventSource& operator=(const CEventSource&) = delete;
    ~CEventSource();
    explicit operator bool() const;
    void operator+=(const CDelegateBase& d);
    void operator+=(bool (*pFn)(void*));
    void operator-=(const CDelegateBase& d);
    void operator-=(bool (*pFn)(void*));
    bool operator()(void* param);
    int GetCount() const;
    void Clear();
private:
    void Compact();
    std::vector<std::unique_ptr<CDelegateBase>> m_list;
    int m_depth = 0;
    bool* m_pAlive = nullptr;
};

} // namespace DuiLib

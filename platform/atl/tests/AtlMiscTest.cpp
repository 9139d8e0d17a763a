#include <gtest/gtest.h>

#include "atl/Atl.h"

namespace {

// A COM object that counts its references.
class Counted : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid != IID_IUnknown) return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    ULONG refs = 1;
};

TEST(AtlComPtr, HoldsExactlyOneReference) {
    Counted obj;
    {
        CComPtr<IUnknown> a(&obj);
        EXPECT_EQ(obj.refs, 2u);
        CComPtr<IUnknown> b(a);
        EXPECT_EQ(obj.refs, 3u);
        b = nullptr;
        EXPECT_EQ(obj.refs, 2u);
        CComPtr<IUnknown> c(std::move(a));
        EXPECT_EQ(obj.refs, 2u);
        EXPECT_EQ(a.p, nullptr);
    }
    EXPECT_EQ(obj.refs, 1u);
}

TEST(AtlModule, ResourceInstanceSwitchesAndReturnsPrevious) {
    HINSTANCE own = _AtlBaseModule.GetModuleInstance();
    EXPECT_EQ(own, GetModuleHandleW(nullptr));
    EXPECT_FALSE(_AtlBaseModule.InitFailed());
    HINSTANCE fake = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x123450000ull));
    EXPECT_EQ(_AtlBaseModule.SetResourceInstance(fake), own);
    EXPECT_EQ(_AtlBaseModule.GetResourceInstance(), fake);
    EXPECT_EQ(_AtlBaseModule.SetResourceInstance(nullptr), fake);
    EXPECT_EQ(_AtlBaseModule.GetResourceInstance(), nullptr);
    _AtlBaseModule.SetResourceInstance(own);
}

class Filter : public WTL::CMessageFilter {
public:
    explicit Filter(WTL::CMessageLoop* loop, bool take) : m_loop(loop), m_take(take) {}
    BOOL PreTranslateMessage(MSG*) override {
        ++calls;
        if (removeSelf) m_loop->RemoveMessageFilter(this);
        return m_take;
    }
    int calls = 0;
    bool removeSelf = false;

private:
    WTL::CMessageLoop* m_loop;
    bool m_take;
};

TEST(WtlMessageLoop, FiltersAskedNewestFirstAndMayRemoveThemselves) {
    WTL::CMessageLoop loop;
    Filter older(&loop, true), newer(&loop, false);
    EXPECT_TRUE(loop.AddMessageFilter(&older));
    EXPECT_TRUE(loop.AddMessageFilter(&newer));
    EXPECT_FALSE(loop.AddMessageFilter(&newer));
    EXPECT_FALSE(loop.AddMessageFilter(nullptr));
    newer.removeSelf = true;
    MSG msg = {};
    EXPECT_TRUE(loop.PreTranslateMessage(&msg));
    EXPECT_EQ(newer.calls, 1);
    EXPECT_EQ(older.calls, 1);
    EXPECT_FALSE(loop.HasFilter(&newer));
    EXPECT_TRUE(loop.RemoveMessageFilter(&older));
    EXPECT_FALSE(loop.RemoveMessageFilter(&older));
    EXPECT_FALSE(loop.PreTranslateMessage(&msg));
}

}  // namespace

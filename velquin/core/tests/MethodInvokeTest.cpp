#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"

namespace {

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class Target {
public:
    virtual ~Target() { DropMethodInvokes(this); }
    void Step(int n) { calls.push_back(n); }
    void Text(const std::wstring& text) { texts.push_back(text); }
    void Pointer(void* p, INT_PTR v, UINT_PTR w) {
        pointers.push_back(p);
        values.push_back(v);
        wide.push_back(w);
    }
    int Four(int a, unsigned long b, const std::wstring& c, int d) {
        calls.push_back(a + static_cast<int>(b) + d + static_cast<int>(c.size()));
        return 0;
    }
    void Handle(HWND window) { handles.push_back(window); }
    std::vector<int> calls;
    std::vector<std::wstring> texts;
    std::vector<void*> pointers;
    std::vector<INT_PTR> values;
    std::vector<UINT_PTR> wide;
    std::vector<HWND> handles;
};

// Counts live copies so a test can see argument copies freed.
struct Counted {
    static int live;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;

struct CountedTarget {
    void Take(const Counted&) { ++taken; }
    int taken = 0;
};

class DeferredCalls : public ::testing::Test {
protected:
    void SetUp() override {
        CMethodInvokeManager manager(GetModuleHandleW(nullptr));
        GetMethodInvokeWnd() = manager.Window();
        ASSERT_NE(GetMethodInvokeWnd(), nullptr);
    }
    void TearDown() override { DestroyMethodInvokeWnd(GetMethodInvokeWnd()); }
};

TEST_F(DeferredCalls, RunLaterInPostingOrder) {
    Target t;
    EXPECT_TRUE(PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&t, &Target::Step, 1)));
    EXPECT_TRUE(PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&t, &Target::Step, 2)));
    EXPECT_TRUE(t.calls.empty());
    PumpMessages();
    EXPECT_EQ(t.calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(PendingMethodInvokeCount(), 0u);
}

TEST_F(DeferredCalls, ReferenceArgumentGetsTheValueAtPostTime) {
    Target t;
    std::wstring text = L"before";
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<std::wstring>(&t, &Target::Text, text));
    text = L"after";
    PumpMessages();
    ASSERT_EQ(t.texts.size(), 1u);
    EXPECT_EQ(t.texts[0], L"before");
}

TEST_F(DeferredCalls, PointerSizedArgumentsKeepTheirHighBits) {
    Target t;
    void* p = reinterpret_cast<void*>(static_cast<UINT_PTR>(0x1234567890ull));
    const INT_PTR v = static_cast<INT_PTR>(0x7FFF00001111ll);
    const UINT_PTR w = static_cast<UINT_PTR>(0xABCD00002222ull);
    HWND h = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x5500000077ull));
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&t, &Target::Pointer, p, v, w));
    // A window handle stored for a void* parameter, as the container does.
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<HWND>(&t, &Target::Handle, h));
    // Stored types differing from the member's: int stored for unsigned long.
    PostMethodInvoke(GetMethodInvokeWnd(),
                     NewMethodInvoke<int, int, std::wstring, int>(&t, &Target::Four, 1, 2, std::wstring(L"abc"), 4));
    PumpMessages();
    ASSERT_EQ(t.pointers.size(), 1u);
    EXPECT_EQ(t.pointers[0], p);
    EXPECT_EQ(t.values[0], v);
    EXPECT_EQ(t.wide[0], w);
    ASSERT_EQ(t.handles.size(), 1u);
    EXPECT_EQ(t.handles[0], h);
    EXPECT_EQ(t.calls, std::vector<int>{10});
}

TEST_F(DeferredCalls, TargetDestroyedBeforeItsCallRunsDropsTheCall) {
    auto* t = new Target;
    Target other;
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(t, &Target::Step, 1));
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&other, &Target::Step, 2));
    delete t;  // would crash (use after free) if the call still ran
    PumpMessages();
    EXPECT_EQ(other.calls, std::vector<int>{2});
    EXPECT_EQ(PendingMethodInvokeCount(), 0u);
}

TEST_F(DeferredCalls, ArgumentCopiesAreFreedWhetherRunOrDropped) {
    CountedTarget t;
    {
        Counted c;
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<Counted>(&t, &CountedTarget::Take, c));
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<Counted>(&t, &CountedTarget::Take, c));
    }
    EXPECT_EQ(Counted::live, 2);
    DropMethodInvokes(&t);
    PumpMessages();
    EXPECT_EQ(t.taken, 0);
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(DeferredCalls, PostAfterDestroyIsRefusedAndNeverRuns) {
    Target t;
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&t, &Target::Step, 1));
    DestroyMethodInvokeWnd(GetMethodInvokeWnd());
    EXPECT_EQ(GetMethodInvokeWnd(), nullptr);
    EXPECT_EQ(PendingMethodInvokeCount(), 0u);  // the queued one was freed
    EXPECT_FALSE(PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&t, &Target::Step, 2)));
    PumpMessages();
    EXPECT_TRUE(t.calls.empty());
}

TEST_F(DeferredCalls, CloseDestroysTheWindowAndClearsTheHandle) {
    HWND window = GetMethodInvokeWnd();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetMethodInvokeWnd(), nullptr);
}

TEST_F(DeferredCalls, NullOrUnknownCallObjectIsIgnored) {
    Target t;
    SendMessageW(GetMethodInvokeWnd(), WM_PTUI_METHOD_INVOKE, 0, 0);
    // An object that was never posted through PostMethodInvoke is not run.
    MethodInvoke* stray = NewMethodInvoke(&t, &Target::Step, 5);
    SendMessageW(GetMethodInvokeWnd(), WM_PTUI_METHOD_INVOKE, reinterpret_cast<WPARAM>(stray), 0);
    EXPECT_TRUE(t.calls.empty());
    delete stray;
}

}  // namespace

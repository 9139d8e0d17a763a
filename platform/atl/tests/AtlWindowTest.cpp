#include <gtest/gtest.h>

#include <vector>

#include "atl/Atl.h"

namespace {

const UINT kPing = WM_APP + 1;
const UINT kPass = WM_APP + 2;

class BaseWnd : public CWindowImpl<BaseWnd, CWindow, CWinTraits<WS_POPUP, 0>> {
public:
    DECLARE_WND_CLASS(L"VqAtlTestBase")
    BEGIN_MSG_MAP(BaseWnd)
        MESSAGE_HANDLER(kPing, OnPing)
        MESSAGE_HANDLER(kPass, OnPass)
    END_MSG_MAP()

    LRESULT OnPing(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) + 1; }
    LRESULT OnPass(UINT, WPARAM, LPARAM, BOOL& handled) {
        handled = FALSE;  // lets the default procedure answer
        ++passes;
        return 99;
    }
    void OnFinalMessage(HWND window) override { finalWindow = window; }

    int passes = 0;
    HWND finalWindow = nullptr;
};

class DerivedWnd : public BaseWnd {
public:
    BEGIN_MSG_MAP(DerivedWnd)
        MESSAGE_HANDLER(WM_APP + 3, OnOwn)
        CHAIN_MSG_MAP(BaseWnd)
    END_MSG_MAP()
    LRESULT OnOwn(UINT, WPARAM, LPARAM, BOOL&) { return 7; }
};

TEST(AtlWindow, CreatesWindowAndDispatchesThroughItsMap) {
    BaseWnd w;
    ASSERT_NE(w.Create(nullptr), nullptr);
    EXPECT_TRUE(w.IsWindow());
    EXPECT_EQ(w.SendMessage(kPing, 41), 42);
    // An unhandled handler falls through to DefWindowProc, which answers 0.
    EXPECT_EQ(w.SendMessage(kPass), 0);
    EXPECT_EQ(w.passes, 1);
    HWND h = w.m_hWnd;
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_EQ(w.finalWindow, h);
    EXPECT_EQ(w.m_hWnd, nullptr);
}

// An object that deletes itself (and its window) from inside one of its
// handlers, while an outer dispatch for it is still running.
class SelfDeletingWnd : public CWindowImpl<SelfDeletingWnd, CWindow, CWinTraits<WS_POPUP, 0>> {
public:
    DECLARE_WND_CLASS(L"VqAtlTestSelfDeleting")
    explicit SelfDeletingWnd(bool* gone) : gone_(gone) {}
    ~SelfDeletingWnd() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
        *gone_ = true;
    }
    BEGIN_MSG_MAP(SelfDeletingWnd)
        MESSAGE_HANDLER(kPing, OnOuter)
        MESSAGE_HANDLER(kPass, OnInner)
    END_MSG_MAP()
    LRESULT OnOuter(UINT, WPARAM, LPARAM, BOOL& handled) {
        SendMessage(kPass);  // the object dies in here
        handled = FALSE;     // the outer dispatch must not fall back to the object
        return 5;
    }
    LRESULT OnInner(UINT, WPARAM, LPARAM, BOOL&) {
        delete this;
        return 1;
    }

private:
    bool* gone_;
};

TEST(AtlWindow, AnObjectDeletedInItsOwnHandlerIsNotTouchedAgain) {
    bool gone = false;
    auto* w = new SelfDeletingWnd(&gone);
    HWND h = w->Create(nullptr);
    ASSERT_NE(h, nullptr);
    ::SendMessageW(h, kPing, 0, 0);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(::IsWindow(h));
}

TEST(AtlWindow, ChainedMapReachesBaseHandlers) {
    DerivedWnd w;
    ASSERT_NE(w.Create(nullptr), nullptr);
    EXPECT_EQ(w.SendMessage(WM_APP + 3), 7);
    EXPECT_EQ(w.SendMessage(kPing, 1), 2);
    w.DestroyWindow();
}

class ChildWnd : public CWindowImpl<ChildWnd> {
public:
    BEGIN_MSG_MAP(ChildWnd)
    END_MSG_MAP()
};

TEST(AtlWindow, CreateTakesRectByReferenceAndChildIdByNumber) {
    BaseWnd parent;
    RECT pr = {0, 0, 200, 100};
    ASSERT_NE(parent.Create(nullptr, pr), nullptr);
    ChildWnd child;
    RECT rc = {10, 20, 60, 50};
    ASSERT_NE(child.Create(parent, rc, L"child", 0, 0, 1234), nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), 1234);
    RECT got = {};
    child.GetClientRect(&got);
    EXPECT_EQ(got.right, 50);
    EXPECT_EQ(got.bottom, 30);
    EXPECT_EQ(child.GetParent(), parent.m_hWnd);
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);  // destroyed with its parent
}

TEST(AtlWindow, SecondCreateOnSameObjectFails) {
    BaseWnd w;
    ASSERT_NE(w.Create(nullptr), nullptr);
    EXPECT_EQ(w.Create(nullptr), nullptr);
    w.DestroyWindow();
}

class Subclasser : public CWindowImpl<Subclasser> {
public:
    BEGIN_MSG_MAP(Subclasser)
        MESSAGE_HANDLER(kPing, OnPing)
    END_MSG_MAP()
    LRESULT OnPing(UINT, WPARAM, LPARAM, BOOL&) { return 1000; }
};

TEST(AtlWindow, SubclassesForeignWindowAndRestoresIt) {
    HWND edit = CreateWindowExW(0, L"STATIC", L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    Subclasser s;
    ASSERT_TRUE(s.SubclassWindow(edit));
    EXPECT_EQ(SendMessageW(edit, kPing, 0, 0), 1000);
    // Unhandled messages still reach the control's own procedure.
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 1);
    EXPECT_EQ(s.UnsubclassWindow(), edit);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    EXPECT_NE(SendMessageW(edit, kPing, 0, 0), 1000);
    DestroyWindow(edit);
}

class SelfDeleting : public CWindowImpl<SelfDeleting> {
public:
    explicit SelfDeleting(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeleting() override { *m_deleted = true; }
    BEGIN_MSG_MAP(SelfDeleting)
    END_MSG_MAP()
    void OnFinalMessage(HWND) override { delete this; }

private:
    bool* m_deleted;
};

TEST(AtlWindow, ObjectMayDeleteItselfOnFinalMessage) {
    bool deleted = false;
    auto* w = new SelfDeleting(&deleted);
    HWND h = w->Create(nullptr, nullptr, nullptr, WS_POPUP);
    ASSERT_NE(h, nullptr);
    DestroyWindow(h);
    EXPECT_TRUE(deleted);
}

}  // namespace

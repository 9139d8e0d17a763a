#include <gtest/gtest.h>
#include "DuiTestSupport.h"

using namespace DuiLib;
using duitest::Surface;

namespace {

const wchar_t kTwoButtons[] =
    L"<Window><VerticalLayout name=\"root\">"
    L"<Button name=\"one\" height=\"30\"/><Button name=\"two\" height=\"30\"/>"
    L"</VerticalLayout></Window>";

// Deletes the sender of the first click it hears, from inside the dispatch.
class Deleter : public INotifyUI {
public:
    void Notify(TNotifyUI& msg) override
    {
        if (msg.sType != L"click" || done) return;
        done = true;
        auto parent = static_cast<CContainerUI*>(msg.pSender->GetParent()->GetInterface(L"Container"));
        parent->SetDelayedDestroy(delayed);
        parent->Remove(msg.pSender);
    }
    bool delayed = false;
    bool done = false;
};

TEST(Reentry, ControlDeletedInItsOwnClickHandler)
{
    for (bool delayed : {false, true}) {
        Surface s(kTwoButtons);
        Deleter d;
        d.delayed = delayed;
        s.pm.AddNotifier(&d);
        s.ClickControl(L"one");        // the button dies while its BUTTONUP runs
        EXPECT_EQ(s.Find(L"one"), nullptr) << delayed;
        s.pm.DispatchPostedNotifications();
        s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        s.ClickControl(L"two");
        EXPECT_EQ(s.notes.Filtered({L"click"}), (std::vector<std::wstring>{L"click:one", L"click:two"})) << delayed;
    }
}

TEST(Reentry, ControlDeletedByItsOwnEventListener)
{
    Surface s(kTwoButtons);
    CControlUI* one = s.Find(L"one");
    struct Killer {
        CContainerUI* parent;
        CControlUI* victim;
        bool OnEvent(void* p)
        {
            if (static_cast<TEventUI*>(p)->Type != UIEVENT_BUTTONDOWN) return true;
            parent->SetDelayedDestroy(false);
            parent->Remove(victim);
            return true;
        }
    } killer{static_cast<CContainerUI*>(s.Find(L"root")), one};
    one->OnEvent += MakeDelegate(&killer, &Killer::OnEvent);
    s.ClickControl(L"one");
    EXPECT_EQ(s.Find(L"one"), nullptr);
    EXPECT_TRUE(s.notes.Filtered({L"click"}).empty());
}

class SelfRemover : public INotifyUI {
public:
    explicit SelfRemover(CPaintManagerUI& pm) : m_pm(pm) {}
    void Notify(TNotifyUI&) override { ++count; m_pm.RemoveNotifier(this); m_pm.RemoveNotifier(next); }
    CPaintManagerUI& m_pm;
    INotifyUI* next = nullptr;
    int count = 0;
};

TEST(Reentry, ListenerRemovedDuringDispatch)
{
    Surface s(kTwoButtons);
    SelfRemover first(s.pm);
    duitest::RecordingNotifier second;
    s.pm.RemoveNotifier(&s.notes);
    s.pm.AddNotifier(&first);
    s.pm.AddNotifier(&second);
    first.next = &second;
    s.pm.SendNotify(s.Find(L"one"), L"custom");
    s.pm.SendNotify(s.Find(L"one"), L"custom");
    EXPECT_EQ(first.count, 1);
    EXPECT_TRUE(second.log.empty());   // removed before its turn
}

TEST(Reentry, DelegateRemovedOrSourceDestroyedDuringDispatch)
{
    struct Counter {
        CEventSource* src = nullptr;
        int a = 0, b = 0;
        bool A(void*) { ++a; *src -= MakeDelegate(this, &Counter::B); return true; }
        bool B(void*) { ++b; return true; }
    } c;
    CEventSource src;
    c.src = &src;
    src += MakeDelegate(&c, &Counter::A);
    src += MakeDelegate(&c, &Counter::B);
    src += MakeDelegate(&c, &Counter::B);   // duplicates are ignored
    EXPECT_EQ(src.GetCount(), 2);
    src(nullptr);
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(src.GetCount(), 1);

    auto* owned = new CEventSource;
    struct Destroyer {
        CEventSource* victim;
        int after = 0;
        bool Kill(void*) { delete victim; return true; }
        bool After(void*) { ++after; return true; }
    } d{owned};
    *owned += MakeDelegate(&d, &Destroyer::Kill);
    *owned += MakeDelegate(&d, &Destroyer::After);
    EXPECT_FALSE((*owned)(nullptr));
    EXPECT_EQ(d.after, 0);
}

int g_freed = 0;
void CountFree(LPARAM p) { delete reinterpret_cast<int*>(p); ++g_freed; }

TEST(Reentry, PostedNotificationWhoseSenderDiedIsDroppedAndItsDataFreed)
{
    Surface s(kTwoButtons);
    g_freed = 0;
    CControlUI* one = s.Find(L"one");
    s.pm.SendNotify(one, L"asyncop_shellexecute", 0, reinterpret_cast<LPARAM>(new int(5)), true, CountFree);
    s.pm.SendNotify(s.Find(L"two"), L"asyncop_shellexecute", 0, reinterpret_cast<LPARAM>(new int(6)), true, CountFree);
    EXPECT_EQ(s.pm.GetPostedNotificationCount(), 2);
    EXPECT_TRUE(s.notes.Filtered({L"asyncop_shellexecute"}).empty());   // not yet delivered
    auto root = static_cast<CContainerUI*>(s.Find(L"root"));
    root->SetDelayedDestroy(false);
    root->Remove(one);
    s.pm.DispatchPostedNotifications();
    EXPECT_EQ(s.notes.Filtered({L"asyncop_shellexecute"}), std::vector<std::wstring>{L"asyncop_shellexecute:two"});
    EXPECT_EQ(g_freed, 1);   // the dropped one; the delivered one belongs to its receiver
    delete reinterpret_cast<int*>(s.notes.last.lParam);
}

TEST(Reentry, ManagerDestroyedByANotifier)
{
    auto* s = new Surface(kTwoButtons);
    struct Closer : INotifyUI {
        Surface** target;
        void Notify(TNotifyUI& msg) override { if (msg.sType == L"click" && *target) { delete *target; *target = nullptr; } }
    } closer;
    Surface* holder = s;
    closer.target = &holder;
    s->pm.AddNotifier(&closer);
    RECT rc = s->Find(L"one")->GetPos();
    LRESULT r;
    s->pm.MessageHandler(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 2, rc.top + 2), r);
    s->pm.MessageHandler(WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 2, rc.top + 2), r);
    EXPECT_EQ(holder, nullptr);
}

} // namespace

namespace {

TEST(EventSources, NotifySizeAndDestroyListeners)
{
    Surface s(kTwoButtons);
    CControlUI* one = s.Find(L"one");
    struct Watch {
        int sizes = 0, destroys = 0;
        bool block = false;
        bool OnSize(void*) { ++sizes; return true; }
        bool OnDestroy(void*) { ++destroys; return true; }
        bool OnNotify(void* p) { return !(block && static_cast<TNotifyUI*>(p)->sType == L"click"); }
    } w;
    one->OnSize += MakeDelegate(&w, &Watch::OnSize);
    one->OnDestroy += MakeDelegate(&w, &Watch::OnDestroy);
    one->OnNotify += MakeDelegate(&w, &Watch::OnNotify);
    s.pm.SetInitSize(300, 300);
    s.pm.UpdateLayout();
    EXPECT_EQ(w.sizes, 1);
    w.block = true;
    s.ClickControl(L"one");
    EXPECT_TRUE(s.notes.Filtered({L"click"}).empty());   // the control's own listener kept it
    w.block = false;
    s.ClickControl(L"one");
    EXPECT_EQ(s.notes.Filtered({L"click"}).size(), 1u);
    auto root = static_cast<CContainerUI*>(s.Find(L"root"));
    root->SetDelayedDestroy(false);
    root->Remove(one);
    EXPECT_EQ(w.destroys, 1);
}

} // namespace

namespace {

int g_freedOnClose = 0;
void CountFreeOnClose(LPARAM p) { delete reinterpret_cast<int*>(p); ++g_freedOnClose; }

TEST(Reentry, PostedNotificationsOfAClosedWindowAreFreedNotDelivered)
{
    g_freedOnClose = 0;
    auto* s = new Surface(kTwoButtons);
    s->pm.SendNotify(s->Find(L"one"), L"later", 0, reinterpret_cast<LPARAM>(new int(1)), true, CountFreeOnClose);
    delete s;
    EXPECT_EQ(g_freedOnClose, 1);
}

} // namespace

// A control removed for a delayed delete may still ask the container it
// left while it goes; when the window's manager ends before the next turn,
// that container is still there to answer.
TEST(Reentry, ControlsWaitingForTheirDelayedDeleteGoBeforeTheTree)
{
    struct Former : CVerticalLayoutUI {
        bool* gone = nullptr;
        ~Former() override { *gone = true; }
    };
    struct Asker : CControlUI {
        const bool* formerGone = nullptr;
        int* seen = nullptr;  // 1: the container stood, 2: it was gone
        ~Asker() override { *seen = *formerGone ? 2 : 1; }
    };
    bool formerGone = false;
    int seen = 0;
    auto* s = new Surface(kTwoButtons);
    auto* former = new Former;
    former->gone = &formerGone;
    static_cast<CContainerUI*>(s->Find(L"root"))->Add(former);
    auto* asker = new Asker;
    asker->formerGone = &formerGone;
    asker->seen = &seen;
    former->Add(asker);
    former->SetDelayedDestroy(true);
    former->Remove(asker);  // queued, not deleted yet
    EXPECT_EQ(seen, 0);
    delete s;
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(formerGone);

    // The same when the container is removed after the control, both
    // waiting for the next turn: they go in the order they were removed.
    formerGone = false;
    seen = 0;
    s = new Surface(kTwoButtons);
    auto* root = static_cast<CContainerUI*>(s->Find(L"root"));
    former = new Former;
    former->gone = &formerGone;
    root->Add(former);
    asker = new Asker;
    asker->formerGone = &formerGone;
    asker->seen = &seen;
    former->Add(asker);
    former->SetDelayedDestroy(true);
    former->Remove(asker);
    root->SetDelayedDestroy(true);
    root->Remove(former);
    EXPECT_EQ(seen, 0);
    s->pm.DispatchPostedNotifications();
    delete s;
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(formerGone);
}

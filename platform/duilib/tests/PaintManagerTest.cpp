#include <gtest/gtest.h>

#include <functional>

#include "DuiTestSupport.h"
#include "UIDeferredLayout.h"

using namespace DuiLib;
using duitest::Surface;
using duitest::RectText;

namespace {

const wchar_t kForm[] =
    L"<Window size=\"400,300\">"
    L" <VerticalLayout name=\"root\" inset=\"10,10,10,10\" childpadding=\"5\" bkcolor=\"#FFFFFFFF\">"
    L"  <HorizontalLayout name=\"row\" height=\"30\" childpadding=\"4\">"
    L"   <Button name=\"ok\" text=\"OK\" width=\"80\" height=\"30\" bkcolor=\"#FF00FF00\"/>"
    L"   <Button name=\"cancel\" text=\"Cancel\" width=\"80\" height=\"30\"/>"
    L"   <Control name=\"gap\"/>"
    L"  </HorizontalLayout>"
    L"  <Edit name=\"input\" height=\"24\" maxchar=\"10\"/>"
    L"  <Option name=\"a\" group=\"g\" height=\"20\" text=\"A\" selected=\"true\"/>"
    L"  <Option name=\"b\" group=\"g\" height=\"20\" text=\"B\"/>"
    L"  <CheckBox name=\"check\" height=\"20\" text=\"C\"/>"
    L"  <Label name=\"link\" height=\"20\" showhtml=\"true\" text=\"go {a home}here{/a}\"/>"
    L"  <Control name=\"filler\"/>"
    L" </VerticalLayout>"
    L"</Window>";

TEST(PaintManager, FindsControlsByNameAndPoint)
{
    Surface s(kForm);
    ASSERT_NE(s.Find(L"ok"), nullptr);
    EXPECT_STREQ(s.Find(L"ok")->GetClass(), L"ButtonUI");
    EXPECT_EQ(s.Find(L"missing"), nullptr);
    EXPECT_EQ(s.pm.FindControl(POINT{15, 15}), s.Find(L"ok"));
    EXPECT_EQ(s.pm.FindControl(POINT{5, 5}), s.Find(L"root"));
    EXPECT_EQ(s.pm.FindSubControlByName(s.Find(L"row"), L"cancel"), s.Find(L"cancel"));
    EXPECT_EQ(s.pm.FindSubControlByClass(nullptr, L"OptionUI", 1), s.Find(L"b"));
}

struct LayoutCase {
    UINT scale;
    const wchar_t* name;
    RECT expected;
};

TEST(PaintManager, LaysOutAtEachScale)
{
    const LayoutCase cases[] = {
        {100, L"row", {10, 10, 390, 40}},   {100, L"ok", {10, 10, 90, 40}},
        {100, L"cancel", {94, 10, 174, 40}}, {100, L"gap", {178, 10, 390, 40}},
        {100, L"input", {10, 45, 390, 69}}, {100, L"a", {10, 74, 390, 94}},
        {100, L"filler", {10, 174, 390, 290}},
        {150, L"row", {15, 15, 585, 60}},   {150, L"ok", {15, 15, 135, 60}},
        {150, L"cancel", {141, 15, 261, 60}}, {150, L"input", {15, 68, 585, 104}},
        {150, L"filler", {15, 264, 585, 435}},
    };
    for (const LayoutCase& c : cases) {
        Surface s(kForm, c.scale);
        EXPECT_EQ(RectText(s.Find(c.name)->GetPos()), RectText(c.expected)) << c.name << " at " << c.scale;
    }
}

TEST(PaintManager, RelayoutsWhenTheScaleChanges)
{
    Surface s(kForm);
    s.pm.SetScaleFactor(150);
    s.pm.UpdateLayout();
    EXPECT_EQ(RectText(s.Find(L"ok")->GetPos()), L"15,15,135,60");
    EXPECT_EQ(s.Find(L"ok")->GetFixedWidth(), 80);
    EXPECT_EQ(s.Find(L"ok")->GetFixedWidth(true), 120);
}

TEST(PaintManager, ClickDeliversNotificationsInOrder)
{
    Surface s(kForm);
    s.notes.log.clear();
    s.ClickControl(L"ok");
    EXPECT_EQ(s.notes.Filtered({L"setfocus", L"click", L"killfocus"}),
              (std::vector<std::wstring>{L"setfocus:ok", L"click:ok"}));
    s.ClickControl(L"cancel");
    EXPECT_EQ(s.notes.Filtered({L"setfocus", L"click", L"killfocus"}),
              (std::vector<std::wstring>{L"setfocus:ok", L"click:ok", L"killfocus:ok", L"setfocus:cancel", L"click:cancel"}));
}

TEST(PaintManager, ReleaseOutsideTheButtonIsNoClick)
{
    Surface s(kForm);
    RECT rc = s.Find(L"ok")->GetPos();
    s.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 2, rc.top + 2));
    s.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 200));
    s.Send(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    EXPECT_TRUE(s.notes.Filtered({L"click"}).empty());
}

TEST(PaintManager, OptionGroupsAreExclusive)
{
    Surface s(kForm);
    auto a = static_cast<COptionUI*>(s.Find(L"a"));
    auto b = static_cast<COptionUI*>(s.Find(L"b"));
    EXPECT_TRUE(a->IsSelected());
    s.ClickControl(L"b");
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(s.notes.Filtered({L"selectchanged"}), (std::vector<std::wstring>{L"selectchanged:a", L"selectchanged:b"}));
    s.notes.log.clear();
    a->Selected(true, false);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(s.notes.Filtered({L"selectchanged"}).empty());
    auto check = static_cast<CCheckBoxUI*>(s.Find(L"check"));
    s.ClickControl(L"check");
    s.ClickControl(L"check");
    EXPECT_FALSE(check->GetCheck());
    EXPECT_EQ(s.notes.Filtered({L"selectchanged"}).size(), 2u);
}

TEST(PaintManager, TypingEditsTheFocusedEdit)
{
    Surface s(kForm);
    s.ClickControl(L"input");
    s.notes.log.clear();
    s.Type(L"hello");
    auto edit = static_cast<CEditUI*>(s.Find(L"input"));
    EXPECT_EQ(edit->GetText(), L"hello");
    EXPECT_EQ(s.notes.Filtered({L"textchanged"}).size(), 5u);
    s.Send(WM_CHAR, VK_BACK, 1);
    s.Send(WM_KEYDOWN, VK_HOME, 1);
    s.Type(L">");
    EXPECT_EQ(edit->GetText(), L">hell");
    s.Type(L"0123456789");   // limit 10
    EXPECT_EQ(edit->GetText().GetLength(), 10);
    s.notes.log.clear();
    s.Send(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(s.notes.Filtered({L"return"}), (std::vector<std::wstring>{L"return:input"}));
}

TEST(PaintManager, TabMovesFocusThroughTabStopsAndWraps)
{
    Surface s(kForm);
    std::vector<std::wstring> order;
    for (int i = 0; i < 7; ++i) {
        s.Send(WM_KEYDOWN, VK_TAB, 1);
        order.push_back(s.pm.GetFocus()->GetName().GetData());
    }
    EXPECT_EQ(order, (std::vector<std::wstring>{L"ok", L"cancel", L"input", L"a", L"b", L"check", L"ok"}));
    EXPECT_TRUE(s.pm.IsFocusIndicatorVisible());
    s.Send(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(s.notes.Filtered({L"click"}), (std::vector<std::wstring>{L"click:ok"}));
}

TEST(PaintManager, HtmlLinkClickReportsItsTarget)
{
    Surface s(kForm);
    HDC dc = CreateCompatibleDC(nullptr);
    RECT all = {0, 0, 400, 300};
    s.pm.PaintTo(dc, all);
    DeleteDC(dc);
    auto label = static_cast<CLabelUI*>(s.Find(L"link"));
    ASSERT_EQ(label->GetLinkCount(), 1);
    EXPECT_EQ(label->GetLinkContent(0), L"home");
    RECT rc = label->GetPos();
    EXPECT_EQ(label->HitTestLink(POINT{rc.left + 1, rc.top + 10}), -1);   // "go " is plain text
    s.notes.log.clear();
    SIZE sz = {0, 0};
    // Find a point inside the link rectangle and click there.
    POINT inside = {0, 0};
    for (int x = rc.left; x < rc.right; ++x)
        if (label->HitTestLink(POINT{x, (rc.top + rc.bottom) / 2}) == 0) { inside = {x + 1, (rc.top + rc.bottom) / 2}; break; }
    (void)sz;
    ASSERT_GT(inside.x, 0);
    s.Click(inside);
    EXPECT_EQ(s.notes.Filtered({L"link"}), (std::vector<std::wstring>{L"link:link"}));
}

TEST(PaintManager, TimersArriveAsTimerNotifications)
{
    Surface s(kForm);
    CControlUI* ok = s.Find(L"ok");
    ASSERT_TRUE(s.pm.SetTimer(ok, 7, 1000));
    EXPECT_TRUE(s.pm.FireTimer(ok, 7));
    EXPECT_EQ(s.notes.last.sType, L"timer");
    EXPECT_EQ(s.notes.last.wParam, 7u);
    EXPECT_TRUE(s.pm.KillTimer(ok, 7));
    EXPECT_FALSE(s.pm.FireTimer(ok, 7));
}

TEST(PaintManager, DefaultAttributeListsApplyByClassName)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder b;
    CControlUI* root = b.Create(L"<Window><Default name=\"Button\" value=\"height=&quot;33&quot; textcolor=&quot;#FF112233&quot;\"/>"
                                L"<VerticalLayout><Button name=\"x\"/><Button name=\"y\" height=\"10\"/></VerticalLayout></Window>",
                                nullptr, nullptr, &pm);
    ASSERT_NE(root, nullptr);
    pm.AttachDialog(root);
    EXPECT_EQ(pm.FindControl(L"x")->GetFixedHeight(), 33);
    EXPECT_EQ(static_cast<CButtonUI*>(pm.FindControl(L"x"))->GetTextColor(), 0xFF112233u);
    EXPECT_EQ(pm.FindControl(L"y")->GetFixedHeight(), 10);   // the element's own attribute wins
}

class Filter : public IMessageFilterUI {
public:
    LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override
    {
        seen.push_back(uMsg);
        if (uMsg == eat) { bHandled = true; return 42; }
        return 0;
    }
    UINT eat = 0;
    std::vector<UINT> seen;
};

TEST(PaintManager, MessageFiltersSeeAndCanTakeMessages)
{
    Surface s(kForm);
    Filter f;
    f.eat = WM_CHAR;
    s.pm.AddMessageFilter(&f);
    s.ClickControl(L"input");
    LRESULT r = 0;
    EXPECT_TRUE(s.pm.MessageHandler(WM_CHAR, L'x', 1, r));
    EXPECT_EQ(r, 42);
    EXPECT_EQ(s.Find(L"input")->GetText(), L"");
    EXPECT_FALSE(f.seen.empty());
    s.pm.RemoveMessageFilter(&f);
    Filter pre;
    pre.eat = WM_KEYDOWN;
    s.pm.AddPreMessageFilter(&pre);
    EXPECT_TRUE(s.pm.PreMessageHandler(WM_KEYDOWN, VK_TAB, 1, r));
    EXPECT_FALSE(s.pm.PreMessageHandler(WM_KEYUP, VK_TAB, 1, r));
}

} // namespace

namespace {

TEST(PaintManager, EditSelectionClipboardAndValidChars)
{
    duitest::Surface s(L"<Window><VerticalLayout><Edit name=\"e\" height=\"24\"/><Edit name=\"f\" height=\"24\"/></VerticalLayout></Window>");
    auto e = static_cast<CEditUI*>(s.Find(L"e"));
    auto f = static_cast<CEditUI*>(s.Find(L"f"));
    e->SetText(L"abcdef");
    e->SetSel(1, 4);
    long a, b;
    e->GetSel(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    e->SetReplaceSel(L"XY");
    EXPECT_EQ(e->GetText(), L"aXYef");
    s.ClickControl(L"e");
    auto ctrl = [&](UINT key) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        s.Send(WM_KEYDOWN, key, 1);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    };
    ctrl('A');
    ctrl('C');
    s.ClickControl(L"f");
    f->SetValidChars(L"aef");
    ctrl('V');
    EXPECT_EQ(f->GetText(), L"aef");   // X and Y are not valid here
    f->SetReadOnly(true);
    s.Type(L"zzz");
    EXPECT_EQ(f->GetText(), L"aef");
}

TEST(PaintManager, VisibilityCascadesAndMovesFocusAway)
{
    duitest::Surface s(L"<Window><VerticalLayout><VerticalLayout name=\"box\" height=\"50\"><Button name=\"b\" height=\"20\"/></VerticalLayout>"
                       L"<Control name=\"after\" height=\"10\"/></VerticalLayout></Window>");
    s.ClickControl(L"b");
    EXPECT_EQ(s.pm.GetFocus(), s.Find(L"b"));
    s.Find(L"box")->SetVisible(false);
    EXPECT_FALSE(s.Find(L"b")->IsVisible());
    EXPECT_TRUE(s.Find(L"b")->IsOwnVisible());
    EXPECT_EQ(s.pm.GetFocus(), nullptr);
    s.pm.UpdateLayout();
    EXPECT_EQ(s.Find(L"after")->GetPos().top, 0);
    s.Find(L"box")->SetVisible(true);
    EXPECT_TRUE(s.Find(L"b")->IsVisible());
}

// Counts the walks through it: every look through the tree for controls
// waiting for a layout passes here.
class WalkCounter : public CVerticalLayoutUI {
public:
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override
    {
        ++walks;
        return CVerticalLayoutUI::FindControl(Proc, pData, uFlags);
    }
    int walks = 0;
};

struct LayoutWalkCase {
    const char* what;
    std::function<void(Surface&)> change;
    bool walks;
};

// A control marked for a layout and laid out since (a row laying itself out
// after swapping a child) leaves nothing to look for; one still waiting, or a
// layout asked of the manager itself, has the tree looked through, and the
// waiting control gets its layout.
TEST(PaintManager, LooksThroughTheTreeOnlyWhileAMarkedControlWaits)
{
    const LayoutWalkCase cases[] = {
        {"marked, then laid out with its parent", [](Surface& s) {
             s.Find(L"ok")->SetFixedWidth(100);
             CControlUI* row = s.Find(L"row");
             row->SetPos(row->GetPos(), false);
         }, false},
        {"marked and waiting", [](Surface& s) { s.Find(L"ok")->SetFixedWidth(100); }, true},
        {"laid out, then marked again", [](Surface& s) {
             s.Find(L"ok")->SetFixedWidth(60);
             CControlUI* row = s.Find(L"row");
             row->SetPos(row->GetPos(), false);
             s.Find(L"ok")->SetFixedWidth(100);
         }, true},
        {"asked of the manager", [](Surface& s) {
             s.Find(L"ok")->SetFixedWidth(100);
             CControlUI* row = s.Find(L"row");
             row->SetPos(row->GetPos(), false);
             s.pm.NeedUpdate();
         }, true},
    };
    for (const LayoutWalkCase& c : cases) {
        Surface s(kForm);
        auto* counter = new WalkCounter;
        counter->SetFixedHeight(10);
        static_cast<CContainerUI*>(s.Find(L"root"))->Add(counter);
        s.pm.UpdateLayout();
        const int before = counter->walks;
        c.change(s);
        s.pm.UpdateLayout();
        EXPECT_EQ(c.walks, counter->walks > before) << c.what;
        EXPECT_EQ(RectText(s.Find(L"ok")->GetPos()), L"10,10,110,40") << c.what;
        EXPECT_EQ(RectText(s.Find(L"cancel")->GetPos()), L"114,10,194,40") << c.what;
        const int settled = counter->walks;
        s.pm.UpdateLayout();
        EXPECT_EQ(settled, counter->walks) << c.what << ": nothing is left waiting";
    }
}

// Changes another control's width the first time it is placed: a row that
// takes its height as it is placed and so marks the list again.
class MarksAnotherWhenPlaced : public CControlUI {
public:
    void SetPos(RECT rc, bool bNeedInvalidate = true) override
    {
        CControlUI::SetPos(rc, bNeedInvalidate);
        if (other) other->SetFixedWidth(100);
        other = nullptr;
    }
    CControlUI* other = nullptr;
};

// A control marked during the root's own layout, after its parent was
// placed, gets its layout in the same pass, not at the next paint.
TEST(PaintManager, AControlMarkedDuringTheRootLayoutIsLaidOutInTheSamePass)
{
    Surface s(kForm);
    auto* marker = new MarksAnotherWhenPlaced;
    marker->SetFixedHeight(10);
    static_cast<CContainerUI*>(s.Find(L"root"))->Add(marker);
    s.pm.UpdateLayout();
    marker->other = s.Find(L"ok");
    s.Find(L"root")->NeedUpdate();
    s.pm.UpdateLayout();
    EXPECT_EQ(RectText(s.Find(L"ok")->GetPos()), L"10,10,110,40");
    EXPECT_EQ(RectText(s.Find(L"cancel")->GetPos()), L"114,10,194,40");
}

// A box that, while `deferring`, lays out its children itself the next
// time it is placed (a list row far from view).
class DeferringBox : public CVerticalLayoutUI {
public:
    LPVOID GetInterface(LPCTSTR pstrName) override
    {
        if (pstrName && wcscmp(pstrName, kChildLayoutDeferredInterface) == 0) return deferring ? this : nullptr;
        return CVerticalLayoutUI::GetInterface(pstrName);
    }
    bool deferring = false;
};

// A control marked for a layout below one that lays its children out itself
// later waits for that: the tree is not looked through for it.
TEST(PaintManager, AControlWaitingUnderOneThatLaysOutItsChildrenLaterIsNotLookedFor)
{
    for (bool deferring : {false, true}) {
        Surface s(kForm);
        auto* counter = new WalkCounter;
        counter->SetFixedHeight(40);
        auto* box = new DeferringBox;
        auto* inner = new CVerticalLayoutUI;
        auto* deep = new CLabelUI;
        deep->SetFixedHeight(10);
        inner->Add(deep);
        box->Add(inner);
        counter->Add(box);
        static_cast<CContainerUI*>(s.Find(L"root"))->Add(counter);
        s.pm.UpdateLayout();
        box->deferring = deferring;
        const int before = counter->walks;
        deep->SetFixedHeight(20);
        s.pm.UpdateLayout();
        EXPECT_EQ(!deferring, counter->walks > before) << deferring;
        EXPECT_EQ(deferring, inner->IsUpdateNeeded()) << deferring;
        // Placed, the box lays its children out.
        box->SetPos(box->GetPos(), false);
        EXPECT_FALSE(inner->IsUpdateNeeded()) << deferring;
        EXPECT_EQ(20, deep->GetPos().bottom - deep->GetPos().top) << deferring;
    }
}

} // namespace

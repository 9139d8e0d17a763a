#include <gtest/gtest.h>
#include "DuiTestSupport.h"
#include "IAccListItemContainerImpl.h"

using namespace DuiLib;

namespace {

TEST(HighDpi, ConvertsBetweenLogicalAndPixels)
{
    CScalable s;
    s.SetScaleFactor(150);
    EXPECT_EQ(CHighDpi::ToPixel(100, &s), 150);
    EXPECT_EQ(CHighDpi::ToLogic(150, &s), 100);
    RECT rc = {10, 20, 30, 40};
    CHighDpi::ToPixel(rc, &s);
    EXPECT_EQ(duitest::RectText(rc), L"15,30,45,60");
    EXPECT_EQ(CHighDpi::ConvertPixel(100, 96, 144), 150);
    EXPECT_EQ(CHighDpi::CalculateScaleFactor(144), 150u);
    EXPECT_EQ(CHighDpi::CalculateScaleFactor(120), 125u);
    CScalable t;
    t.SetScaleFactor(150);
    EXPECT_TRUE(CHighDpi::IsIdenticalScale(&s, &t));
}

TEST(HighDpi, InitialDpiCanBeSetForTests)
{
    CHighDpi::SetInitalDpiForTest(144);
    EXPECT_EQ(CHighDpi::GetInitalScaleFactor(), 150u);
    CPaintManagerUI pm;
    pm.Init(nullptr);
    EXPECT_EQ(pm.GetScaleFactor(), 150u);
    CHighDpi::SetInitalDpiForTest(0);
}

TEST(HighDpi, ReLayoutReportsTheDpiChange)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\"><Control name=\"c\" height=\"20\"/></VerticalLayout></Window>");
    s.pm.ReLayout(96, 144);
    s.pm.UpdateLayout();
    EXPECT_EQ(s.pm.GetDPI(), 144u);
    EXPECT_EQ(s.pm.GetScaleFactor(), 150u);
    EXPECT_EQ(s.Find(L"c")->GetPos().bottom, 30);
    EXPECT_EQ(s.notes.Filtered({L"dpi_changed"}), std::vector<std::wstring>{L"dpi_changed:root"});
    s.pm.OnParentDpiChanged(96);
    EXPECT_EQ(s.pm.GetScaleFactor(), 100u);
    EXPECT_EQ(s.notes.Filtered({L"parent_dpi_changed"}).size(), 1u);
}

class DpiChild : public CHighDpiWnd {
public:
    HWND GetHwnd() override { return nullptr; }
    void OnDpiChanged(UINT dpi) override { seen = dpi; }
    UINT seen = 0;
};

TEST(HighDpi, DpiChildrenFollowTheirParent)
{
    DpiChild parent, child, grandchild;
    child.SetDpiParentWnd(&parent);
    grandchild.SetDpiParentWnd(&child);
    parent.OnParentDpiChanged(120);
    EXPECT_EQ(grandchild.seen, 120u);
    {
        DpiChild temp;
        temp.SetDpiParentWnd(&parent);
    }   // a destroyed child leaves its parent's list
    parent.OnParentDpiChanged(144);
    EXPECT_EQ(child.seen, 144u);
}

TEST(DuiString, EditsAndCompares)
{
    CDuiString s(L"Hello World");
    EXPECT_EQ(s.Find(L"World"), 6);
    EXPECT_EQ(s.Mid(6, 3), L"Wor");
    EXPECT_EQ(s.Right(5), L"World");
    EXPECT_EQ(s.Replace(L"o", L"0"), 2);
    EXPECT_EQ(s, L"Hell0 W0rld");
    EXPECT_EQ(s.CompareNoCase(L"HELL0 w0RLD"), 0);
    CDuiString f;
    f.Format(L"%d-%s", 7, L"x");
    EXPECT_EQ(f, L"7-x");
    CDuiString n(nullptr);
    EXPECT_TRUE(n.IsEmpty());
}

TEST(AccProxy, CombinesPrefixNameAndSuffix)
{
    CAccProxy::EnableAccessibility(true);
    CButtonUI b;
    b.SetText(L"Join");
    CAccProxy* p = b.GetAccProxyObject();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(b.GetAccProxyObject(), p);
    EXPECT_EQ(p->GetAccFullName(), L"Join");
    p->SetAccPrefixName(L"Meeting");
    p->SetAccSuffixName(L"button");
    EXPECT_EQ(p->GetAccFullName(), L"Meeting Join button");
    CAccEditProxy edit(&b);
    EXPECT_EQ(edit.GetAccRole(), 0x2Au);
    CAccProxy::AccNotifyEvent(EVENT_SYSTEM_ALERT, nullptr, &b, 0);
    EXPECT_EQ(CAccProxy::GetLastNotifiedEvent(), static_cast<DWORD>(EVENT_SYSTEM_ALERT));
    CAccProxy::EnableAccessibility(false);
    CLabelUI l;
    EXPECT_EQ(l.GetAccProxyObject(), nullptr);
}

// A container row that composes its own name speaks it; a name set on the
// proxy still wins, and a row with nothing to say falls back to its text.
TEST(AccProxy, AContainerRowSpeaksTheNameItComposes)
{
    struct Row : CListContainerElementUI, IAccListItemContainerImpl {
        LPVOID GetInterface(LPCTSTR name) override {
            if (wcscmp(name, L"AccListItemContainer") == 0) return static_cast<IAccListItemContainerImpl*>(this);
            return CListContainerElementUI::GetInterface(name);
        }
        CDuiString GetAccDisplayName() override { ++asked; return composed; }
        CDuiString composed;
        int asked = 0;
    };
    CAccProxy::EnableAccessibility(true);
    Row row;
    row.SetText(L"plain");
    CAccProxy* p = row.GetAccProxyObject();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAccFullName(), L"plain");
    row.composed = L"Ben 10:02, hello";
    EXPECT_EQ(p->GetAccFullName(), L"Ben 10:02, hello");
    row.composed = L"Ben 10:03, changed";  // asked again each time
    EXPECT_EQ(p->GetAccFullName(), L"Ben 10:03, changed");
    EXPECT_EQ(row.asked, 3);
    p->SetAccDisplayName(L"fixed");
    EXPECT_EQ(p->GetAccFullName(), L"fixed");
    CAccProxy::EnableAccessibility(false);
}

} // namespace

namespace {

TEST(HighDpi, SettingTheDpiReportsAChangeOnce)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\"/></Window>");
    s.pm.SetDPI(s.pm.GetDPI());
    EXPECT_TRUE(s.notes.Filtered({L"dpi_changed"}).empty());
    UINT old = s.pm.GetDPI();
    s.pm.SetDPI(old == 120 ? 144 : 120);
    EXPECT_EQ(s.notes.Filtered({L"dpi_changed"}).size(), 1u);
    EXPECT_EQ(s.notes.last.lParam, static_cast<LPARAM>(old));
}

} // namespace

namespace {

TEST(HighContrast, ForcedStateAndSupportSwitch)
{
    CHighContrastStateProvider::ForceHighContrast(1);
    EXPECT_TRUE(HighContrastSupportAndModeON());
    EnableHighContrastSupport(false);
    EXPECT_FALSE(HighContrastIsUsing());
    EnableHighContrastSupport(true);
    CHighContrastStateProvider::ForceHighContrast(0);
    EXPECT_FALSE(HighContrastSupportAndModeON());
    CHighContrastStateProvider::ForceHighContrast(-1);
    EXPECT_EQ(HighContrastGetColor(1) >> 24, 0xFFu);
}

} // namespace

namespace {

TEST(UIlibApp, LanguageIdFallsBackToTheUsersDefault)
{
    CUIlibApp::SetLangID(1042);
    EXPECT_EQ(CUIlibApp::GetLangID(), 1042);
    CUIlibApp::SetLangID(0);
    EXPECT_EQ(CUIlibApp::GetLangID(), GetUserDefaultUILanguage());
}

} // namespace

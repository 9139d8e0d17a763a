#include <gtest/gtest.h>
#include "DuiTestSupport.h"
#include <algorithm>

using namespace DuiLib;

namespace {

class CustomUI : public CControlUI {
public:
    LPCTSTR GetClass() const override { return L"CustomUI"; }
};

class Callback : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(LPCTSTR pstrClass) override
    {
        asked.push_back(pstrClass);
        return wcscmp(pstrClass, L"Custom") == 0 ? new CustomUI : nullptr;
    }
    void OnCreateControlDone(CControlUI* pControl, LPCTSTR pstrKey, bool& bHandled) override
    {
        done.push_back(pControl->GetName().Str() + L"=" + pstrKey);
        bHandled = true;
    }
    std::vector<std::wstring> asked;
    std::vector<std::wstring> done;
};

size_t CountLog(const wchar_t* part)
{
    auto log = DuiTraceLog();
    return static_cast<size_t>(std::count_if(log.begin(), log.end(),
                                             [part](const std::wstring& l) { return l.find(part) != std::wstring::npos; }));
}

TEST(DialogBuilder, BuildsNumberedXmlResourcesOfEitherTypeCase)
{
    for (LPCTSTR type : {L"xml", L"XML"}) {
        UINT id = wcscmp(type, L"xml") == 0 ? 501 : 502;
        CPaintManagerUI pm;
        pm.Init(nullptr);
        Callback cb;
        CDialogBuilder b;
        CControlUI* root = b.Create(id, type, &cb, &pm);
        ASSERT_NE(root, nullptr) << id;
        pm.AttachDialog(root);
        EXPECT_EQ(pm.GetInitSize().cx, 200);
        EXPECT_EQ(pm.FindControl(L"title")->GetText(), L"Hello & welcome");
        EXPECT_STREQ(pm.FindControl(L"mine")->GetClass(), L"CustomUI");
        EXPECT_TRUE(pm.GetFontInfo(0)->bBold);
        EXPECT_EQ(cb.asked, std::vector<std::wstring>{L"Custom"});
        EXPECT_EQ(cb.done, std::vector<std::wstring>{L"root=" + std::to_wstring(id)});
    }
}

TEST(DialogBuilder, MalformedLayoutGivesNullAndOneDebugLine)
{
    DuiTraceClear();
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder b;
    EXPECT_EQ(b.Create(503, L"xml", nullptr, &pm), nullptr);
    EXPECT_EQ(CountLog(L"malformed"), 1u);
    CDialogBuilder text;
    EXPECT_EQ(text.Create(L"<Window><VerticalLayout></Window>", nullptr, nullptr, &pm), nullptr);
    CDialogBuilder missing;
    EXPECT_EQ(missing.Create(9999, L"xml", nullptr, &pm), nullptr);
    EXPECT_EQ(CountLog(L"not found"), 1u);
}

TEST(DialogBuilder, UnknownTagsAndAttributesAreReportedOnceAndSkipped)
{
    DuiTraceClear();
    CPaintManagerUI pm;
    pm.Init(nullptr);
    const wchar_t* xml =
        L"<Window><VerticalLayout name=\"root\">"
        L"<Bogus name=\"b1\"><Button name=\"inner\"/></Bogus><Bogus name=\"b2\"/>"
        L"<Button name=\"ok\" frobnicate=\"1\"/><Button name=\"ok2\" frobnicate=\"2\"/>"
        L"</VerticalLayout></Window>";
    for (int round = 0; round < 2; ++round) {
        CDialogBuilder b;
        CControlUI* root = b.Create(xml, nullptr, nullptr, &pm);
        ASSERT_NE(root, nullptr);
        pm.AttachDialog(root);
        EXPECT_NE(pm.FindControl(L"ok2"), nullptr);
        EXPECT_EQ(pm.FindControl(L"b1"), nullptr);
        EXPECT_EQ(static_cast<CContainerUI*>(root)->GetCount(), 2);
    }
    EXPECT_EQ(CountLog(L"unknown control class 'Bogus'"), 1u);
    EXPECT_EQ(CountLog(L"unknown attribute 'frobnicate' on ButtonUI"), 1u);
}

TEST(DialogBuilder, ChildrenOfPlainControlsAreRefused)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder b;
    CControlUI* root = b.Create(L"<Window><VerticalLayout><Label name=\"l\"><Button name=\"x\"/></Label></VerticalLayout></Window>",
                                nullptr, nullptr, &pm);
    ASSERT_NE(root, nullptr);
    pm.AttachDialog(root);
    EXPECT_NE(pm.FindControl(L"l"), nullptr);
    EXPECT_EQ(pm.FindControl(L"x"), nullptr);
}

TEST(DialogBuilder, BuildsIntoAnExistingParent)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\"/></Window>");
    CDialogBuilder b;
    CControlUI* added = b.Create(L"<HorizontalLayout name=\"row\"><Button name=\"x\"/></HorizontalLayout>", nullptr, nullptr,
                                 &s.pm, s.Find(L"root"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetParent(), s.Find(L"root"));
    EXPECT_EQ(s.Find(L"x")->GetManager(), &s.pm);
}

TEST(Markup, ParsesElementsAttributesEntitiesAndText)
{
    CMarkup m(L"<?xml version=\"1.0\"?><!-- c --><a x=\"1\" y='&lt;&#65;&#x42;'>t<![CDATA[<raw>]]><b/><c k=\"v\">in</c></a>");
    ASSERT_TRUE(m.IsValid());
    CMarkupNode root = m.GetRoot();
    EXPECT_STREQ(root.GetName(), L"a");
    EXPECT_STREQ(root.GetAttributeValue(L"y"), L"<AB");
    EXPECT_EQ(root.GetAttributeValue(L"z"), nullptr);
    EXPECT_STREQ(root.GetValue(), L"t<raw>");
    CMarkupNode b = root.GetChild();
    EXPECT_STREQ(b.GetName(), L"b");
    EXPECT_STREQ(b.GetSibling().GetValue(), L"in");
    EXPECT_STREQ(root.GetChild(L"c").GetAttributeValue(L"k"), L"v");
    EXPECT_FALSE(b.GetSibling().GetSibling().IsValid());
}

TEST(Markup, ACopyKeepsItsElementsWhenTheOriginalLoadsAgain)
{
    CMarkup original(L"<a x=\"1\"><b/></a>");
    CMarkup copy = original;
    ASSERT_TRUE(original.Load(L"<c/>"));
    EXPECT_STREQ(copy.GetRoot().GetName(), L"a");
    EXPECT_STREQ(copy.GetRoot().GetAttributeValue(L"x"), L"1");
    EXPECT_STREQ(copy.GetRoot().GetChild().GetName(), L"b");
    EXPECT_STREQ(original.GetRoot().GetName(), L"c");
    EXPECT_FALSE(original.Load(L"<a>"));
    EXPECT_TRUE(copy.IsValid());
}

TEST(DialogBuilder, ALayoutBuiltAgainGivesItsOwnEqualControls)
{
    // The second build takes the markup parsed by the first.
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder first, second;
    CControlUI* a = first.Create(501, L"xml", nullptr, &pm);
    CControlUI* b = second.Create(501, L"xml", nullptr, &pm);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetName(), L"root");
    EXPECT_EQ(b->GetName(), L"root");
    CControlUI* title = static_cast<CContainerUI*>(a)->GetItemAt(0);
    CControlUI* again = static_cast<CContainerUI*>(b)->GetItemAt(0);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(title, again);
    EXPECT_EQ(again->GetName(), L"title");
    EXPECT_EQ(again->GetText(), L"Hello & welcome");
    delete a;
    delete b;
}

TEST(Markup, RejectsMalformedText)
{
    const wchar_t* bad[] = {L"", L"<a>", L"<a></b>", L"<a x=1/>", L"<a x=\"1/>", L"<a/><b/>", L"text", L"<a><!-- </a>"};
    for (const wchar_t* x : bad) {
        CMarkup m;
        EXPECT_FALSE(m.Load(x)) << x;
        EXPECT_FALSE(m.IsValid());
        EXPECT_NE(m.GetLastErrorMessage()[0], 0);
    }
}

TEST(Markup, ReadsUtf8AndUtf16Bytes)
{
    const char utf8[] = "\xEF\xBB\xBF<a t=\"\xC3\xA9\"/>";
    CMarkup m;
    ASSERT_TRUE(m.LoadFromMem(reinterpret_cast<const BYTE*>(utf8), sizeof(utf8) - 1));
    EXPECT_STREQ(m.GetRoot().GetAttributeValue(L"t"), L"\u00e9");
    std::wstring w = L"\xFEFF<b/>";
    ASSERT_TRUE(m.LoadFromMem(reinterpret_cast<const BYTE*>(w.data()), static_cast<DWORD>(w.size() * 2)));
    EXPECT_STREQ(m.GetRoot().GetName(), L"b");
}

} // namespace

namespace {

TEST(DialogBuilder, APieceBuiltAloneForAWindowWithItsTreeKeepsTheWindowSize)
{
    duitest::Surface s(L"<Window><VerticalLayout name=\"root\"/></Window>");
    CDialogBuilder b;
    CControlUI* piece = b.Create(L"<Window size=\"500,40\"><VerticalLayout name=\"piece\"/></Window>", nullptr, nullptr, &s.pm);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(s.pm.GetInitSize().cx, 400);
    EXPECT_EQ(s.pm.GetInitSize().cy, 300);
    delete piece;
    CPaintManagerUI fresh;
    fresh.Init(nullptr);
    CControlUI* root = b.Create(L"<Window size=\"500,40\"><VerticalLayout/></Window>", nullptr, nullptr, &fresh);
    ASSERT_NE(root, nullptr);
    fresh.AttachDialog(root);
    EXPECT_EQ(fresh.GetInitSize().cx, 500) << "a window's own layout still sizes it";
}

TEST(DialogBuilder, IncludesOtherLayoutsByResourceNumber)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder b;
    CControlUI* root = b.Create(L"<Window size=\"400,300\"><VerticalLayout name=\"outer\"><Include source=\"502\" count=\"2\"/>"
                                L"</VerticalLayout></Window>", nullptr, nullptr, &pm);
    ASSERT_NE(root, nullptr);
    pm.AttachDialog(root);
    EXPECT_EQ(static_cast<CContainerUI*>(root)->GetCount(), 2);   // each include adds the included root
    EXPECT_NE(pm.FindControl(L"title"), nullptr);
    EXPECT_EQ(pm.GetInitSize().cx, 400);   // the included window size does not apply
}

} // namespace

namespace {

TEST(DialogBuilder, EveryTruncationOfALayoutIsHandled)
{
    const std::wstring xml =
        L"<Window size=\"100,50\"><Font id=\"1\" name=\"Tahoma\" size=\"12\"/><Default name=\"Button\" value=\"height=&quot;20&quot;\"/>"
        L"<VerticalLayout name=\"r\" inset=\"1,2,3,4\"><Button name=\"b\" text=\"&lt;x&gt;\"/><Edit name=\"e\" maxchar=\"5\"/>"
        L"<TabLayout><Label text=\"{b}x{/b}\" showhtml=\"true\"/></TabLayout></VerticalLayout></Window>";
    int built = 0;
    for (size_t n = 0; n <= xml.size(); ++n) {
        CPaintManagerUI pm;
        pm.Init(nullptr);
        CDialogBuilder b;
        CControlUI* root = b.Create(xml.substr(0, n).c_str(), nullptr, nullptr, &pm);
        if (!root) continue;
        ++built;
        pm.AttachDialog(root);
        pm.SetInitSize(100, 50);
        HDC dc = CreateCompatibleDC(nullptr);
        pm.PaintTo(dc, RECT{0, 0, 100, 50});
        DeleteDC(dc);
    }
    EXPECT_EQ(built, 1);   // only the whole text is well-formed
}

} // namespace

namespace {

CControlUI* Child(CControlUI* container, int i)
{
    return static_cast<CContainerUI*>(container->GetInterface(L"Container"))->GetItemAt(i);
}

int Count(CControlUI* container)
{
    return static_cast<CContainerUI*>(container->GetInterface(L"Container"))->GetCount();
}

TEST(DialogBuilder, IncludeCyclesAreRefusedWithOneDebugLine)
{
    struct Case {
        UINT id;
        const wchar_t* root;
        int children;   // of the root once the cycle is refused
    } cases[] = {
        {504, L"self", 1},   // includes itself: only its own label
        {505, L"ping", 1},   // ping > pong > ping (three times): pong stays empty
    };
    for (const Case& c : cases) {
        DuiTraceClear();
        CPaintManagerUI pm;
        pm.Init(nullptr);
        CDialogBuilder b;
        CControlUI* root = b.Create(c.id, L"xml", nullptr, &pm);
        ASSERT_NE(root, nullptr) << c.id;
        pm.AttachDialog(root);
        EXPECT_STREQ(root->GetName().GetData(), c.root);
        EXPECT_EQ(Count(root), c.children) << c.id;
        EXPECT_EQ(CountLog(L"already on the include path"), 1u) << c.id;
    }
    // Built from text, ping is the first layout of the path: the cycle is
    // cut one step later, at ping's second appearance.
    DuiTraceClear();
    CPaintManagerUI pm;
    pm.Init(nullptr);
    CDialogBuilder b;
    CControlUI* root = b.Create(L"<Window><VerticalLayout><Include source=\"505\"/></VerticalLayout></Window>", nullptr,
                                nullptr, &pm);
    ASSERT_NE(root, nullptr);
    pm.AttachDialog(root);
    CControlUI* pong = Child(Child(root, 0), 0);
    EXPECT_STREQ(pong->GetName().GetData(), L"pong");
    EXPECT_EQ(Count(pong), 0);
    EXPECT_EQ(CountLog(L"resource 505 > resource 506 > resource 505"), 1u);
}

TEST(DialogBuilder, IncludeCountsAreCapped)
{
    struct Case {
        const wchar_t* xml;
        int children;          // of "outer"
        const wchar_t* line;   // reported once
    } cases[] = {
        {L"<Window><VerticalLayout name=\"outer\"><Include source=\"507\" count=\"2000000000\"/></VerticalLayout></Window>",
         CDialogBuilder::kMaxIncludeCount, L"asks for 2000000000 copies"},
        // A thousand blocks of a thousand cells: the build stops after
        // 10,000 included layouts (nine whole blocks and part of a tenth).
        {L"<Window><VerticalLayout name=\"outer\"><Include source=\"508\" count=\"1000\"/></VerticalLayout></Window>",
         10, L"at most 10000 layouts"},
        {L"<Window><VerticalLayout name=\"outer\"><Include source=\"507\" count=\"-3\"/></VerticalLayout></Window>", 0,
         nullptr},
    };
    for (const Case& c : cases) {
        DuiTraceClear();
        CPaintManagerUI pm;
        pm.Init(nullptr);
        CDialogBuilder b;
        CControlUI* root = b.Create(c.xml, nullptr, nullptr, &pm);
        ASSERT_NE(root, nullptr);
        pm.AttachDialog(root);
        EXPECT_EQ(Count(root), c.children) << c.xml;
        if (c.line) EXPECT_EQ(CountLog(c.line), 1u) << c.xml;
        else EXPECT_TRUE(DuiTraceLog().empty()) << c.xml;
    }
}

TEST(DialogBuilder, IncludedFilesNestOnlySoDeepAndAreKnownByAnySpelling)
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    std::wstring dir = std::wstring(tmp) + L"duilib_include_test\\";
    CreateDirectoryW(dir.c_str(), nullptr);
    auto write = [&dir](const std::wstring& name, const std::string& text) {
        HANDLE h = CreateFileW((dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(h);
    };
    const int chain = CDialogBuilder::kMaxIncludeDepth + 4;
    for (int i = 0; i < chain; ++i) {
        std::string n = std::to_string(i), next = std::to_string(i + 1);
        write(L"chain_" + std::to_wstring(i) + L".xml",
              "<VerticalLayout name=\"chain" + n + "\"><Include source=\"chain_" + next + ".xml\"/></VerticalLayout>");
    }
    write(L"loop.xml", "<VerticalLayout name=\"loop\"><Include source=\".\\LOOP.XML\"/></VerticalLayout>");
    CDuiString oldPath = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath(dir.c_str());
    DuiTraceClear();
    {
        CPaintManagerUI pm;
        pm.Init(nullptr);
        CDialogBuilder b;
        CControlUI* root = b.Create(L"chain_0.xml", nullptr, nullptr, &pm);
        ASSERT_NE(root, nullptr);
        pm.AttachDialog(root);
        std::wstring last = L"chain" + std::to_wstring(CDialogBuilder::kMaxIncludeDepth - 1);
        std::wstring beyond = L"chain" + std::to_wstring(CDialogBuilder::kMaxIncludeDepth);
        EXPECT_NE(pm.FindControl(last.c_str()), nullptr);
        EXPECT_EQ(pm.FindControl(beyond.c_str()), nullptr);
        EXPECT_EQ(CountLog(L"nest deeper than 16"), 1u);
        CDialogBuilder loop;
        CControlUI* looped = loop.Create(L"loop.xml", nullptr, nullptr, &pm, root);
        ASSERT_NE(looped, nullptr);
        EXPECT_EQ(Count(looped), 0);
        EXPECT_EQ(CountLog(L"already on the include path"), 1u);
    }
    CPaintManagerUI::SetResourcePath(oldPath);
    for (int i = 0; i < chain; ++i) DeleteFileW((dir + L"chain_" + std::to_wstring(i) + L".xml").c_str());
    DeleteFileW((dir + L"loop.xml").c_str());
    RemoveDirectoryW(dir.c_str());
}

} // namespace

namespace {

TEST(DialogBuilder, ShortLayoutNamesBuildTheLayouts)
{
    duitest::Surface s(L"<Window><VBox name=\"v\"><HBox name=\"h\" height=\"40\"><Control name=\"a\" width=\"50\"/>"
                       L"<Control name=\"b\"/></HBox><Control name=\"c\"/></VBox></Window>",
                       100, SIZE{200, 100});
    ASSERT_NE(s.Find(L"v"), nullptr);
    EXPECT_STREQ(s.Find(L"v")->GetClass(), L"VerticalLayoutUI");
    EXPECT_STREQ(s.Find(L"h")->GetClass(), L"HorizontalLayoutUI");
    EXPECT_EQ(duitest::RectText(s.Find(L"a")->GetPos()), L"0,0,50,40");
    EXPECT_EQ(duitest::RectText(s.Find(L"b")->GetPos()), L"50,0,200,40");
    EXPECT_EQ(duitest::RectText(s.Find(L"c")->GetPos()), L"0,40,200,100");
}

} // namespace

namespace {

// A copy of this program holding `layout` as its only resource, layout 9001.
std::wstring ModuleWithLayout(const std::wstring& name, const std::string& layout)
{
    wchar_t self[MAX_PATH] = {}, temp[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + name;
    if (!::CopyFileW(self, path.c_str(), FALSE)) return L"";
    HANDLE update = ::BeginUpdateResourceW(path.c_str(), TRUE);
    if (!update) return L"";
    std::string bytes = layout;
    const bool added = ::UpdateResourceW(update, L"XML", MAKEINTRESOURCEW(9001), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                         &bytes[0], static_cast<DWORD>(bytes.size()));
    return ::EndUpdateResourceW(update, !added) && added ? path : L"";
}

}  // namespace

// The markup of a numbered layout is kept, yet a resource module loaded in
// the place of another one (same size of layout, same spot) gives its own.
TEST(DialogBuilder, ALayoutByNumberFollowsTheResourceModule)
{
    const std::wstring first = ModuleWithLayout(L"vq-builder-layouts-a.dll", "<Label name=\"aaaa\"/>");
    const std::wstring second = ModuleWithLayout(L"vq-builder-layouts-b.dll", "<Label name=\"bbbb\"/>");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    HINSTANCE before = CPaintManagerUI::GetResourceDll();
    std::vector<std::wstring> names;
    for (const std::wstring& path : {first, first, second, first}) {
        HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        CPaintManagerUI::SetResourceDll(module);
        for (int build = 0; build < 2; ++build) {
            CDialogBuilder builder;
            CControlUI* root = builder.Create(9001, L"xml");
            names.push_back(root ? root->GetName().Str() : L"");
            delete root;
        }
        CPaintManagerUI::SetResourceDll(before);
        ::FreeLibrary(module);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"aaaa", L"aaaa", L"aaaa", L"aaaa", L"bbbb", L"bbbb", L"aaaa", L"aaaa"}));
    ::DeleteFileW(first.c_str());
    ::DeleteFileW(second.c_str());
}

// The page's small helpers: binding named controls of a built layout and
// the case-insensitive map key.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "UIlib.h"
#include <memory>

#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/page/CNoCaseString.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/page/FindNamedControl.h"
#include "controls/CCircleProgressUI.h"
#include "richedit/CLabelRichEditUI.h"
#include "toolkit/tests/ToolkitTestSupport.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

constexpr const wchar_t kAttachFails[] = L"Attach UI fails. Check XML please!!!\n";

// A window whose layout is given as text after it is created.
class LayoutWindow : public CQUIWindowBaseImpl {
public:
    UINT GetSkinResId() override { return 0; }
    bool Open(const wchar_t* xml) {
        if (!Create(nullptr, L"helpers", WS_POPUP, 0, 0, 0, 200, 100) || !GetPaintManager()) return false;
        DuiLib::CDialogBuilder builder;
        DuiLib::CControlUI* root = builder.Create(xml, nullptr, nullptr, GetPaintManager());
        return root && GetPaintManager()->AttachDialog(root);
    }
    ~LayoutWindow() override {
        if (GetHWND()) ::DestroyWindow(GetHWND());
    }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPageHelpersWndClass"; }
};

TEST(FindNamedControl, MissingNamesLeaveNullMembersAndAreReportedOnceEach) {
    LayoutWindow window;
    ASSERT_TRUE(window.Open(L"<Window><VerticalLayout><Label name=\"title\"/><Button name=\"ok\"/>"
                            L"</VerticalLayout></Window>"));
    tktest::DebugTextRecorder debug;
    DuiLib::CControlUI* title = nullptr;
    DuiLib::CButtonUI* ok = nullptr;
    DuiLib::CControlUI* cancel = reinterpret_cast<DuiLib::CControlUI*>(1);  // a stale value is overwritten
    DuiLib::CControlUI* help = nullptr;

    EXPECT_TRUE(FindNamedControl(&window, title, L"title"));
    EXPECT_TRUE(FindNamedControl(&window, ok, L"ok"));
    EXPECT_FALSE(FindNamedControl(&window, cancel, L"cancel"));
    EXPECT_FALSE(FindNamedControl(&window, help, L"help"));

    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::wstring(title->GetName()), L"title");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(cancel, nullptr);
    EXPECT_EQ(help, nullptr);
    EXPECT_EQ(debug.Count(kAttachFails), 2);
    EXPECT_TRUE(::IsWindow(window.GetHWND()));  // the window goes on without them

    // A control of another class than the member's is missing to the caller,
    // and reported once.
    DuiLib::CButtonUI* notAButton = reinterpret_cast<DuiLib::CButtonUI*>(1);
    EXPECT_FALSE(FindNamedControl(&window, notAButton, L"title"));
    EXPECT_EQ(notAButton, nullptr);
    EXPECT_EQ(debug.Count(kAttachFails), 3);
}

TEST(FindNamedControl, NoWindowOrNoNameFindsNothing) {
    tktest::DebugTextRecorder debug;
    DuiLib::CControlUI* control = reinterpret_cast<DuiLib::CControlUI*>(1);
    EXPECT_FALSE(FindNamedControl(nullptr, control, L"title"));
    EXPECT_EQ(control, nullptr);
    LayoutWindow window;
    ASSERT_TRUE(window.Open(L"<Window><Label name=\"title\"/></Window>"));
    EXPECT_FALSE(FindNamedControl(&window, control, nullptr));
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(debug.Count(kAttachFails), 2);
}

TEST(CNoCaseString, KeysDifferingOnlyInCaseAreOneKey) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int order;  // <0: a first, 0: same key, >0: b first
    };
    const Case cases[] = {
        {L"Alice@Example.com", L"alice@example.COM", 0},
        {L"", L"", 0},
        {L"", L"a", -1},
        {L"abc", L"ABD", -1},
        {L"ABCD", L"abc", 1},
        {L"b", L"A", 1},
    };
    for (const Case& c : cases) {
        const CNoCaseString a(Cmm::CStringT<wchar_t>(c.a)), b(Cmm::CStringT<wchar_t>(c.b));
        EXPECT_EQ(a < b, c.order < 0) << c.a << L" / " << c.b;
        EXPECT_EQ(b < a, c.order > 0) << c.a << L" / " << c.b;
    }

    std::map<CNoCaseString, int> ids;
    ids[CNoCaseString(L"Msg-AB12")] = 1;
    ids[CNoCaseString(L"msg-ab12")] = 2;
    ids[CNoCaseString(L"msg-ab13")] = 3;
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.begin()->second, 2);
    EXPECT_EQ(std::wstring(ids.begin()->first.GetString()), L"Msg-AB12");  // the first spelling stays
    EXPECT_EQ(ids.count(CNoCaseString(L"MSG-AB13")), 1u);
}

// Layouts name their custom controls; the builders of the conversation pages
// make them by that name, the info side panel a few more.
TEST(ChatPanelControls, LayoutClassNamesMakeTheirControls) {
    using Factory = DuiLib::CControlUI* (*)(LPCTSTR);
    struct Case {
        const wchar_t* name;
        bool conversation;  // made by the conversation's builders
        bool info;          // made by the info panel's
        bool (*is)(DuiLib::CControlUI*);
    };
    const Case cases[] = {
        {L"SystemMsgItem", true, true,
         [](DuiLib::CControlUI* c) { return dynamic_cast<CSystemMsgItemUI*>(c) != nullptr; }},
        {L"CircleProgress", false, true,
         [](DuiLib::CControlUI* c) { return dynamic_cast<CCircleProgressUI*>(c) != nullptr; }},
        {L"RichEditWithCopyUI", false, true,
         [](DuiLib::CControlUI* c) { return dynamic_cast<CRichEditWithCopyMenuUI*>(c) != nullptr; }},
        {L"ListEx", true, true, [](DuiLib::CControlUI* c) { return c != nullptr; }},
        {L"systemmsgitem", false, false, nullptr},
        {L"Button", false, false, nullptr},
    };
    for (const Case& c : cases) {
        for (const auto& [factory, expected] : {std::pair<Factory, bool>{CreateConversationControl, c.conversation},
                                                std::pair<Factory, bool>{CreateInfoPanelControl, c.info}}) {
            SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)) + (factory == CreateInfoPanelControl ? " info" : ""));
            std::unique_ptr<DuiLib::CControlUI> made(factory(c.name));
            EXPECT_EQ(made != nullptr, expected);
            if (made && c.is) EXPECT_TRUE(c.is(made.get()));
        }
    }
    EXPECT_EQ(CreateInfoPanelControl(nullptr), nullptr);
    // A system line made by class name keeps its notice; readers hear the
    // label its layout gives it, so a bare one says nothing.
    CSystemMsgItemUI line;
    line.SetText(L"Dana joined");
    EXPECT_EQ(line.GetItemKind(), 1);
    EXPECT_EQ(line.GetNoticeText(), Cmm::CStringT<wchar_t>(L"Dana joined"));
    EXPECT_TRUE(line.GetAccessibleText().IsEmpty());
}

}  // namespace

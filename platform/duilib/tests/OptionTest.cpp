// Options and check boxes clicked with real window messages: a click is
// reported as a button's is, then the change of selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DuiCtlTestWindow.h"

using namespace DuiLib;
using DuiCtlTest::TestWindow;

namespace {

// "type:name" of every notification but focus changes.
std::vector<std::wstring> Heard(const TestWindow& window) {
    std::vector<std::wstring> out;
    for (const TNotifyUI& m : window.msgs) {
        if (m.sType == L"setfocus" || m.sType == L"killfocus" || m.sType == L"windowinit") continue;
        out.push_back(std::wstring(m.sType) + L":" + std::wstring(m.pSender->GetName()));
    }
    return out;
}

const wchar_t kOptions[] =
    L"<HorizontalLayout><Option name=\"a\" group=\"g\" width=\"50\"/><Option name=\"b\" group=\"g\" width=\"50\"/>"
    L"<CheckBox name=\"c\" width=\"50\"/></HorizontalLayout>";

}  // namespace

TEST(Option, ClickIsReportedBeforeTheChangeOfSelection) {
    TestWindow window(DuiCtlTest::BuildLayout(kOptions), 150, 30);
    auto click = [&window](const wchar_t* name) {
        window.Clear();
        window.Click(TestWindow::Centre(window.pm.FindControl(name)->GetPos()));
        // The pointer's crossings on the way are not what this is about.
        std::vector<std::wstring> heard = Heard(window);
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](const std::wstring& h) { return h.rfind(L"mouse", 0) == 0; }),
                    heard.end());
        return heard;
    };
    using Texts = std::vector<std::wstring>;
    EXPECT_EQ((Texts{L"click:a", L"selectchanged:a"}), click(L"a"));
    // Selecting b clears a first.
    EXPECT_EQ((Texts{L"click:b", L"selectchanged:a", L"selectchanged:b"}), click(L"b"));
    // Clicking the selected option of a group changes nothing: a click only.
    EXPECT_EQ((Texts{L"click:b"}), click(L"b"));
    EXPECT_EQ((Texts{L"click:c", L"selectchanged:c"}), click(L"c"));
    EXPECT_TRUE(static_cast<CCheckBoxUI*>(window.pm.FindControl(L"c"))->GetCheck());
    // The keyboard activates the same way.
    window.Clear();
    window.Key(VK_SPACE);
    EXPECT_EQ((Texts{L"click:c", L"selectchanged:c"}), Heard(window));
    EXPECT_FALSE(static_cast<CCheckBoxUI*>(window.pm.FindControl(L"c"))->GetCheck());
}

TEST(Option, AClickHandlerMayRemoveTheOption) {
    struct Remover : INotifyUI {
        void Notify(TNotifyUI& msg) override {
            if (msg.sType != L"click") return;
            auto* parent = static_cast<CContainerUI*>(msg.pSender->GetParent()->GetInterface(L"Container"));
            parent->SetDelayedDestroy(false);
            parent->Remove(msg.pSender);
        }
    } remover;
    TestWindow window(DuiCtlTest::BuildLayout(kOptions), 150, 30);
    window.pm.AddNotifier(&remover);
    window.Click({25, 15});
    EXPECT_EQ(nullptr, window.pm.FindControl(L"a"));
    EXPECT_EQ(1, window.Count(L"click"));
    EXPECT_EQ(0, window.Count(L"selectchanged"));
}

TEST(Option, LayoutAttributesForStateImagesAndPrefixesAreKept) {
    const wchar_t layout[] =
        L"<HorizontalLayout><CheckBox name=\"c\" width=\"50\" noprefix=\"true\" selectedimage=\"on.svg\" "
        L"selecteddisabledimage=\"on-grey.svg\"/>"
        L"<Edit name=\"e\" width=\"80\" normalimage=\"box.svg\" focusedimage=\"box-focus.svg\" "
        L"disabledimage=\"box-grey.svg\"/></HorizontalLayout>";
    TestWindow window(DuiCtlTest::BuildLayout(layout), 150, 30);
    auto* box = static_cast<CCheckBoxUI*>(window.pm.FindControl(L"c"));
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetTextStyle() & DT_NOPREFIX, 0u);
    EXPECT_EQ(std::wstring(box->GetSelectedDisabledImage()), L"on-grey.svg");
    auto* edit = static_cast<CEditUI*>(window.pm.FindControl(L"e"));
    ASSERT_NE(edit, nullptr);
    // The state image follows the edit's state; a state without one shows
    // the normal image.
    EXPECT_EQ(std::wstring(edit->GetStateImage()), L"box.svg");
    edit->SetFocus();
    EXPECT_EQ(std::wstring(edit->GetStateImage()), L"box-focus.svg");
    edit->SetFocusedImage(L"");
    EXPECT_EQ(std::wstring(edit->GetStateImage()), L"box.svg");
    edit->SetEnabled(false);
    EXPECT_EQ(std::wstring(edit->GetStateImage()), L"box-grey.svg");
}

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "RecordingShell.h"
#include "UIlib.h"
#include "controls/RichEditStyles.h"

namespace {

// Links in message text leave the module through its one opener: web and
// mail addresses only, a bare "www." address as http, nothing else.
TEST(RichEditLinkOpener, LinksOpenThroughTheModulesOpenerOnly) {
    struct Case {
        const wchar_t* address;
        const wchar_t* opened;  // null: nothing opens
    };
    const Case cases[] = {
        {L"https://a.test/x", L"https://a.test/x"},
        {L"www.a.test/y", L"http://www.a.test/y"},
        {L"mailto:someone@a.test", L"mailto:someone@a.test"},
        {L"file:///C:/Windows/notepad.exe", nullptr},
        {L"C:\\Windows\\notepad.exe", nullptr},
        {L"javascript:alert(1)", nullptr},
        {L"https://a.test/\" -x", nullptr},
    };
    InstallRichEditLinkOpener();
    for (const Case& c : cases) {
        RecordingShell shell;
        EXPECT_EQ(DuiLib::CRichEditUI::OpenLinkAddress(c.address), c.opened != nullptr);
        ASSERT_EQ(shell.calls.size(), c.opened ? 1u : 0u);
        if (c.opened) EXPECT_EQ(shell.calls[0], std::wstring(L"open|") + c.opened + L"|");
    }
    // A shell that fails is no success.
    RecordingShell failing;
    failing.result = 2;
    EXPECT_FALSE(DuiLib::CRichEditUI::OpenLinkAddress(L"https://a.test"));
    DuiLib::CRichEditUI::SetLinkOpener(nullptr);
    RecordingShell none;
    EXPECT_FALSE(DuiLib::CRichEditUI::OpenLinkAddress(L"https://a.test"));
    EXPECT_TRUE(none.calls.empty());
}

}  // namespace

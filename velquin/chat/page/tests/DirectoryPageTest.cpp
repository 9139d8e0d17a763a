// The page of a global-directory contact in the main window: opened through
// the chat UI manager like any session, it offers Call exactly when the phone
// manager knows a number (checked at each activation), and a real click calls
// through the SIP-call plug-in.
#include <gtest/gtest.h>
#include <windows.h>

#include "Cmm/CmmConvert.h"
#include "PhonePageFixture.h"
#include "chat/page/CChatGlobalDirectoryController.h"
#include "chat/page/CChatGlobalDirectoryPanel.h"
#include "chat/services/IPTUIChatManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kWithNumber[] = L"quinn.rask@directory.kovrano.test";
const wchar_t kWithout[] = L"frida.berg@directory.kovrano.test";

class DirectoryPage : public pagetest::PhonePage {
protected:
    void AddContacts(std::vector<ns_qumo_messager::qBuddyInfo>& contacts) override {
        for (const wchar_t* id : {kWithNumber, kWithout}) {
            ns_qumo_messager::qBuddyInfo contact = Contact(id, id == kWithNumber ? L"+1 555 0170" : L"");
            contact.kind = 8;  // from the global directory
            contact.restricted = 1;
            contacts.push_back(contact);
        }
    }
    CChatGlobalDirectoryPanel* Open(const wchar_t* id) { return OpenPage<CChatGlobalDirectoryController>(id); }
};

TEST_F(DirectoryPage, CallIsOfferedExactlyWhenANumberIsKnownAndAClickDialsIt) {
    struct Case {
        const wchar_t* id;
        bool enabled;
    };
    for (const Case& c : {Case{kWithNumber, true}, Case{kWithout, false}}) {
        SCOPED_TRACE(Cmm::W2UTF8(c.id).c_str());
        CChatGlobalDirectoryPanel* panel = Open(c.id);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetId(), 10420);  // every directory page's view
        ASSERT_NE(panel->GetCallButton(), nullptr);
        EXPECT_EQ(Text(panel->GetCallButton()->GetText()), LoadResString(20103));
        EXPECT_EQ(panel->GetCallButton()->IsEnabled(), c.enabled);
    }
    // Both pages are open at once, each with its own controller.
    EXPECT_NE(page->FindControllerId(kWithNumber), page->FindControllerId(kWithout));

    env.SipcallPlugin().answers["CallNumber"] = 1;
    ClearLog();
    CChatGlobalDirectoryPanel* panel = Open(kWithNumber);
    ASSERT_NE(panel, nullptr);
    drivenwnd::Click(Hwnd(), panel->GetCallButton());
    EXPECT_EQ(env.Log().Count("Plugin.CallNumber"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Plugin.CallNumber"), L"+1 555 0170");
}

TEST_F(DirectoryPage, ANumberThatArrivesLaterEnablesCallAtTheNextActivation) {
    CChatGlobalDirectoryPanel* panel = Open(kWithout);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetCallButton()->IsEnabled());
    for (auto& contact : env.App().EditData().contacts)
        if (contact.jid == kWithout) contact.phone = L"+1 555 0199";
    EXPECT_FALSE(panel->GetCallButton()->IsEnabled()) << "not before the page is shown again";
    ASSERT_NE(Open(kWithNumber), nullptr);
    EXPECT_EQ(Open(kWithout), panel);
    EXPECT_TRUE(panel->GetCallButton()->IsEnabled());
}

TEST_F(DirectoryPage, ClosingTheSessionTakesItsPage) {
    ASSERT_NE(Open(kWithout), nullptr);
    page->CloseSession(kWithout);
    EXPECT_EQ(page->FindControllerId(kWithout), 0);
}

}  // namespace

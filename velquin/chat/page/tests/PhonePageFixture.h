#pragma once
// The chat page in the main window, signed in, with the host offering a SIP
// phone whose plug-in places calls to contacts' own numbers (neither direct
// numbers nor extensions): the pages that call a contact (a room system's,
// a directory contact's) are tested on it. A fixture adds its contacts
// before the window opens.
#include <gtest/gtest.h>
#include <windows.h>

#include "SipcallPluginFixture.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/IPTUIChatManager.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"

namespace pagetest {

class PhonePage : public sipcalltest::SipcallPlugin {
protected:
    void SetUp() override {
        SipcallPlugin::SetUp();
        HostSampleData& data = env.App().EditData();
        ns_qumo_messager::qBuddyInfo me;
        me.jid = env.App().Messenger().GetMyJid();
        data.contacts.push_back(me);
        AddContacts(data.contacts);
        env.SipcallPlugin().answers["Forward9"] = 1;
        env.SipcallPlugin().answers["Forward15"] = 0;
        env.SipcallPlugin().answers["Forward26"] = 0;
        OpenMainWindow();
        SignIn();
        ASSERT_NE(Sip()->Controller(), nullptr);
        SetMainFrameLayoutMode(1);
        SetMainFrameCurrentPage(MainFramePage::Chat);
        drivenwnd::Pump();
        page = GetChatPageController();
        ASSERT_NE(page, nullptr);
    }
    // The contacts the test's pages show.
    virtual void AddContacts(std::vector<ns_qumo_messager::qBuddyInfo>& contacts) = 0;
    // A contact named by its id, with `phone` (empty: none).
    static ns_qumo_messager::qBuddyInfo Contact(const wchar_t* id, const wchar_t* phone) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid = id;
        contact.name = id;
        contact.phone = phone;
        return contact;
    }
    HWND Hwnd() { return GetMainFrameController()->GetMainFrameHwnd(); }
    DuiLib::CPaintManagerUI* Pm() { return GetMainFrameController()->GetMainFrameWindow()->GetPaintManager(); }
    // Opens (and so activates) the session as a user's choice does; the
    // panel of its page, or null when the page is no `Controller`.
    template <class Controller>
    auto OpenPage(const wchar_t* id) -> decltype(static_cast<Controller*>(nullptr)->GetPanel()) {
        auto* host = dynamic_cast<Controller*>(GetChatUIManager()->OpenSession(id, 1));
        drivenwnd::LayOut(Hwnd(), Pm());
        return host ? host->GetPanel() : nullptr;
    }

    CChatPageController* page = nullptr;
};

}  // namespace pagetest

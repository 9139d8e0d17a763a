#pragma once
// The chat page's fixed pages (starred messages, contact requests, all
// files) in the main window: the module signed in on the shipped sample,
// the chat tab shown with its list loaded, and a page opened by a real
// click on its entry of the list.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "MainWindowFixture.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "list/CListUIEx.h"

namespace pagetest {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const Text& text) { return std::string(text.GetString(), text.GetString() + text.GetLength()); }

class SpecialPage : public SampleMainWindowTest {
protected:
    SpecialPage() { signIn = true; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = GetChatPageController();
        ASSERT_NE(page, nullptr);
        list = page->GetChatList();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->GetPanel(), nullptr);
        list->ScheduleReload(false, true);
        Later(1000);
    }
    HWND Hwnd() { return Main(); }
    // Lets the test clock run: timers and the host's events fire.
    void Later(uint32_t ms) {
        timers.Advance(ms);
        drivenwnd::Pump();
    }
    void LayOut() { drivenwnd::LayOut(Hwnd(), Pm()); }
    // Clicks the list's fixed entry of `kind` and lets the page open; the
    // page's controller (child `childId` of the chat page), or null.
    template <class Controller>
    Controller* OpenFromList(int kind, int childId) {
        LayOut();
        CChatListItem* entry = list->GetPanel()->FindRowByKind(kind);
        EXPECT_NE(entry, nullptr);
        if (!entry) return nullptr;
        // The list may have scrolled to the restored conversation.
        CListUIEx* rows = list->GetPanel()->GetChatList();
        rows->EnsureVisible(rows->GetItemIndex(entry));
        LayOut();
        drivenwnd::Click(Hwnd(), entry);
        Later(100);
        LayOut();
        return dynamic_cast<Controller*>(page->FindChild(childId));
    }
    // The host calls named `name`, with their arguments, in order.
    std::vector<std::string> Calls(const char* name) {
        std::vector<std::string> out;
        for (const auto& call : env.Log().Calls())
            if (call.name == name) out.push_back(std::string(call.args.begin(), call.args.end()));
        return out;
    }

    CChatPageController* page = nullptr;
    CChatListController* list = nullptr;
};

}  // namespace pagetest

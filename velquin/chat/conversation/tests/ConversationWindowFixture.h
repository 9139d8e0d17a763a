#pragma once
// A conversation opened in the module's real main window: the host's shipped
// sample, the user signed in, the chat tab in two panes, and the session
// opened through the chat UI manager as the chat list does. Keys, text and
// clicks go to the main window as real window messages; thread timers run
// only when a test fires them.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ToolkitTestSupport.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "list/CListUIEx.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatUIManager.h"
#include "host/HostSampleData.h"

namespace convtest {

// The rows of `panel`'s list that stand for a message: day dividers and the
// other rows of no message are left out.
inline int MessageRowCount(CChatMsgPanel* panel) {
    CListUIEx* list = panel ? panel->GetMessageList() : nullptr;
    int count = 0;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i)))
            if (!row->GetMessageId().IsEmpty()) ++count;
    return count;
}

class ConversationWindowTest : public pagetest::SampleMainWindowTest {
protected:
    using Text = Cmm::CStringT<wchar_t>;

    ConversationWindowTest() { signIn = true; }

    // Opens `sessionId` (empty: the sample's "openChat") and lays the window
    // out; the conversation's panel, or null.
    CChatMsgPanel* Open(const Text& sessionId = Text()) {
        const Text id =
            sessionId.IsEmpty() ? HostSampleData::ShippedFile(L"host-sample.json", 0).openChat : sessionId;
        CChatUIManager* chat = GetChatUIManagerImpl();
        if (!chat || id.IsEmpty()) return nullptr;
        controller = dynamic_cast<CChatMsgController*>(chat->OpenSession(id, 1));
        panel = controller ? controller->GetMessagePanel() : nullptr;
        LayOut();
        LandDeferredFocus();
        return panel;
    }
    // A panel still composing a new chat (no session attached, so its
    // recipient box and cancel button are there), beside the opened one.
    CChatMsgPanel* OpenComposingPanel() {
        if (!Open()) return nullptr;
        auto* parent = dynamic_cast<DuiLib::CContainerUI*>(panel->GetParent());
        if (!parent) return nullptr;
        auto* composing = new CChatMsgPanel(Pm(), BuilderCallback());
        parent->Add(composing);
        panel = composing;
        LayOut();
        return panel;
    }
    // The builder callback the panel makes its rows and tokens with.
    DuiLib::IDialogBuilderCallback* BuilderCallback() const {
        return panel ? static_cast<BuilderAccess*>(panel)->builderCallback : nullptr;
    }
    CChatMsgPanel* Panel() const { return panel; }
    DuiLib::CRichEditUI* ComposeBox() const { return panel ? panel->composeBox : nullptr; }

    void LayOut() {
        drivenwnd::Pump();
        drivenwnd::LayOut(Main(), Pm());
    }
    // The compose box takes the focus an opening or a send asked for, as
    // its timer would 100 ms later: the steps that follow do not race it
    // on a slow machine.
    void LandDeferredFocus() {
        if (panel && panel->KillPanelTimer(CChatMsgPanel::kTimerFocusCompose)) panel->FocusComposeBox(false);
    }
    // Characters as WM_CHAR messages to the main window (the focused control
    // takes them).
    void TypeText(const wchar_t* text) { drivenwnd::Type(Main(), text); }
    // A key pressed and released while `modifiers` (VK_CONTROL, VK_SHIFT,
    // VK_MENU) are held down.
    void Key(UINT vk, std::initializer_list<int> modifiers = {}) {
        tktest::HeldKeys held(modifiers);
        drivenwnd::Key(Main(), vk);
    }
    // A left click at the control's centre (lays the window out first).
    void Click(DuiLib::CControlUI* control) {
        LayOut();
        drivenwnd::Click(Main(), control);
    }
    // The pointer moved onto the control's centre (hover).
    void Hover(DuiLib::CControlUI* control) {
        LayOut();
        ASSERT_NE(control, nullptr);
        const RECT r = control->GetPos();
        ::SendMessageW(Main(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    // A right click at the control's centre.
    void RightClick(DuiLib::CControlUI* control) {
        LayOut();
        ASSERT_NE(control, nullptr);
        const RECT r = control->GetPos();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(Main(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(Main(), WM_RBUTTONDOWN, MK_RBUTTON, at);
        ::SendMessageW(Main(), WM_RBUTTONUP, 0, at);
    }
    static std::wstring ReadClipboardText() { return tktest::ClipboardText(); }
    // The files on the clipboard (CF_HDROP) and the drop effect offered with
    // them ("Preferred DropEffect"; 0 when absent). False when the clipboard
    // holds no files.
    static bool ReadClipboardFiles(std::vector<std::wstring>& paths, DWORD& dropEffect) {
        paths.clear();
        dropEffect = 0;
        if (!::OpenClipboard(nullptr)) return false;
        bool found = false;
        if (HANDLE data = ::GetClipboardData(CF_HDROP)) {
            auto drop = static_cast<HDROP>(data);
            const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
                path.resize(::DragQueryFileW(drop, i, &path[0], static_cast<UINT>(path.size())));
                paths.push_back(path);
            }
            found = true;
        }
        const UINT effectFormat = ::RegisterClipboardFormatW(L"Preferred DropEffect");
        if (HANDLE data = ::GetClipboardData(effectFormat)) {
            if (auto* effect = static_cast<const DWORD*>(::GlobalLock(data))) {
                dropEffect = *effect;
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
        return found;
    }
    // The messenger's text and file sends so far, one line each as the host
    // stand-in records them (comma-separated fields).
    std::vector<std::wstring> Sends() {
        std::vector<std::wstring> out;
        for (const HostCallLog::Call& call : env.Log().Calls()) {
            if (call.name == "Messenger.SendMessage") out.push_back(call.args);
        }
        return out;
    }
    // One tick of every running thread timer, in id order.
    void FireThreadTimers() {
        for (UINT_PTR id : timers.RunningIds()) timers.Fire(id);
    }

    // Fires the thread timers until the first page is in, then pages older
    // messages until the message `id` is listed; false when it never is.
    bool ListUntil(const wchar_t* id) {
        int before = -1;
        for (int i = 0; i < 60 && panel && !panel->FindMessageItem(nullptr, id); ++i) {
            FireThreadTimers();
            drivenwnd::PumpFor(20);
            const int rows = MessageRowCount(panel);
            if (rows > 0 && rows == before && controller && !panel->FindMessageItem(nullptr, id))
                controller->LoadMoreMessages();
            before = rows;
        }
        return panel && panel->FindMessageItem(nullptr, id) != nullptr;
    }

    CChatMsgPanel* panel = nullptr;
    CChatMsgController* controller = nullptr;

private:
    struct BuilderAccess : CChatMsgPanel {
        using CChatMsgPanel::builderCallback;
    };
};

}  // namespace convtest

#pragma once
// The reaction popups over a real conversation window: the module started
// on the sample, a window holding one message's reactions row, and a sink
// that writes down what the reaction bar tells it.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/popups/IEmojiReactionSelectWindowSink.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "host/HostMessenger.h"

namespace reacttest {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const Text& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), &out[0], size, nullptr, nullptr);
    return out;
}

// The message the row sits under.
class Message : public IEmojiReactionOwner {
public:
    Text GetSessionId() const override { return L"g@chat.test"; }
    Text GetMessageId() const override { return L"m1"; }
    bool AreCommentsExpanded() const override { return false; }
    void ClearGroupedWithPrevious() override {}
    void UngroupNextItem() override {}
    void UpdateBodyMaxWidth() override {}
    void RecalcHeight() override {}
    void DockRepliesBar(bool) override {}
};

// Writes "selected <emoji>", "closed", "more"; reacted emoji are chosen.
class Sink : public IEmojiReactionSelectWindowSink {
public:
    void OnReactionSelected(const Text& emoji) override { calls.push_back("selected " + N(emoji)); }
    void OnReactionWindowClosed() override { calls.push_back("closed"); }
    int IsReactionChosen(const Text& emoji) override {
        for (const Text& chosen : reacted)
            if (chosen == emoji) return 1;
        return 0;
    }
    void OnMoreEmoji() override { calls.push_back("more"); }
    void OnReactionWindowShown() override {}
    std::vector<std::string> calls;
    std::vector<Text> reacted;
};

class ReactionPopups : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        chatui::ChatModuleTest::SetUp();
        if (HasFatalFailure()) return;
        SignIn();
        auto* root = new DuiLib::CVerticalLayoutUI;
        row = new CMessageEmojiReactionLayoutUI;
        row->ApplyAttributeList(L"autoheight=\"true\" space=\"2\" linespace=\"2\"");
        row->SetPadding(RECT{0, 60, 80, 0});
        root->Add(row);
        host = std::make_unique<tktest::DuiHost>(root, 600, 400);
        ::SetWindowPos(host->GetHWND(), nullptr, 200, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        manager = std::make_unique<CEmojiReactionManager>(&message);
        manager->AttachRow(row);
    }
    void TearDown() override {
        manager.reset();
        host.reset();
        chatui::ChatModuleTest::TearDown();
    }
    HostChatScript& Chat() { return env.App().Messenger().chat; }
    // The message's reactions: emoji, count, first time; and who reacted.
    // (`who` are names the back end gives with no id.)
    void React(const Text& emoji, int64_t count, int64_t timeMs, const std::vector<Text>& who = {}) {
        std::vector<ReactorEntry> entries;
        for (size_t i = 0; i < who.size(); ++i) entries.push_back(ReactorEntry{who[i], timeMs + int64_t(i)});
        ReactBy(emoji, count, timeMs, entries);
    }
    // The message's reactions with their reactor records as the back end
    // gives them.
    void ReactBy(const Text& emoji, int64_t count, int64_t timeMs, const std::vector<ReactorEntry>& entries) {
        Chat().reactions[L"g@chat.test|m1"][emoji] = ReactionInfo{emoji, count, timeMs, 0};
        if (!entries.empty()) Chat().reactors[L"g@chat.test|m1"][emoji] = entries;
    }
    void Unreact(const Text& emoji) { Chat().reactions[L"g@chat.test|m1"].erase(emoji); }
    RECT Anchor() const {
        RECT anchor = {300, 500, 330, 525};
        return anchor;
    }
    // A real click at a control of a popup window.
    static void ClickAt(HWND window, DuiLib::CControlUI* control) {
        vqtest::Pump();  // painted, so laid out
        const RECT pos = control->GetPos();
        const LPARAM at = MAKELPARAM((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
        ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(window, WM_LBUTTONUP, 0, at);
        vqtest::Pump();
    }

    Message message;
    CMessageEmojiReactionLayoutUI* row = nullptr;  // owned by the host's tree
    std::unique_ptr<tktest::DuiHost> host;
    std::unique_ptr<CEmojiReactionManager> manager;
};

}  // namespace reacttest

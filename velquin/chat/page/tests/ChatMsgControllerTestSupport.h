#pragma once
// The conversation controller under test: the module started with the
// shipped services sample, a controller of Ben's chat and a panel that
// records what the controller asks of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/tests/ChatServicesFixture.h"

namespace msgtest {

using Text = Cmm::CStringT<wchar_t>;
using chatui::N;

// A panel that writes each call into `calls` ("name" or "name arg") and
// answers from its fields.
class RecordingPanel : public CChatMsgPanel {
public:
    RecordingPanel() : CChatMsgPanel(nullptr, nullptr) {}
    void AttachSession(const Text& id) override {
        CChatMsgPanel::AttachSession(id);
        Note("attach " + N(id));
    }
    int OnMessageAdded(const ChatMessageItem& item) override {
        Note("add " + N(item.messageId));
        added.push_back(item);
        return 1;
    }
    void ClearMessageList() override { Note("clear"); }
    void InvalidateMessageList(bool close) override { Note(close ? "invalidate close" : "invalidate"); }
    int GetMessageCount() override { return count; }
    int IsListAtBottom() override { return atBottom ? 1 : 0; }
    Text GetOldestShownMessageId() override { return oldest; }
    void ShowExactlyMessages(const std::vector<Text>& ids, int flag) override {
        std::string text = "exactly";
        for (const Text& id : ids) text += " " + N(id);
        Note(text + " /" + std::to_string(flag));
    }
    int ShowTopLoadingItem() override { return Note("loading"), 1; }
    int RemoveTopLoadingItem() override { return Note("-loading"), 1; }
    int ShowTopLoadMoreLink() override { return Note("more"), 1; }
    void RemoveTopLoadMoreLink() override { Note("-more"); }
    void ShowConversationTop() override { Note("top"); }
    void ShowEmptyConversationHint(bool show) override { Note(show ? "empty hint" : "-empty hint"); }
    void UpdateGroupIntroHeader() override { Note("group intro"); }
    int JumpToMessage(const ChatMessageItem& target) override {
        Note("try " + N(target.messageId));
        return shows ? 1 : 0;
    }
    int OpenTemporaryMessageList(const std::vector<ChatMessageItem>& records) override {
        for (const ChatMessageItem& r : records) Note("context " + N(r.messageId));
        return 1;
    }
    void RefreshHeader() override { Note("header"); }
    void SyncTypingTimeToChatList(bool hasDraft) override { Note(hasDraft ? "draft mark" : "no draft mark"); }
    Text GetComposeText() override { return compose; }
    void SetComposeText(const Text& text) override {
        Note("compose " + N(text) + (restoringDraft ? " (restoring)" : ""));
        compose = text;
    }
    void ShowRestrictedBanner(bool show) override { Note(show ? "restricted banner" : "-restricted banner"); }
    void AdjustNewMessageDivider() override { Note("divider"); }
    void SetComposePrompt() override { Note("prompt"); }
    void UpdateSessionTitle() override { Note("title"); }
    void UpdateMemberCount() override { Note("members"); }
    void RefreshPeerValue() override { Note("peer value"); }
    void UpdateUnreadJumpButton(bool deferred) override { Note(deferred ? "jump button later" : "jump button"); }
    void SetExternalPeerMark(bool external) override { Note(external ? "external" : "-external"); }
    void RetryHostRefresh(const Text& id) override { Note("retry " + N(id)); }
    void ReloadThreadComments(const Text& threadId) override { Note("thread " + N(threadId)); }
    bool ApplyTextScale(int percent, int& previous) override {
        Note("scale " + std::to_string(percent));
        previous = listScale;
        listScale = percent;
        return scalable;
    }
    void RefreshThreadItemDecorations() override { Note("thread decorations"); }
    IAtListWndSink* GetInputBoxSink() override { return inputBoxSink; }
    void GetComposerContacts(std::vector<Text>& out) override { out = recipients; }
    void ShowRestriction(bool restricted, const Text& notice) override {
        Note(restricted ? "posting closed: " + N(notice) : "posting open" + (notice.IsEmpty() ? "" : ": " + N(notice)));
    }

    // The calls whose names start with one of `prefixes`, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            for (const char* p : prefixes) {
                if (call.rfind(p, 0) == 0) {
                    out.push_back(call);
                    break;
                }
            }
        }
        return out;
    }

    std::vector<std::string> calls;
    std::vector<ChatMessageItem> added;
    int count = 0;
    bool atBottom = true;
    bool shows = false;
    bool scalable = true;  // the list, compose area and thread panel exist
    int listScale = 100;
    Text oldest;
    Text compose;
    IAtListWndSink* inputBoxSink = nullptr;
    std::vector<Text> recipients;  // the new-chat composer's picked contacts

private:
    void Note(const std::string& call) { calls.push_back(call); }
};

class ChatMsgControllerTest : public chattest::ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        if (HasFatalFailure()) return;
        controller = std::make_unique<CChatMsgController>();
        controller->panel = &panel;
        controller->SetSessionId(chattest::kBen);
        panel.calls.clear();
    }
    void TearDown() override {
        controller.reset();
        ChatServicesFixture::TearDown();
    }
    // Fires the controller's running first-load timer; false when none runs.
    bool FireFirstLoad() {
        const UINT_PTR id = controller->firstLoadTimer;
        return id && timers.Fire(id);
    }

    RecordingPanel panel;  // outlives the controller, as the page's tree does
    std::unique_ptr<CChatMsgController> controller;
};

}  // namespace msgtest

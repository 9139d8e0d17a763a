#pragma once

#include "chat/page/ISessionHost.h"

namespace DuiLib {
class CPaintManagerUI;
}

// A session host with no conversation: the global-directory page (and, with
// the room page's own answers on top, the room-system page) shows a session
// but holds no messages and no compose box. Message and compose operations
// do nothing and answer 0; the read, typing, call and update operations
// answer 1 ("done": there is nothing to refresh). Keeps the session id, when
// the page was last activated and when it was last left.
class CPageSessionHost : public ISessionHost {
public:
    // `neverTime`: the activation and view times before the first stamp.
    explicit CPageSessionHost(int64_t neverTime = 0) : lastActivateTime(neverTime), lastViewTime(neverTime) {}

    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override { sessionId = id; }
    Cmm::CStringT<wchar_t> GetSessionId() override { return sessionId; }
    // Stamps the activation time (only with a session).
    void OnActivate() override;
    // Stamps the time the page was left.
    void OnDeactivate() override;
    int64_t GetLastActivateTime() override { return lastActivateTime; }
    // Now while the session is the chat UI manager's current one, else the
    // time it was left.
    int64_t GetLastViewTime() override;
    // The window of the paint manager the page's view was made with.
    HWND GetHostWindow() override;
    int AddMessage(const ChatMessageItem& /*item*/) override { return 0; }
    int RemoveMessage(const Cmm::CStringT<wchar_t>& /*messageId*/) override { return 0; }
    int JumpToMessage(const ChatMessageItem& /*target*/, int /*mode*/) override { return 0; }
    int ClearMessages() override { return 0; }
    int CompactIfLong() override { return 0; }
    void RefreshMessageList(bool /*closeContextList*/) override {}
    int IsAtBottom() override { return 0; }
    void FocusComposeBoxLater() override {}
    int IsComposeBoxFocused() override { return 0; }
    void SetComposeText(const Cmm::CStringT<wchar_t>& /*text*/) override {}
    void SetTextSendMode(int /*mode*/) override {}
    int MarkReadAndRefresh() override { return 1; }
    int SetTypingState(int /*state*/) override { return 1; }
    int SetCallState(int /*state*/, int64_t /*callId*/) override { return 1; }
    int64_t GetCallId() override { return 0; }
    int OnSessionUpdated(int /*kind*/) override { return 1; }
    void SendTextMessage(const Cmm::CStringT<wchar_t>& /*text*/, INT_PTR /*objects*/) override {}
    void UpdateComposeRestriction() override {}
    int ShowMentionList(const Cmm::CStringT<wchar_t>& /*typed*/, IAtListWndSink* /*sink*/) override { return 0; }
    int ShowChannelMentionList(const Cmm::CStringT<wchar_t>& /*typed*/, IAtListWndSink* /*sink*/) override {
        return 0;
    }
    void AdjustNewMessageDivider() override {}

protected:
    // The paint manager of the page's view, or null before it has one.
    virtual DuiLib::CPaintManagerUI* GetHostPaintManager() { return nullptr; }

    Cmm::CStringT<wchar_t> sessionId;
    int64_t lastActivateTime;
    int64_t lastViewTime;
};

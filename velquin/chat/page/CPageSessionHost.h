#pragma once

#include "chat/page/ISessionHost.h"

// A session host with no conversation: the room-system and global-directory
// pages show a session but hold no messages and no compose box, so every
// message or compose operation answers "nothing done". Keeps the session id.
class CPageSessionHost : public ISessionHost {
public:
    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override { sessionId = id; }
    Cmm::CStringT<wchar_t> GetSessionId() override { return sessionId; }
    void OnActivate() override {}
    void OnDeactivate() override {}
    int64_t GetLastActivateTime() override { return 0; }
    int64_t GetLastViewTime() override { return 0; }
    HWND GetHostWindow() override { return nullptr; }
    int AddMessage(const ChatMessageItem& /*item*/) override { return 0; }
    int RemoveMessage(const Cmm::CStringT<wchar_t>& /*messageId*/) override { return 0; }
    int JumpToMessage(const ChatMessageItem& /*target*/, int /*mode*/) override { return 0; }
    int ClearMessages() override { return 0; }
    int CompactIfLong() override { return 0; }
    void RefreshMessageList(bool /*closeContextList*/) override {}
    int IsAtBottom() override { return 1; }
    void FocusComposeBoxLater() override {}
    int IsComposeBoxFocused() override { return 0; }
    void SetComposeText(const Cmm::CStringT<wchar_t>& /*text*/) override {}
    void SetTextSendMode(int /*mode*/) override {}
    int MarkReadAndRefresh() override { return 0; }
    int SetTypingState(int /*state*/) override { return 0; }
    int SetCallState(int /*state*/, int64_t /*callId*/) override { return 0; }
    int64_t GetCallId() override { return 0; }
    int OnSessionUpdated(int /*kind*/) override { return 0; }
    void SendTextMessage(const Cmm::CStringT<wchar_t>& /*text*/, INT_PTR /*objects*/) override {}
    void UpdateComposeRestriction() override {}
    int ShowMentionList(const Cmm::CStringT<wchar_t>& /*typed*/, IAtListWndSink* /*sink*/) override { return 0; }
    int ShowChannelMentionList(const Cmm::CStringT<wchar_t>& /*typed*/, IAtListWndSink* /*sink*/) override {
        return 0;
    }
    void AdjustNewMessageDivider() override {}

private:
    Cmm::CStringT<wchar_t> sessionId;
};

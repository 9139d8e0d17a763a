#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

struct ChatMessageItem;

// The view of one open conversation: header, message list, compose area.
// It is a plain container until the message list and the compose box land;
// every operation its controller calls does nothing until then (answers 0,
// false, empty or null) and keeps only the state named below.
class CChatMsgPanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // `manager` and `callback` are borrowed; they build the panel's content.
    CChatMsgPanel(DuiLib::CPaintManagerUI* manager = nullptr, DuiLib::IDialogBuilderCallback* callback = nullptr)
        : CPTUIViewBase(13), paintManager(manager), builderCallback(callback) {}
    ~CChatMsgPanel() override = default;

    // Whether the compose box holds text or attachments not sent yet.
    virtual bool HasPendingContent() { return false; }
    // Refreshes the panel (1: everything).
    virtual void Refresh(int /*what*/) {}

    // The session shown: header, buttons and compose tools are rebuilt.
    virtual void AttachSession(const Text& id) { sessionId = id; }

    // The message list.
    virtual int OnMessageAdded(const ChatMessageItem& /*item*/) { return 0; }
    // Removes a message from the list and the open context list.
    virtual bool RemoveMessageItem(const Text& /*messageId*/) { return false; }
    virtual void ClearMessageList() {}
    virtual void InvalidateMessageList(bool /*closeContextList*/) {}
    virtual int GetMessageCount() { return 0; }
    virtual int IsListAtBottom() { return 0; }
    virtual void* FindMessageItem(void* /*list*/, const Text& /*messageId*/) { return nullptr; }
    virtual Text GetOldestShownMessageId() { return Text(); }
    // Brings the list to exactly these messages (the add-message handler's
    // batch operation).
    virtual void ShowExactlyMessages(const std::vector<Text>& /*ids*/, int /*flag*/) {}
    virtual void SetThreadMode(bool /*enabled*/) {}
    // The list's place in the client area of its window; false without one.
    virtual bool GetMessageListRect(RECT& /*out*/) { return false; }

    // Rows at the top of the list and the list's empty states.
    virtual int ShowTopLoadingItem() { return 0; }
    virtual int RemoveTopLoadingItem() { return 0; }
    virtual int ShowTopLoadMoreLink() { return 0; }
    virtual void RemoveTopLoadMoreLink() {}
    virtual int RemoveTopOutdatedTips() { return 0; }
    virtual void ShowConversationTop() {}
    virtual void ShowEmptyConversationHint(bool /*show*/) {}
    virtual void UpdateGroupIntroHeader() {}
    virtual void UpdatePersonalNotePlaceholder() {}

    // Unread, jumps and layout.
    virtual void OnMessagesLoaded(bool /*withReadMark*/) {}
    virtual void RefreshLayout(int /*repaint*/) {}
    virtual void RereadListState() {}
    virtual void UpdateUnreadJumpButton(bool /*deferred*/) {}
    virtual void AdjustNewMessageDivider() {}
    virtual void ScrollToMessage(const Text& /*messageId*/) {}
    virtual int CloseTemporaryMessageList() { return 1; }
    // Scrolls to and highlights a loaded target; 0 when it is not loaded.
    virtual int JumpToMessage(const ChatMessageItem& /*target*/) { return 0; }
    virtual int OpenTemporaryMessageList(const std::vector<ChatMessageItem>& /*records*/) { return 0; }
    virtual void ReadSessionReadTime() {}
    virtual int RefreshTextItemDecorations() { return 0; }
    virtual void RefreshThreadItemDecorations() {}
    virtual void RelabelDateSeparators() {}
    virtual void RefreshLinkPreviews() {}
    virtual void BuildThreadUnreadDisplay() {}
    virtual void ReloadThreadComments(const Text& /*threadId*/) {}

    // Header.
    virtual void RefreshHeader() {}
    virtual void UpdateSessionTitle() {}
    virtual void UpdateStarCheckBox() {}
    virtual void UpdateMemberCount() {}
    virtual void UpdateMeetButton() {}
    virtual void UpdatePhoneButton() {}
    virtual void RefreshPeerValue() {}
    virtual void SetCallState(int state, int64_t id) {
        callState = state;
        callId = id;
    }
    // 3 shows the peer's typing line for 10 s; 0, 1, 2 and 4 hide it.
    virtual int SetTypingState(int state) { return typingState = state, 1; }

    // Banners above the compose box and the posting restriction.
    virtual void ShowBlockedBanner(bool /*show*/) {}
    virtual void ShowPeerTypeBanner(bool /*show*/) {}
    virtual void ShowRestrictedBanner(bool /*show*/) {}
    virtual void ShowGroupBanner(bool /*show*/) {}
    virtual void SetComposeEnabled(bool /*enabled*/) {}
    virtual void SetExternalPeerMark(bool /*external*/) {}
    virtual void ShowRestriction(bool /*restricted*/, const Text& /*notice*/) {}

    // Compose box.
    virtual Text GetComposeText() { return Text(); }
    virtual int CountComposeObjects() { return 0; }
    virtual void SetComposeText(const Text& /*text*/) {}
    virtual bool IsComposeBoxFocused() { return false; }
    virtual void SetComposePrompt() {}
    virtual void ResizeInputArea() {}
    virtual void ResetCharFormat() {}
    virtual void MarkDraftInChatList(bool /*hasDraft*/) {}
    virtual void SendTextMessage(const Text& /*text*/, INT_PTR /*objects*/) {}
    virtual void SendLocalFile(const Text& /*path*/, const Text& /*threadId*/) {}
    virtual void SendImage(const Text& /*path*/, int /*value*/) {}
    virtual void SendComposeContent(bool /*confirm*/) {}

    // Panel timers (5103 focuses the compose box), capture and docking.
    // The panel's DuiLib timers; false without a paint manager.
    bool SetPanelTimer(UINT /*id*/, UINT /*elapseMs*/) { return false; }
    virtual void MinimizeForCapture() {}
    virtual void StartPanelScreenCapture() {}
    virtual void ToggleDock() {}
    virtual void AcknowledgeSessionToHost() {}
    virtual void HideTransientNotice() {}

    DuiLib::CPaintManagerUI* paintManager = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback = nullptr;
    Text sessionId;
    int64_t typingStartTime = 0;  // the draft's time
    int32_t restoringDraft = 0;
    int32_t textSendMode = 0;
    int32_t typingState = 0;
    int32_t callState = 0;
    int64_t callId = 0;
    int32_t pendingCapture = 0;
    Text captureTargetText;
    int32_t pendingRequestNumber = -1;
    int32_t requestDone = 0;
};

// Whether the panel's compose box holds something not sent yet; false for
// null.
inline bool HasPendingContent(CChatMsgPanel* panel) { return panel && panel->HasPendingContent(); }

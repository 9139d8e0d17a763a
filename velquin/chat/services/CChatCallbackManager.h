#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "Cmm/CmmString.h"
#include "Cmm/QPrefPolicy.h"
#include "chat/services/ChatEventRecords.h"
#include "chat/services/IPTUIChatCallbackManager.h"
#include "notification/INotifcationHandler.h"
#include "notify/MeetingReminderRecord.h"

class CChatUIManager;
class CChatSessionService;
class CChatDataManager;
struct ChatMessageItem;

// Turns the messenger's chat events (notifications of the main UI object's
// messenger sink) into chat-side effects: messages are read again and
// re-sent to the chat views as filled records (codes 294-326), sessions
// are listed, refreshed and opened, and group, call, file and deletion
// events become local system lines. Also the chat side's observer of six
// policies. One instance, owned by the chat UI manager. UI thread only.
class CChatCallbackManager : public IPTUIChatCallbackManager,
                             public INotifcationHandler,
                             public qpref::IPolicyUpdateObserver {
public:
    CChatCallbackManager();
    ~CChatCallbackManager() override;
    CChatCallbackManager(const CChatCallbackManager&) = delete;
    CChatCallbackManager& operator=(const CChatCallbackManager&) = delete;

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // qpref::IPolicyUpdateObserver
    void OnPolicyUpdated(const std::map<int32_t, Cmm::CStringT<wchar_t>>& changed) override;
    // A meeting reminder: shown as a toast, or (action 1) its toast closed;
    // reminders withdrawn close every reminder toast.
    void OnMeetingReminder(const MeetingReminderRecord& record);
    void OnMeetingRemindersWithdrawn();

    // The arrival road of a message (also for a message kept until it
    // could be shown).
    void HandleIncomingMessage(const TextTripleRecord& notice);

    // Writes a local system line: stored by the messenger and shown at once
    // in the open conversation (else the session is revealed); refreshed
    // with `refreshKind` unless it is -1.
    void WriteSystemLine(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& sender,
                         const Cmm::CStringT<wchar_t>& text, const Cmm::Time& time, int type, int flag,
                         const Cmm::CStringT<wchar_t>& messageId, int64_t stampA, int64_t stampB, int refreshKind);

    // The settings value packed from the messenger's thread settings, as
    // written to user setting 162.
    static int32_t ComputeChatPolicyValue();

    int32_t connectionFlag = 1;
    int32_t chatPolicyValue = 0;

private:
    void OnSignIn(UINT_PTR result);
    void OnApplicationExit();
    void OnConnectionChange(int state);
    void ReleaseOffScreen();
    void CheckContacts();
    void OnAllFilesRefresh(const StringListValuesRecord& record);
    void OnSessionFlagChanged(const Cmm::CStringT<wchar_t>& sessionId, int kind);
    void OnChatPolicyDialog();
    bool DispatchMessageEvent(NotifyCode code, UINT_PTR data, INT_PTR value);
    bool DispatchGroupEvent(NotifyCode code, UINT_PTR data, INT_PTR value);
    bool DispatchSessionEvent(CChatUIManager* chat, NotifyCode code, UINT_PTR data, INT_PTR value);

    // The message events, one handler per code (a handler serving several
    // codes is told which one arrived).
    using MessageEventHandler = void (CChatCallbackManager::*)(NotifyCode code, UINT_PTR data, INT_PTR value);
    struct MessageEventEntry {
        NotifyCode code;
        MessageEventHandler handler;
    };
    static const MessageEventEntry kMessageEvents[];
    void OnNewMessageNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessageState(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessagesSendState(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnCallEventLine(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessageDeletedNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnHistoryClearedNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessageSendResult(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnFileTransferNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessageContentRefresh(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessagesContentRefresh(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnFileSharedNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessageDeletedWithNoticeEvent(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnMessageEditedNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnContactRequestResultNotice(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnOpenSessionRequestNotice(NotifyCode code, UINT_PTR data, INT_PTR value);

    // Message, call and file events.
    void ResendMessageState(NotifyCode code, const ChatMessageRef& ref, int result);
    void OnSendResult(const ChatMessageRef& ref, int result);
    void OnMessageEdited(const ChatMessageRef& ref, INT_PTR value);
    void OnMessageDeleted(const ChatMessageRef& ref);
    void OnMessageDeletedWithNotice(const DeletionRecord& record, int flag);
    void OnHistoryCleared(const Cmm::CStringT<wchar_t>& sessionId);
    void OnCallEvent(CallCounters counters, const CallEventRecord& call, MessageMetaCompanion* source);
    void OnFileShared(const FileShareEvent& event, int result);
    void OnContactRequestResult(const Cmm::CStringT<wchar_t>& jid, int result);
    void OnOpenSessionRequest(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& text);
    // A fresh record of the message of `ref`; false when it is not found.
    bool FillRecord(const ChatMessageRef& ref, ChatMessageItem& item);

    // Group events and their system lines.
    void OnGroupCreated(const GroupActionNotice& notice);
    void OnGroupRenamed(const GroupActionNotice& notice);
    void OnGroupDescriptionChanged(const GroupDescriptionNotice& notice);
    void OnGroupEnded(const GroupActionNotice& notice);
    void OnMembersAdded(const GroupActionNotice& notice);
    void OnMembersRemoved(GroupActionNotice notice);
    void OnRemovedFromGroup(const Cmm::CStringT<wchar_t>* groupId);
    void OnGroupInfoArrived(const GroupActionNotice& notice);
    void OnMovedFromGroup(const GroupActionNotice& notice);
    void OnGroupBanner(const GroupActionNotice& notice);
    void OnOwnerChanged(const GroupActionNotice& notice);
    // Writes the group's description line (type 27) when it has one.
    void WriteDescriptionLine(const Cmm::CStringT<wchar_t>& groupId, int64_t extraStamp);
    // The group line of string `chatId`, or of `channelId` for a channel.
    Cmm::CStringT<wchar_t> GroupString(const Cmm::CStringT<wchar_t>& groupId, int channelId, int chatId);
    bool IsMyJid(const Cmm::CStringT<wchar_t>& jid);
};

// The chat UI manager's callback manager, or null.
CChatCallbackManager* GetChatCallbackManager();

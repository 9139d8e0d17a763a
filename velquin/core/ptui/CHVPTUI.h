#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "atl/WtlMessageLoop.h"
#include "notification/INotifcationHandler.h"
#include "sinks/ICmmDeviceUIAPI.h"
#include "sinks/IHVPTAppSink.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerCallbacks.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SinkRecords.h"

class CPTUIManager;
class IHVPTAppAPI;
class ICmmConfMgrAPI;
class CNotifyIconMgr;
class IPTUIChatManager;
class IPTUIAccountManager;
class IPTUIMeetingManager;
namespace Cmm {
class ICmmMessageQueueService;
}

// The module's central object: the one implementation of every host sink,
// the holder of the host's interfaces and the owner of start-up, shutdown
// and exit. It is constructed as part of the module client. UI thread only.
class CHVPTUI : public IHVPTAppSink,
                public Cmm::CTimerProc,
                public ICmmDeviceUIAPI,
                public INotifcationHandler,
                public ns_qumo_messager::IQumoMessengerUI,
                public WTL::CMessageFilter,
                public ns_qumo_messager::SearchMgrUICallBack,
                public ns_qumo_messager::AsynReadGroupMemberUICallback,
                public ns_qumo_messager::IQumoPublicRoomSearchSink,
                public qpref::IPolicyUpdateObserver,
                public ns_qumo_messager::ThreadDataUI {
public:
    // Creates the hidden windows of the notification centre and the deferred
    // calls and the UI-manager registry.
    CHVPTUI();
    ~CHVPTUI() override;
    CHVPTUI(const CHVPTUI&) = delete;
    CHVPTUI& operator=(const CHVPTUI&) = delete;

    // The main UI object's own operations that follow the host sink's.
    virtual int GetHostMeetingState();
    virtual int IsSipPluginIdle();
    // True when the SIP-call plug-in is loaded and reports it is not idle.
    bool IsSipPluginBusy();
    // Calling through the SIP-call plug-in is available now; false without
    // the plug-in manager.
    static bool IsSipCallAvailable();
    virtual int GetSipPluginState();
    virtual void OnSignStateChanged(int32_t signedOutFlag);
    virtual void OnSessionValue(int32_t value);
    virtual void OnSignedOut(int32_t reason);
    virtual void OnConnectionLost(int32_t value);
    virtual void OnConnectionValue(int32_t value);
    virtual void OnConnectionData(UINT_PTR data);
    virtual void StoreRoomRequest(const RoomRequestRecord& record);
    virtual void LoadRoomRequest(RoomRequestRecord& record);
    virtual void NotifyRoomRequestStatus(const RoomRequestRecord& record);

    // IHVPTAppSink: host application events (each raises its notification).
    // Host commands go to DispatchHostCommand unchanged.
    void OnHostCommand(int32_t type, UINT_PTR value) override;
    void OnAppEvent(int32_t type, INT_PTR reserved2, UINT_PTR object) override;
    void OnAppRequestDone(int32_t kind, UINT_PTR data, INT_PTR reserved3) override;
    void OnRoomRequestEvent(int32_t kind, const RoomRequestRecord& record) override;
    void OnPTAppEvent(int32_t type, UINT_PTR data, UINT_PTR object) override;
    void OnFileRecordsArrived(INT_PTR reserved1, UINT_PTR data, int32_t value, const std::vector<FileRecord>& records) override;
    void OnAppStateValue(int32_t value) override;
    void OnShareConvertedRecording(const Cmm::CStringT<char>& path, int64_t userFlag) override;
    void OnInviteDialogValue(INT_PTR reserved1, INT_PTR reserved2, int32_t value, int32_t flag) override;
    void OnOpenFile(const Cmm::CStringT<wchar_t>& path) override;
    void OnValueWithData(const void* record1) override;
    void OnUpdateAvailable(INT_PTR reserved1, const Cmm::CStringT<wchar_t>& text) override;
    int OnProxyAuthRequest(const Cmm::CStringT<wchar_t>& text, int32_t value, const Cmm::CStringT<wchar_t>& detail) override;
    void OnCallDeviceEvent(int32_t type, int* value, INT_PTR reserved3) override;
    void OnShowReportProblem(int32_t source, const Cmm::CStringT<wchar_t>& text) override;
    void OnShowCrashReport() override;
    void OnValueTextName(const Cmm::CStringT<wchar_t>& name, int32_t value, const Cmm::CStringT<wchar_t>& text) override;
    void OnAppStateCode(int32_t state) override;
    int64_t QuerySipCallState() override;
    void OnNoticeQuad(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& text, int32_t value, const Cmm::CStringT<wchar_t>& detail) override;
    void OnNoticeTriple(const Cmm::CStringT<wchar_t>& text, int32_t value, const Cmm::CStringT<wchar_t>& detail) override;
    void OnNoticeTwoValues(const Cmm::CStringT<wchar_t>& id, int32_t first, int32_t second, const Cmm::CStringT<wchar_t>& text) override;
    void OnFeatureChange(const FeatureChangeRecord& record) override;
    void OnStringNotice(const Cmm::CStringT<wchar_t>& text) override;
    void OnStringNoticeTriple(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b, const Cmm::CStringT<wchar_t>& c) override;
    int64_t SipPluginQueryPair(INT_PTR value, INT_PTR record) override;
    void OnValuePair(int32_t a, int32_t b) override;
    int SipPluginQueryFive(INT_PTR v1, INT_PTR address, INT_PTR v3, INT_PTR requestId, INT_PTR failed) override;
    int SipPluginQueryThree(INT_PTR requestId, INT_PTR v2, INT_PTR failed) override;
    // 1 when the answer is for the code-snippet editor's pending request.
    int OnCodeSnippetFileResult(INT_PTR reserved1, const Cmm::CStringT<wchar_t>& content, INT_PTR reserved3,
                                const Cmm::CStringT<wchar_t>& requestId, int32_t result) override;
    int IsSipPluginIdleForward() override;
    void OnShowConsent(const Cmm::CStringT<wchar_t>& title, const Cmm::CStringT<wchar_t>& text) override;
    void OnLoginDisclaimer(const void* record1) override;
    void ShowFirstRunPageNine() override;
    void OnAppStateCount(int32_t value) override;
    void OnRecordingIdChanged(int64_t id) override;
    void OnSignInRequestForId(const Cmm::CStringT<wchar_t>& id) override;
    void OnJoinOptionPrompt(const Cmm::CStringT<wchar_t>& target, int32_t allowSecondOption,
                            const Cmm::CStringT<wchar_t>& oldName, const Cmm::CStringT<wchar_t>& newName) override;
    void OnOpenLocalRecordingFolder(const OpenLocalRecordingFolderParam_s& record) override;
    void OnConfProcessMessage(int32_t type, UINT_PTR value, const void* record3) override;
    void OnSipCallRecord(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, const Cmm::CStringT<wchar_t>& s1,
                         const Cmm::CStringT<wchar_t>& s2, const Cmm::CStringT<wchar_t>& s3,
                         const Cmm::CStringT<wchar_t>& s4, const Cmm::CStringT<wchar_t>& s5,
                         const Cmm::CStringT<wchar_t>& s6, int32_t f, int32_t g, int32_t h) override;
    int OnSettingsPrompt(const tagHVHostTexts& texts) override;
    void SignOutSilently() override;
    void OnDomainRedirect(const void* record1) override;
    void OnForceUpdate(const ForceUpdateInfo* info) override;
    void OnDeviceSignOutResult(const Cmm::CStringT<wchar_t>& text, int32_t failureFlag) override;

    // ns_qumo_messager::IQumoMessengerUI: messenger events.
    void OnMessengerConnected() override;
    void OnMessengerConnectState(int32_t state) override;
    void OnBuddyListLoaded(INT_PTR p1, INT_PTR p2) override;
    void OnSessionListLoaded() override;
    void OnBuddyInfoUpdated(const Cmm::CStringT<wchar_t>& buddyId) override;
    void OnSessionTextEvent(const Cmm::CStringT<wchar_t>& text, int32_t flag) override;
    void OnBuddyEventA(INT_PTR ids) override;
    void OnBuddyEventAlias(INT_PTR ids) override;
    void OnBuddyEventB(INT_PTR groupIds) override;
    void OnBuddyEventC(INT_PTR a) override;
    void OnBuddyEventD(int32_t a) override;
    void OnBuddyEventE(INT_PTR groupId) override;
    void OnBuddyPairA(INT_PTR groupId, INT_PTR memberIds) override;
    void OnBuddyPairB(INT_PTR groupId, INT_PTR memberIds) override;
    void OnBuddyPairC(int32_t a, INT_PTR b) override;
    void OnSessionListFlag(INT_PTR reserved1, int32_t flag) override;
    void OnBuddyListForId(const Cmm::CStringT<wchar_t>& id, std::vector<Cmm::CStringT<wchar_t>> list) override;
    void OnIdListEvent(int32_t a, std::vector<Cmm::CStringT<wchar_t>> list) override;
    void OnIdListEventAlt(int32_t a, std::vector<Cmm::CStringT<wchar_t>> list) override;
    void OnBuddyIdsEvent(const std::vector<Cmm::CStringT<wchar_t>>& list) override;
    void OnBuddyPairD(int32_t a, int32_t b) override;
    void OnSessionNotice(const Cmm::CStringT<wchar_t>& first, int32_t a, const Cmm::CStringT<wchar_t>& second) override;
    void OnSessionNoticeSecond(INT_PTR reserved1, const Cmm::CStringT<wchar_t>& second) override;
    void OnSessionRemoved(const Cmm::CStringT<wchar_t>& first, int32_t a) override;
    void OnSessionCleared(INT_PTR reserved1) override;
    void OnSessionNoticeC(const Cmm::CStringT<wchar_t>& second, int32_t a) override;
    void OnSessionNoticeD(const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnSessionNoticeE(const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnSessionNoticeRecord(const void* record1) override;
    void OnSessionNoticeF() override;
    void OnSessionNoticeG(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& value) override;
    void OnMessageTextEvent(const Cmm::CStringT<wchar_t>& text, INT_PTR reserved2) override;
    void OnPresenceEventA(int32_t a) override;
    void OnPresenceEventB(int32_t a) override;
    void OnPresenceReset(INT_PTR p1) override;
    void OnCallStateRecord(const void* record1, int32_t kind) override;
    void OnPresenceRecord(const void* record1) override;
    void OnPresenceRecordFull(const void* record1) override;
    void OnPresenceResetAlt(INT_PTR p1) override;
    void OnCallRecord(const void* record1) override;
    void OnGroupCreated(const void* record1) override;
    void OnGroupUpdated(const void* record1) override;
    void OnGroupMemberChange(int32_t a, const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& third, INT_PTR reserved4, INT_PTR reserved5, int32_t pair, int32_t c, int32_t d, int32_t e, int32_t f) override;
    void OnGroupInfoChanged(int32_t error, const void* record2) override;
    void OnGroupMembersAdded(int32_t error, const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& third, int32_t pair) override;
    void OnGroupMembersRemoved(const void* record1) override;
    void OnGroupMembersChanged(const void* record1) override;
    void OnGroupTextPair(const Cmm::CStringT<wchar_t>& third, const Cmm::CStringT<wchar_t>& fourth, INT_PTR reserved3) override;
    void OnGroupOwnerChanged(int32_t error, const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& third, const Cmm::CStringT<wchar_t>& fourth, int32_t pair) override;
    void OnGroupMembersListed(const void* record1) override;
    void OnSessionDeleted(const Cmm::CStringT<wchar_t>& sessionId) override;
    void OnGroupNoticeThird(const Cmm::CStringT<wchar_t>& third) override;
    void OnSessionsReordered() override;
    void OnSessionCountValue(INT_PTR a) override;
    void OnSessionValueB(INT_PTR a) override;
    void OnSessionStarred(int32_t a) override;
    void OnSessionsSynced() override;
    void OnSessionCountValueAlt(INT_PTR a) override;
    void OnSessionPairIfClear(INT_PTR a, int32_t flag, INT_PTR b) override;
    void OnChatSettingsLoaded() override;
    void OnHistoryCleared() override;
    void OnHistoryLoaded() override;
    void OnChatDataFlagSet(INT_PTR reserved1) override;
    void OnDirectoryLoaded() override;
    void OnDirectoryUpdated(INT_PTR reserved1) override;
    void OnDeviceListLoaded() override;
    void OnDeviceListRecord(const std::vector<ns_qumo_messager::qDeviceInfo>* devices) override;
    void OnDeviceListCopy(const std::vector<ns_qumo_messager::qDeviceInfo>* devices) override;
    void OnDeviceSignOutRequestResult(int32_t result, const ns_qumo_messager::qDeviceInfo* device) override;
    void OnMessageTextPair(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second, int32_t a) override;
    void OnMessageTextPairB(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second, int32_t a) override;
    void OnMessagePairSwapped(INT_PTR a, int32_t b) override;
    void OnMessageTriple(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& third, const Cmm::CStringT<wchar_t>& second) override;
    void OnMessageTextValue(const Cmm::CStringT<wchar_t>& text, int32_t value) override;
    void OnMessageMeta(const void* record1) override;
    void OnMessageMetaAlt(const void* record1) override;
    void OnMessageTextTwoValues(const Cmm::CStringT<wchar_t>& text, int32_t a, int32_t b, int32_t c) override;
    void OnGroupTextNotice(const Cmm::CStringT<wchar_t>& third, const Cmm::CStringT<wchar_t>& first, int32_t a) override;
    void OnFilePair(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second, int32_t a) override;
    void OnFilePairValues(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second, int32_t a, int32_t b, int32_t c) override;
    void OnFilePairB(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second, int32_t a) override;
    void OnChatActionKind0(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, int32_t a, int32_t b, int32_t c) override;
    void OnCounterKind1(INT_PTR v, int32_t a, int32_t b, int32_t c) override;
    void OnChatActionKind1(const Cmm::CStringT<wchar_t>& second, int32_t a, int32_t b, int32_t c) override;
    void OnMessageTextPairFixed(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second) override;
    void OnFilePairFixed(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second) override;
    void OnChatActionKind10Fixed(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third) override;
    void OnChatActionKind9Fixed(const Cmm::CStringT<wchar_t>& second) override;
    void OnCounterKind2(INT_PTR v) override;
    void OnCounterKind0(INT_PTR v, int32_t d) override;
    void OnChatActionKind4(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnChatActionKind6(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, const Cmm::CStringT<wchar_t>& first, INT_PTR reserved4, const Cmm::CStringT<wchar_t>& fourth, int32_t a) override;
    void OnFileMessageAction(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& session, const Cmm::CStringT<wchar_t>& message, INT_PTR reserved4, int32_t a) override;
    void OnChatActionKind7(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnChatActionKind9(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnChatActionKind10(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnChatActionKind11(const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, int32_t a) override;
    void OnSessionRangeFlagged(const Cmm::CStringT<wchar_t>& id, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;
    void OnSessionRangeText(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& text, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;
    void OnSessionRange(const Cmm::CStringT<wchar_t>& id, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;
    void OnChatActionKind12(int32_t a, const Cmm::CStringT<wchar_t>& second, const Cmm::CStringT<wchar_t>& third, const Cmm::CStringT<wchar_t>& fourth) override;
    void OnChatActionKind13(const Cmm::CStringT<wchar_t>& third) override;
    void OnChatActionKind2(const Cmm::CStringT<wchar_t>& third) override;
    void OnChatActionKind3(const Cmm::CStringT<wchar_t>& third) override;
    void OnMessageTextPairTwice(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second) override;
    void OnChatActionFromRecord(const void* record1) override;
    void OnCallEventPair(int32_t a, INT_PTR reserved2, int32_t b, INT_PTR reserved4, INT_PTR reserved5, INT_PTR c) override;
    void OnSessionsReorderedAlias() override;
    void OnBuddyPairE(int32_t a, int32_t b) override;
    void OnPersonalNoteResult(const Cmm::CStringT<wchar_t>& requestId, int32_t failed) override;
    void OnReminderValue(int32_t a) override;
    void OnReminderText(INT_PTR a, const Cmm::CStringT<wchar_t>& text, int32_t b, int32_t c) override;
    void OnReminderTextValue(INT_PTR a, const Cmm::CStringT<wchar_t>& text, int32_t value) override;
    void OnReminderPair(INT_PTR a, INT_PTR b) override;
    void OnBuddyStatusText(const Cmm::CStringT<wchar_t>& id) override;
    void OnContactRequestType(int32_t a, int32_t type) override;
    void OnContactList(std::vector<Cmm::CStringT<wchar_t>> list) override;
    void OnMessageEdited(const void* record1, int32_t b) override;
    void OnMessageDeleted(const void* record1, int32_t b) override;
    void OnMessagePairSwappedB(INT_PTR a, int32_t b) override;
    void OnSessionsChangedAll() override;
    void OnSessionsAdded(const std::vector<Cmm::CStringT<wchar_t>>& list) override;
    void OnSessionsRemoved(const std::vector<Cmm::CStringT<wchar_t>>& list) override;
    void OnFileShareRecord(const void* record1) override;
    void OnEmojiValueA(int32_t a) override;
    void OnEmojiValueB(INT_PTR a) override;
    void OnEmojiValueC(INT_PTR a) override;
    void OnStringListValues(const std::vector<Cmm::CStringT<wchar_t>>& list, int32_t a, int32_t b) override;
    void OnPolicyNoticePair(int32_t a, int32_t b) override;
    void OnUnreadReset() override;
    void OnSessionMembersRaw(const void* record1) override;
    void OnSessionMembers(const void* record1) override;
    void OnStarredLoaded() override;
    void OnStarredAdded(const Cmm::CStringT<wchar_t>& id) override;
    void OnStarredChanged(const Cmm::CStringT<wchar_t>& id, INT_PTR reserved2) override;
    void OnStarredIfSet(const Cmm::CStringT<wchar_t>& id, int32_t flag) override;
    void OnStarredIfSetAlt(const Cmm::CStringT<wchar_t>& id, int32_t flag) override;
    void OnSessionMessageFailed(const void* record1, const void* record2) override;
    void OnOpenWebLink(INT_PTR reserved1, INT_PTR reserved2, const Cmm::CStringT<wchar_t>& address, INT_PTR reserved4) override;
    void OnSessionFlagValue(INT_PTR reserved1, int32_t a, INT_PTR reserved3) override;
    void OnAccountNoticeType(int32_t type) override;
    void OnUpgradeRequired() override;
    int IsPathReachable(const Cmm::CStringT<wchar_t>& localPath) override;

    // ICmmDeviceUIAPI: the meeting process's device events.
    int OnDeviceEvent(int32_t a, int32_t b, int32_t c) override;
    int OnDeviceEventSecond(int32_t a, int32_t b, int32_t c) override;
    // SearchMgrUICallBack: search answers (codes 179-184 and 172).
    void OnSearchResultPair(const Cmm::CStringT<wchar_t>& id, int32_t code,
                            const HostMessageSearchResult* messages) override;
    void OnSearchValuePair(const std::vector<Cmm::CStringT<wchar_t>>& messageIds,
                           const Cmm::CStringT<wchar_t>& messageId) override;
    void OnSearchResultFirstThird(const Cmm::CStringT<wchar_t>& id, int32_t code,
                                  const HostFileSearchResult* files) override;
    void OnSearchResultSecond(const Cmm::CStringT<wchar_t>& id, const HostMessageSearchResult* messages) override;
    void OnSearchResultThird(const Cmm::CStringT<wchar_t>& id, const HostFileSearchResult* files) override;
    void OnSearchDone(const Cmm::CStringT<wchar_t>& text, const std::vector<Cmm::CStringT<wchar_t>>& ids) override;
    void OnMoreFilesResult(int32_t code, const HostSharedFileAnswer* answer) override;
    // AsynReadGroupMemberUICallback (code 279).
    void OnGroupMembersRead(int32_t value) override;
    // IQumoPublicRoomSearchSink: the answer to StartPublicRoomSearch, a
    // joined channel (code 0: the room list is refreshed for it and the
    // session list changed, 136) and a failed join (130 with its code).
    void OnPublicRoomSearchResult(int32_t flag, INT_PTR reserved1, INT_PTR reserved2) override;
    void OnPublicRoomSearchState(const Cmm::CStringT<wchar_t>& jid, int32_t code) override;
    void OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair pair) override;
    // qpref::IPolicyUpdateObserver: shortcut policies and policy 232.
    void OnPolicyUpdated(const std::map<int32_t, Cmm::CStringT<wchar_t>>& changed) override;
    // ThreadDataUI: thread and comment data (codes 347-356).
    void OnThreadData(UINT_PTR a, UINT_PTR b) override;
    void OnCommentData(UINT_PTR a, UINT_PTR b) override;
    void OnThreadDataThird(UINT_PTR a, UINT_PTR b) override;
    void OnThreadDataFourth(UINT_PTR a, UINT_PTR b, INT_PTR reserved) override;
    void OnThreadTexts(const Cmm::CStringT<wchar_t>& s1, const Cmm::CStringT<wchar_t>& s2,
                       const Cmm::CStringT<wchar_t>& s3, const Cmm::CStringT<wchar_t>& s4, int32_t flag) override;
    void OnThreadStringList(INT_PTR reserved, UINT_PTR a, const std::vector<Cmm::CStringT<wchar_t>>& list,
                            int32_t flag) override;
    void OnThreadPair(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second) override;
    void OnThreadValue(int32_t value) override;
    void OnThreadCount(INT_PTR reserved, const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second,
                       int32_t value) override;
    void OnThreadStringListAll(INT_PTR reserved1, UINT_PTR a, const std::vector<Cmm::CStringT<wchar_t>>& list,
                               INT_PTR reserved2) override;

    // The single-sign-on page for a server base address; empty for an empty base.
    static Cmm::CStringT<wchar_t> BuildSingleSignOnAddress(const Cmm::CStringT<wchar_t>& base,
                                                           const Cmm::CStringT<wchar_t>& clientId);
    // The recording converter's parameters: the leading switch (" --share",
    // " --play" or none), " --userid=" when `withUserId` is set and the id is
    // not empty, and the path quoted as one argument.
    static Cmm::CStringT<wchar_t> BuildConverterParameters(const wchar_t* leadingSwitch,
                                                           const Cmm::CStringT<wchar_t>& userId, bool withUserId,
                                                           const Cmm::CStringT<wchar_t>& path);
    // Starts the recording converter "Corvane.exe" from the host program's
    // folder with `parameters`; the shell's result (greater than 32: started,
    // 0: no such program).
    static INT_PTR LaunchConverter(const Cmm::CStringT<wchar_t>& parameters);
    // The text of the group error notice for a result code.
    static Cmm::CStringT<wchar_t> GroupErrorText(int32_t result, int32_t extra, bool withExtra);
    // IsPathReachable on a system older than Windows 7: 1 unless the path is
    // empty or a network name (two backslashes, then the server).
    static int IsPathReachableBeforeWindows7(const Cmm::CStringT<wchar_t>& localPath);
    // True for an http or https address (the only ones opened from outside).
    static bool IsWebAddress(const Cmm::CStringT<wchar_t>& address);
    // The domain a redirect signs in to: c, else "." and d, else the
    // government-cloud domain.
    static Cmm::CStringT<wchar_t> RedirectDomain(const DomainRedirectRecord& record);

    // Runs a host command: the value is an int or a pointer to a wide
    // string, by type. Returns what the closing customization hook returns.
    int DispatchHostCommand(int32_t type, UINT_PTR value);
    // Whether a converted recording is shared afterwards: the application
    // property "com.qumo.record.shareafterconvert" (section "PT"), or always
    // when the host's messenger is off.
    static bool ShareAfterConvert(IHVPTAppAPI* host);

    // A user decision taken in a dialog. `value` is pointer-sized: for some
    // codes it carries a pointer. Nothing happens without the host API.
    virtual void OnDlgCommand(int code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text, int option);
    // The update flows of menus, dialogs and the tray: install a ready update
    // and exit (or end the meeting first), show the update window from the
    // host's answer, or start checking.
    void InstallUpdateAndExit();
    void ShowUpdateWindowFromHost();
    void StartUpdateFlow();
    // The language menu's action: the id is stored for the next start and
    // the client restarts; only 1033, 2052 and 3076 are taken.
    void SwitchUILanguage(int language);
    // Hands the host an empty meeting-start record.
    void StartInstantMeeting();
    // The host's pending-update answer (asked with 1 and 0); 0 without host.
    int QueryPendingUpdate(int& out);
    // The deferred step of host command 72: asks first when a meeting runs,
    // else starts direct sharing.
    void PromptDirectShare();
    // Opens the record's file: with `defer` set, after the current message
    // (the flag cleared). A web or mail address opens as such, anything else
    // only as an existing folder or a file that is safe to open.
    void ShellExecuteDeferred(ShellExecuteRecord record);
    // The deferred end of a domain redirect; frees the record in `value`.
    void FinishDomainRedirect(UINT_PTR value);
    // The deferred part of OnOpenLocalRecordingFolder.
    void OpenLocalRecordingFolder(OpenLocalRecordingFolderParam_s record);

    // Second-stage start-up, after the UI language is chosen.
    void Init();
    // First stage of shutdown.
    void Uninit();
    // Stops the shortcuts when this object is their policy observer.
    void ForgetShortcuts();

    // WTL::CMessageFilter: keyboard pre-filter; non-zero when handled.
    BOOL PreTranslateMessage(MSG* message) override;
    // Cmm::CTimerProc: the connection and exit timers.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // INotifcationHandler: codes 19, 70 and 86.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    int OnQueryNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // A user or the host asks to quit; `reason` goes to the host as text.
    void RequestQuit(int reason);
    // Exits now, or starts the exit wait when a handler of 260 holds it back.
    void TryExit();
    // Exits when neither the main nor the first-run window shows and the
    // host agrees; nothing without the host.
    void ExitIfNothingShown();
    // True when every handler of 260 answers 0.
    bool CanExit();
    bool IsExitPending() const;
    // 1 when the wait runs (or already ran); 0 when its timer cannot start.
    int StartExitWait();
    void StopExitWait();
    // The final exit: records the end time, sends 18, withdraws, quits.
    void ExitApplication();

    IHVPTAppAPI* GetHostAPI() const { return hostApi_; }
    ICmmConfMgrAPI* GetConfMgrAPI() const { return confApi_; }
    CPTUIManager* GetRegistry() const { return registry_; }
    int GetUILanguage() const { return uiLanguage_; }
    void SetUILanguage(int language) { uiLanguage_ = language; }
    int GetExitState() const { return exitState_; }
    UINT_PTR GetExitTimer() const { return exitTimer_; }
    CNotifyIconMgr* GetNotifyIconMgr() const { return trayManager_; }
    // Sets the running event while a meeting or call runs (always with
    // `force`), else resets it; 0 when the event cannot be made.
    int SignalRunningEvent(int force);
    // What notifications 70 and 86 show: the invitation and the proxy
    // request the host left.
    const ConfInvitationRecord& GetPendingInvitation() const { return pendingInvite_; }
    const ProxyRequestRecord& GetPendingProxyRequest() const { return pendingProxy_; }
    // The key of the public-room search started last.
    void SetPublicRoomSearchKey(const Cmm::CStringT<wchar_t>& key) { publicRoomSearchKey_ = key; }
    // The named running event (manual reset).
    HANDLE GetRunningEvent() const { return runningEvent_; }

protected:
    // A meeting-process invitation: stored and announced with 70 when its
    // kind is 99 or `value` is a window.
    void OnConfInvitation(UINT_PTR value, const ConfInvitationRecord* record);
    // The host's latest update text.
    Cmm::CStringT<wchar_t> updateText_;

private:
    void ConnectHostApplication(Cmm::ICmmMessageQueueService* service);
    void ConnectMeetingProcess(Cmm::ICmmMessageQueueService* service);
    void SetProcessAppUserModelId();
    // 1 when every manager was found; the reading stops at the first missing.
    int CacheRegistryManagers();
    bool HandleNavigationKeys(MSG* message);
    bool HandleMainFrameTabKeys(MSG* message);
    bool HandleZoomKeys(MSG* message);
    void SendIdentityNotice(UINT_PTR object);
    void OpenSingleSignOnPage(const wchar_t* base);
    void ShowGroupError(int32_t result, int32_t extra, bool withExtra);
    void SendSessionsChanged(int direction, const std::vector<Cmm::CStringT<wchar_t>>& list);
    bool IsOnConnectedShare(const Cmm::CStringT<wchar_t>& path);
    void RefreshShareRoots();
    bool RegisterSignedInSinks();
    void AttachSignedInHelpers();
    void DetachSignedInHelpers();
    void ShowLoginPrompt();
    void ApplyChatTextScale();
    // Host command steps; RunHostCommand is false when the command ends
    // without the closing hook.
    bool RunHostCommand(int32_t type, UINT_PTR value);
    void ShowNotificationWindowCommand(int32_t which);
    void CloseMeetingWaitWindows(int32_t state);
    void UpdateProgressCommand(int32_t type, int32_t value);
    void OnUpdateFlagCommand(int32_t value);
    void DirectShareCommand();
    // The first-run window after a domain redirect: restored, centred,
    // switched to page 7 (kind 101) or `otherPage`, filled, shown, in front.
    void RefillFirstRunWindow(const DomainRedirectRecord& record, int otherPage, int flag);
    bool RunDlgCommand(int code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text);
    void RunFileLookupCommand(const Cmm::CStringT<wchar_t>& fileId);
    // Codes acting on the messenger's sessions and messages; false when the
    // command ends without the hook.
    bool RunMessengerDlgCommand(int code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text);
    void RemoveSessionCommand(const Cmm::CStringT<wchar_t>& id);
    void ClearSessionHistoryCommand(const Cmm::CStringT<wchar_t>& id);
    void FlagSessionCommand(const Cmm::CStringT<wchar_t>& id);
    void ShareFileCommand(const Cmm::CStringT<wchar_t>& packed);
    bool ResendCommand(const Cmm::CStringT<wchar_t>& id);
    void JoinPublicRoomCommand();
    void RunDomainRedirectCommand(UINT_PTR value);
    void PostDeferredExit();
    void StartDirectShare();
    void OnConfNamedMessage(const ConfNamedMessage& message);
    void OnMeetingEndReport(const ConfEndReport& report);
    bool ShowEndReportWithUpdate(const ConfEndReport& report);
    void ShowEndReport(const ConfEndReport& report);
    void ShowEndReportError(const ConfEndReport& report);

    Cmm::CStringT<char> hostTexts_[8];
    CPTUIManager* registry_ = nullptr;
    IPTUIChatManager* chatManager_ = nullptr;
    IPTUIAccountManager* accountManager_ = nullptr;
    IPTUIAccountManager* accountManager2_ = nullptr;
    IPTUIMeetingManager* meetingManager_ = nullptr;
    void* meetingSubManagers_[5] = {};
    IHVPTAppAPI* hostApi_ = nullptr;
    ICmmConfMgrAPI* confApi_ = nullptr;
    CNotifyIconMgr* trayManager_ = nullptr;
    UINT_PTR connectionTimer_ = 0;
    ConfInvitationRecord pendingInvite_;
    ProxyRequestRecord pendingProxy_;
    int32_t updateFlag_ = 0;
    std::vector<FileRecord> fileRecords_;
    int uiLanguage_ = 1033;
    int exitState_ = 0;
    UINT_PTR exitTimer_ = 0;
    uint32_t exitStart_ = 0;
    Cmm::CStringT<wchar_t> publicRoomSearchKey_;
    char* reserved_ = nullptr;
    HANDLE runningEvent_ = nullptr;
    int geographicId_ = -1;
    std::vector<Cmm::CStringT<wchar_t>> networkNames_;
    int64_t networkNamesRefreshed_ = 0;
    bool shareRootsLoaded_ = false;
};

// The event that tells other programs a meeting or call runs.
inline constexpr wchar_t kPtuiRunningEventName[] = L"Global\\QumoEvt_{48DD59B7-4DDF-4AF0-B9EF-A36F45261837}";

// The one main UI object, null outside its life.
CHVPTUI* GetHVPTUI();
// The message-queue service CHVPTUI::Init found, or null.
Cmm::ICmmMessageQueueService* GetModuleMessageQueueService();

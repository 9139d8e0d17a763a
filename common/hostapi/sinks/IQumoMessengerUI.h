#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/IQumoMessenger.h"

namespace ns_qumo_messager {

// The messenger's UI sink (registered with IQumoMessenger::SetUISink when the
// user signs in). Operations stand in the messenger's slot order; "a", "b"...
// are 32-bit values. Host records are passed as opaque pointers. A value the
// chat views read as the address of a record, an id text or a list (the
// session and JID values, the message refs, the download ids, the Giphy
// events) is an INT_PTR: a 32-bit value would cut the address short on a
// 64-bit build. Every body is empty here; the main UI object overrides what
// it handles.
class IQumoMessengerUI {
public:
    virtual void Reserved1() {}
    virtual void OnMessengerConnected() {}
    virtual void OnMessengerConnectState(int32_t /*state*/) {}
    virtual void OnBuddyListLoaded(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnSessionListLoaded() {}
    virtual void Reserved6(INT_PTR /*p1*/) {}
    virtual void OnBuddyInfoUpdated(const Cmm::CStringT<wchar_t>& /*buddyId*/) {}
    virtual void OnSessionTextEvent(const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*flag*/) {}
    // Presence of several buddies changed: `ids` is the address of the
    // host's list (std::vector<Cmm::CStringT<wchar_t>>) of their ids, valid
    // during the call (null: the host names none).
    virtual void OnBuddyEventA(INT_PTR /*ids*/) {}
    virtual void OnBuddyEventAlias(INT_PTR /*ids*/) {}
    // Contact groups changed: address of the host's list of their ids.
    virtual void OnBuddyEventB(INT_PTR /*groupIds*/) {}
    virtual void OnBuddyEventC(INT_PTR /*a*/) {}
    virtual void OnBuddyEventD(int32_t /*a*/) {}
    // One contact group changed: address of the host's text of its id.
    virtual void OnBuddyEventE(INT_PTR /*groupId*/) {}
    // Members added to (A) or removed from (B) a contact group: addresses of
    // the host's text of the group's id and of its list of the members' ids.
    virtual void OnBuddyPairA(INT_PTR /*groupId*/, INT_PTR /*memberIds*/) {}
    virtual void OnBuddyPairB(INT_PTR /*groupId*/, INT_PTR /*memberIds*/) {}
    virtual void OnBuddyPairC(int32_t /*a*/, INT_PTR /*b*/) {}
    virtual void OnSessionListFlag(INT_PTR /*reserved1*/, int32_t /*flag*/) {}
    virtual void OnBuddyListForId(const Cmm::CStringT<wchar_t>& /*id*/, std::vector<Cmm::CStringT<wchar_t>> /*list*/) {}
    virtual void OnIdListEvent(int32_t /*a*/, std::vector<Cmm::CStringT<wchar_t>> /*list*/) {}
    virtual void OnIdListEventAlt(int32_t /*a*/, std::vector<Cmm::CStringT<wchar_t>> /*list*/) {}
    virtual void Reserved22(INT_PTR /*p1*/) {}
    virtual void OnBuddyIdsEvent(const std::vector<Cmm::CStringT<wchar_t>>& /*list*/) {}
    virtual void OnBuddyPairD(int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnSessionNotice(const Cmm::CStringT<wchar_t>& /*first*/, int32_t /*a*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnSessionNoticeSecond(INT_PTR /*reserved1*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnSessionRemoved(const Cmm::CStringT<wchar_t>& /*first*/, int32_t /*a*/) {}
    virtual void OnSessionCleared(INT_PTR /*reserved1*/) {}
    virtual void OnSessionNoticeC(const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/) {}
    virtual void OnSessionNoticeD(const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnSessionNoticeE(const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnSessionNoticeRecord(const void* /*record1*/) {}
    virtual void OnSessionNoticeF() {}
    virtual void Reserved34(INT_PTR /*p1*/) {}
    virtual void OnSessionNoticeG(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*value*/) {}
    virtual void OnMessageTextEvent(const Cmm::CStringT<wchar_t>& /*text*/, INT_PTR /*reserved2*/) {}
    virtual void OnPresenceEventA(int32_t /*a*/) {}
    virtual void OnPresenceEventB(int32_t /*a*/) {}
    virtual void Reserved39(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnPresenceReset(INT_PTR /*p1*/) {}
    virtual void Reserved41(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void Reserved42(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnCallStateRecord(const void* /*record1*/, int32_t /*kind*/) {}
    virtual void Reserved44(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnPresenceRecord(const void* /*record1*/) {}
    virtual void OnPresenceRecordFull(const void* /*record1*/) {}
    virtual void OnPresenceResetAlt(INT_PTR /*p1*/) {}
    virtual void OnCallRecord(const void* /*record1*/) {}
    virtual void OnGroupCreated(const void* /*record1*/) {}
    virtual void OnGroupUpdated(const void* /*record1*/) {}
    virtual void OnGroupMemberChange(int32_t /*a*/, const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*third*/, INT_PTR /*reserved4*/, INT_PTR /*reserved5*/, int32_t /*pair*/, int32_t /*c*/, int32_t /*d*/, int32_t /*e*/, int32_t /*f*/) {}
    virtual void OnGroupInfoChanged(int32_t /*error*/, const void* /*record2*/) {}
    virtual void OnGroupMembersAdded(int32_t /*error*/, const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*pair*/) {}
    virtual void OnGroupMembersRemoved(const void* /*record1*/) {}
    virtual void OnGroupMembersChanged(const void* /*record1*/) {}
    virtual void OnGroupTextPair(const Cmm::CStringT<wchar_t>& /*third*/, const Cmm::CStringT<wchar_t>& /*fourth*/, INT_PTR /*reserved3*/) {}
    virtual void OnGroupOwnerChanged(int32_t /*error*/, const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*third*/, const Cmm::CStringT<wchar_t>& /*fourth*/, int32_t /*pair*/) {}
    virtual void OnGroupMembersListed(const void* /*record1*/) {}
    virtual void OnSessionDeleted(const Cmm::CStringT<wchar_t>& /*sessionId*/) {}
    virtual void OnGroupNoticeThird(const Cmm::CStringT<wchar_t>& /*third*/) {}
    virtual void Reserved61(INT_PTR /*p1*/) {}
    virtual void Reserved62(INT_PTR /*p1*/) {}
    virtual void Reserved63() {}
    virtual void OnSessionsReordered() {}
    virtual void OnSessionCountValue(INT_PTR /*a*/) {}
    virtual void OnSessionValueB(INT_PTR /*a*/) {}
    virtual void OnSessionStarred(int32_t /*a*/) {}
    virtual void OnSessionsSynced() {}
    virtual void OnSessionCountValueAlt(INT_PTR /*a*/) {}
    virtual void Reserved70(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/) {}
    virtual void OnSessionPairIfClear(INT_PTR /*requestId*/, int32_t /*failed*/, INT_PTR /*result*/) {}
    virtual void OnChatSettingsLoaded() {}
    virtual void Reserved73() {}
    virtual void OnHistoryCleared() {}
    virtual void OnHistoryLoaded() {}
    virtual void OnChatDataFlagSet(INT_PTR /*reserved1*/) {}
    virtual void OnDirectoryLoaded() {}
    virtual void OnDirectoryUpdated(INT_PTR /*reserved1*/) {}
    virtual void OnDeviceListLoaded() {}
    // Device lists and the answer to a sign-out request (records may be null).
    virtual void OnDeviceListRecord(const std::vector<qDeviceInfo>* /*devices*/) {}
    virtual void OnDeviceListCopy(const std::vector<qDeviceInfo>* /*devices*/) {}
    virtual void OnDeviceSignOutRequestResult(int32_t /*result*/, const qDeviceInfo* /*device*/) {}
    virtual void OnMessageTextPair(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/) {}
    virtual void OnMessageTextPairB(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/) {}
    virtual void Reserved85(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void OnMessagePairSwapped(INT_PTR /*a*/, int32_t /*b*/) {}
    virtual void Reserved87(INT_PTR /*p1*/) {}
    virtual void Reserved88() {}
    virtual void OnMessageTriple(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*third*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnMessageTextValue(const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*value*/) {}
    virtual void Reserved91(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/) {}
    virtual void OnMessageMeta(const void* /*record1*/) {}
    virtual void OnMessageMetaAlt(const void* /*record1*/) {}
    virtual void OnMessageTextTwoValues(const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void OnGroupTextNotice(const Cmm::CStringT<wchar_t>& /*third*/, const Cmm::CStringT<wchar_t>& /*first*/, int32_t /*a*/) {}
    virtual void Reserved96(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void OnFilePair(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/) {}
    virtual void OnFilePairValues(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void OnFilePairB(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/) {}
    virtual void OnChatActionKind0(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void OnCounterKind1(INT_PTR /*v*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void OnChatActionKind1(const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void OnMessageTextPairFixed(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnFilePairFixed(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnChatActionKind10Fixed(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/) {}
    virtual void OnChatActionKind9Fixed(const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnCounterKind2(INT_PTR /*v*/) {}
    virtual void OnCounterKind0(INT_PTR /*v*/, int32_t /*d*/) {}
    virtual void OnChatActionKind4(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnChatActionKind6(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, const Cmm::CStringT<wchar_t>& /*first*/, INT_PTR /*reserved4*/, const Cmm::CStringT<wchar_t>& /*fourth*/, int32_t /*a*/) {}
    virtual void OnFileMessageAction(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*session*/, const Cmm::CStringT<wchar_t>& /*message*/, INT_PTR /*reserved4*/, int32_t /*a*/) {}
    virtual void OnChatActionKind7(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnChatActionKind9(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnChatActionKind10(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnChatActionKind11(const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, int32_t /*a*/) {}
    virtual void OnSessionRangeFlagged(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*v*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*d*/, int32_t /*e*/) {}
    virtual void OnSessionRangeText(const Cmm::CStringT<wchar_t>& /*id*/, const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*v*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*d*/, int32_t /*e*/) {}
    virtual void OnSessionRange(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*v*/, int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*d*/, int32_t /*e*/) {}
    virtual void Reserved119(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/, INT_PTR /*p6*/, INT_PTR /*p7*/) {}
    virtual void OnChatActionKind12(int32_t /*a*/, const Cmm::CStringT<wchar_t>& /*second*/, const Cmm::CStringT<wchar_t>& /*third*/, const Cmm::CStringT<wchar_t>& /*fourth*/) {}
    virtual void OnChatActionKind13(const Cmm::CStringT<wchar_t>& /*third*/) {}
    virtual void OnChatActionKind2(const Cmm::CStringT<wchar_t>& /*third*/) {}
    virtual void OnChatActionKind3(const Cmm::CStringT<wchar_t>& /*third*/) {}
    virtual void OnMessageTextPairTwice(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnChatActionFromRecord(const void* /*record1*/) {}
    virtual void OnCallEventPair(int32_t /*a*/, INT_PTR /*reserved2*/, int32_t /*b*/, INT_PTR /*reserved4*/, INT_PTR /*reserved5*/, INT_PTR /*c*/) {}
    virtual void Reserved127(INT_PTR /*p1*/) {}
    virtual void Reserved128(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void Reserved129(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void Reserved130(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void Reserved131(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/) {}
    virtual void Reserved132(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/) {}
    virtual void OnSessionsReorderedAlias() {}
    virtual void OnBuddyPairE(int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnReminderValue(int32_t /*a*/) {}
    virtual void OnReminderText(INT_PTR /*a*/, const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void OnReminderTextValue(INT_PTR /*a*/, const Cmm::CStringT<wchar_t>& /*text*/, int32_t /*value*/) {}
    virtual void Reserved138() {}
    virtual void OnReminderPair(INT_PTR /*a*/, INT_PTR /*b*/) {}
    virtual void OnBuddyStatusText(const Cmm::CStringT<wchar_t>& /*id*/) {}
    virtual void OnContactRequestType(int32_t /*a*/, int32_t /*type*/) {}
    virtual void OnContactList(std::vector<Cmm::CStringT<wchar_t>> /*list*/) {}
    virtual void OnMessageEdited(const void* /*record1*/, int32_t /*b*/) {}
    virtual void OnMessageDeleted(const void* /*record1*/, int32_t /*b*/) {}
    virtual void OnMessagePairSwappedB(INT_PTR /*a*/, int32_t /*b*/) {}
    virtual void OnSessionsChangedAll() {}
    virtual void OnSessionsAdded(const std::vector<Cmm::CStringT<wchar_t>>& /*list*/) {}
    virtual void OnSessionsRemoved(const std::vector<Cmm::CStringT<wchar_t>>& /*list*/) {}
    virtual void OnFileShareRecord(const void* /*record1*/) {}
    virtual void OnEmojiValueA(int32_t /*a*/) {}
    virtual void OnEmojiValueB(INT_PTR /*a*/) {}
    virtual void OnEmojiValueC(INT_PTR /*a*/) {}
    virtual void Reserved153(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnStringListValues(const std::vector<Cmm::CStringT<wchar_t>>& /*list*/, int32_t /*a*/, int32_t /*b*/) {}
    virtual void Reserved155(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void Reserved156(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/) {}
    virtual void Reserved157(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/, INT_PTR /*p4*/, INT_PTR /*p5*/) {}
    virtual void OnPolicyNoticePair(int32_t /*a*/, int32_t /*b*/) {}
    virtual void Reserved159(INT_PTR /*p1*/) {}
    virtual void OnUnreadReset() {}
    virtual void OnSessionMembersRaw(const void* /*record1*/) {}
    virtual void Reserved162(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void OnSessionMembers(const void* /*record1*/) {}
    virtual void OnStarredLoaded() {}
    virtual void OnStarredAdded(const Cmm::CStringT<wchar_t>& /*id*/) {}
    virtual void OnStarredChanged(const Cmm::CStringT<wchar_t>& /*id*/, INT_PTR /*reserved2*/) {}
    virtual void OnStarredIfSet(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*flag*/) {}
    virtual void OnStarredIfSetAlt(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*flag*/) {}
    virtual void Reserved169(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnSessionMessageFailed(const void* /*record1*/, const void* /*record2*/) {}
    virtual void Reserved171(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void OnOpenWebLink(INT_PTR /*reserved1*/, INT_PTR /*reserved2*/, const Cmm::CStringT<wchar_t>& /*address*/, INT_PTR /*reserved4*/) {}
    virtual void OnSessionFlagValue(INT_PTR /*reserved1*/, int32_t /*a*/, INT_PTR /*reserved3*/) {}
    virtual int Reserved174(INT_PTR /*p1*/, INT_PTR /*p2*/) { return 0; }
    virtual void Reserved175() {}
    virtual void OnAccountNoticeType(int32_t /*type*/) {}
    virtual void OnUpgradeRequired() {}
    virtual void Reserved178() {}
    virtual void Reserved179() {}
    virtual int IsPathReachable(const Cmm::CStringT<wchar_t>& /*localPath*/) { return 0; }
    // The answer to a personal-note change (SetPersonalNote): its request id
    // and whether it failed.
    virtual void OnPersonalNoteResult(const Cmm::CStringT<wchar_t>& /*requestId*/, int32_t /*failed*/) {}
    virtual ~IQumoMessengerUI() = default;
};

}  // namespace ns_qumo_messager

#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "notification/NotifyPayload.h"
#include "host/HostThreadRecords.h"
#include "host/IncomingCallRecords.h"
#include "managers/IncomingCallNotice.h"
#include "meetings/calendar/MeetingInfoRecord.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SinkRecords.h"

// The records the main UI object's sinks raise with their notifications.
using NotifyText = Cmm::CStringT<wchar_t>;
using NotifyTextList = std::vector<NotifyText>;
using NotifyTextSet = std::set<NotifyText>;

// The ids shown anywhere: each receiver adds its own to the list (value
// non-zero: all of them, not only the visible).
VQ_NOTIFY_FILLED_PAYLOAD(CollectVisibleContacts, NotifyTextList);
VQ_NOTIFY_PAYLOAD(IncomingCallAccepted, NotifyNumberSlot, IncomingCallNotice);
VQ_NOTIFY_PAYLOAD(IncomingCallDeclined, NotifyText, IncomingCallNotice);
VQ_NOTIFY_PAYLOAD(IncomingCallFinished, NotifyText, IncomingCallNotice);
// A ringing, cancelled or missed meeting call, as the host hands it over.
VQ_NOTIFY_PAYLOAD(IncomingCallArrived, IncomingCallRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(IncomingCallCancelled, IncomingCallRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(IncomingCallMissed, IncomingCallRecord, NotifyNumberSlot);
// The personal groups a request changed, and the request's kind.
VQ_NOTIFY_PAYLOAD(GroupRequestsChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(CalendarEventsReady, NotifyNumberSlot, std::vector<MeetingInfoRecord>);
VQ_NOTIFY_PAYLOAD(FacebookSignInAnswer, NoticeWithTwoValues, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GoogleSignInAnswer, NoticeTriple, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GoogleSignInCodeAnswer, NoticeQuad, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(UnreadChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(PeerActivity, TextValueRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionReloaded, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(BuddyChanged, NotifyText, NotifyNumberSlot);
// The ids of the buddies whose presence changed (null: the host named none).
VQ_NOTIFY_PAYLOAD(BuddiesChanged, NotifyTextList, NotifyNumberSlot);
// Contact groups changed: their ids; one group changed: its id.
VQ_NOTIFY_PAYLOAD(GroupsChanged, NotifyTextList, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GroupChanged, NotifyText, NotifyNumberSlot);
// Members added to or removed from a contact group: the group's id and the
// members' ids.
VQ_NOTIFY_PAYLOAD(ChatListReloadRequested, NotifyText, NotifyTextList);
VQ_NOTIFY_PAYLOAD(MembersRemovedFromGroup, NotifyText, NotifyTextList);
VQ_NOTIFY_PAYLOAD(SessionInfoRefreshOne, NotifyText, TextTwoValuesRecord);
VQ_NOTIFY_PAYLOAD(DownloadCounter, NotifyText, CounterRecord);
VQ_NOTIFY_PAYLOAD(GiphyDownloaded, GiphyDownloadEvent, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionCelebrationEnded, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionStarChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ThreadUnsupportedData, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(BuddyDetailsChanged, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(DirectoryResults, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(SessionRemoved, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(BuddyStatusTextChanged, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(GroupCreated, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupRenamed, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupMembersChanged, GroupActionRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GroupDescriptionChanged, ns_qumo_messager::qGroupRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GroupEnded, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupMembersAdded, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupMembersRemoved, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupInfoArrived, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(MovedFromGroup, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupBanner, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(GroupOwnerChanged, NotifyNumberSlot, GroupActionRecord);
VQ_NOTIFY_PAYLOAD(ContactsRemoved, NotifyNumberSlot, NotifyTextList);
VQ_NOTIFY_PAYLOAD(BuddyDetailsAnswer, NotifyNumberSlot, FileShareRecord);
VQ_NOTIFY_PAYLOAD(NewMessageNotice, NotifyNumberSlot, TextTripleRecord);
VQ_NOTIFY_PAYLOAD(MessageSendState, NotifyNumberSlot, TextTripleRecord);
VQ_NOTIFY_PAYLOAD(MessageUploadState, NotifyNumberSlot, TextTripleRecord);
VQ_NOTIFY_PAYLOAD(MessagePictureState, NotifyNumberSlot, TextTripleRecord);
VQ_NOTIFY_PAYLOAD(CallEventLine, MessageMetaCompanion, MessageMetaRecord);
VQ_NOTIFY_PAYLOAD(MessageDeleted, NotifyNumberSlot, TextTripleRecord);
VQ_NOTIFY_PAYLOAD(HistoryCleared, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageSendResult, NotifyNumberSlot, TextPairValuesRecord);
VQ_NOTIFY_PAYLOAD(FileTransferProgress, NotifyNumberSlot, TextPairValuesRecord);
VQ_NOTIFY_PAYLOAD(FileTransferRecord, NotifyNumberSlot, TextPairValuesRecord);
VQ_NOTIFY_PAYLOAD(MessageContentRefresh, NotifyText, TextValueRecord);
VQ_NOTIFY_PAYLOAD(MessagesContentRefresh, NotifyText, NotifyTextList);
VQ_NOTIFY_PAYLOAD(FileShared, NotifyNumberSlot, ChatActionRecord);
VQ_NOTIFY_PAYLOAD(ContactNotice, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(BuddiesChangedSet, NotifyNumberSlot, NotifyTextSet);
VQ_NOTIFY_PAYLOAD(MessageDeletedWithNotice, NotifyNumberSlot, ns_qumo_messager::qMessageChangeRecord);
VQ_NOTIFY_PAYLOAD(SessionsChanged, NotifyNumberSlot, NotifyTextList);
VQ_NOTIFY_PAYLOAD(MessageEdited, ns_qumo_messager::qMessageChangeRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(AllFilesRefresh, StringListValuesRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ContactRequestResult, NotifyNumberSlot, NotifyText);
VQ_NOTIFY_PAYLOAD(OpenSessionRequest, NotifyText, RoomRequestRecord);
VQ_NOTIFY_PAYLOAD(ThreadCount, ThreadCountNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionNotice, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(DirectorySearchNotice, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(SessionNoticeSecond, NotifyNumberSlot, SessionNoticeRecord);
VQ_NOTIFY_PAYLOAD(EmailInvitationResult, NotifyText, SessionNoticeRecord);
// The address a contact request or invitation was sent for.
VQ_NOTIFY_PAYLOAD(ContactRequestSent, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GroupTextNotice, GroupActionRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageTextValues, NotifyNumberSlot, TextTwoValuesRecord);
VQ_NOTIFY_PAYLOAD(ThreadTextsNotice, ThreadTextsNotice, NotifyNumberSlot);
// The connection's state as the host's number.
VQ_NOTIFY_PAYLOAD(ConnectionLost, int32_t, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ConnectionValue, int32_t, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ConnectionRestored, UINT_PTR, NotifyNumberSlot);
// A text with a number beside it (a result, a status or a kind).
VQ_NOTIFY_PAYLOAD(SessionTextEvent, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SearchRequestAnswered, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(RoomRequestStatus, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessageResent, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ChatRequestAfterSignIn, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(BuddyEventLine, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GroupMembersRead, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(PublicRoomSearchAnswer, NotifyNumberSlot, NotifyText);
VQ_NOTIFY_PAYLOAD(PersonalNoteAnswer, NotifyText, NotifyNumberSlot);
// Session id and message id.
VQ_NOTIFY_PAYLOAD(JumpToMessage, NotifyText, NotifyText);
// Lists of ids.
VQ_NOTIFY_PAYLOAD(BuddyListForId, NotifyText, NotifyTextList);
VQ_NOTIFY_PAYLOAD(BuddyIdsChanged, NotifyNumberSlot, NotifyTextList);
// A thread or comment page request and the host's answer to it.
VQ_NOTIFY_PAYLOAD(ThreadPageAnswer, ThreadSyncParams, ThreadSyncResult);
VQ_NOTIFY_PAYLOAD(CommentPageAnswer, CommentSyncParams, CommentSyncResult);
// The invite dialog's trailing text, beside the host event's data.
VQ_NOTIFY_PAYLOAD(CalloutDeviceOpened, NotifyNumberSlot, NotifyText);
// The rest of the host's call-event record (its first number travels as data).
VQ_NOTIFY_PAYLOAD(CallEventWithRecord, NotifyNumberSlot, int32_t);
VQ_NOTIFY_PAYLOAD(ContactRequestRecord, NotifyNumberSlot, ns_qumo_messager::qCallRecord);
// The host's search answers.
VQ_NOTIFY_PAYLOAD(SharedFileAnswer, NotifyNumberSlot, SessionRangeRecord);
VQ_NOTIFY_PAYLOAD(FileSearchResult, SearchResultNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(MessagesAroundLoaded, NotifyTextList, NotifyText);
VQ_NOTIFY_PAYLOAD(SessionMembersAnswer, SessionMembersRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ServerMessageResult, SearchResultNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(LocalMessageResult, SearchResultNotice, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(LocalFileResult, SearchResultNotice, NotifyNumberSlot);
// Heap records posted to their one receiver, which frees them.
VQ_NOTIFY_PAYLOAD(SsoLookupResult, ValueTextRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SsoCompletion, StringNoticeRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(ProviderSignInResult, FeatureChangeRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(RemovedFromViewedGroup, NotifyText, NotifyNumberSlot);
// A file object changed: its file id.
VQ_NOTIFY_PAYLOAD(FileObjectChanged, NotifyText, NotifyNumberSlot);
// A shared file's state: file id and the text its row shows.
VQ_NOTIFY_PAYLOAD(ShareItemLookup, NotifyText, NotifyText);
VQ_NOTIFY_PAYLOAD(ShareItemShared, NotifyText, NotifyText);

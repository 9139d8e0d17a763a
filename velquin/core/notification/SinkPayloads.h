#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "notification/NotifyPayload.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"
#include "sinks/SinkRecords.h"

// The records the main UI object's sinks raise with their notifications.
using NotifyText = Cmm::CStringT<wchar_t>;
using NotifyTextList = std::vector<NotifyText>;
using NotifyTextSet = std::set<NotifyText>;

VQ_NOTIFY_PAYLOAD(FacebookSignInAnswer, NoticeWithTwoValues, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GoogleSignInAnswer, NoticeTriple, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(GoogleSignInCodeAnswer, NoticeQuad, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(UnreadChanged, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(PeerActivity, TextValueRecord, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(SessionReloaded, NotifyText, NotifyNumberSlot);
VQ_NOTIFY_PAYLOAD(BuddyChanged, NotifyText, NotifyNumberSlot);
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

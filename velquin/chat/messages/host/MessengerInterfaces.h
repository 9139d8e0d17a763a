#pragma once

#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"

// The message list's names for the host's messenger objects. They are the
// host's own interfaces: the list asks for them each time (through the chat
// session service), keeps none, and treats a null answer as nothing to do.
//
// Where the list's name for an operation differs, the host operation doing
// that job is the one called:
//   messenger   GetSignedInUser -> GetMyself, FindGroupById -> GetGroup,
//               GetSessionById -> GetSession, FindSessionById -> FindSession,
//               IsThreadReplyDisabled / IsEmojiReactionDisabled ->
//               GetThreadReplyCapability / GetReactionCapability answering 0
//   message     GetMessageType -> GetType, GetSenderId -> GetSenderJid,
//               GetMessageTime -> GetSendTime, GetText -> GetBodyText,
//               GetMessageState -> GetState, IsThreadRoot -> HasThreadReplies,
//               IsComment -> IsThreadReply, GetThreadId -> GetThreadParentId,
//               GetThreadTimeMs -> GetThreadServerTimeMs,
//               IsContentReadable -> IsContentAvailable,
//               IsUnsupported -> IsUnsupportedKind, IsFileDownloaded -> IsFileReady
//   session     GetMessageByAltId -> FindMessageByAltId,
//               FindMessageByTime -> GetMessageByServerTime (local only)
//   thread data IsEnabled -> IsThreadsEnabled,
//               GetThreadMessageTime -> GetMessageThreadTime
//   buddy       GetUserId / CopyUserId -> GetJid
using IMessenger = IHostMessenger;
using IMessengerSession = IHostChatSession;
using IMessengerMessage = IHostMessage;
using IMessengerThreadData = IHostThreadData;
using IMessengerGroup = IHostGroup;
using IMessengerBuddy = IHostBuddy;

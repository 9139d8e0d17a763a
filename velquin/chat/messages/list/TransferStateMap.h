#pragma once

#include "chat/services/TransferStates.h"

// The TransferState a message update gives a file or picture row, from the
// BackendFileState of the message's file: None without a file or for a
// state it does not know.
int MapTransferState(bool hasFile, int backendState, bool ownMessage, bool localFile);

struct ChatMessageItem;

// MapTransferState for the message of `record`, reading the state of its
// file from the back end (None when the message or its file is not there).
int MappedTransferState(const ChatMessageItem& record);

// True when a transfer record tells of a transfer that ended badly (message
// state 4, or file state SendFailed or Refused): a picture row then shows
// its failure bar.
bool IsEndedTransferRecord(const ChatMessageItem& record);

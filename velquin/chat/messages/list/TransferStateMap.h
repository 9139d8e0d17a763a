#pragma once

// The row state a message update (297) gives a file or picture row, from
// the state of the message's file on the back end: 18 (nothing to show)
// without a file or for a state it does not know.
int MapTransferState(bool hasFile, int backendState, bool ownMessage, bool localFile);

struct ChatMessageItem;

// MapTransferState for the message of `record`, reading the state of its
// file from the back end (18 when the message or its file is not there).
int MappedTransferState(const ChatMessageItem& record);

// True when a transfer record tells of a transfer that ended badly (state 4,
// or its file state 4 or 5): a picture row then shows its failure bar.
bool IsEndedTransferRecord(const ChatMessageItem& record);

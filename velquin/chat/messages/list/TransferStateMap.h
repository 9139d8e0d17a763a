#pragma once

// The row state a message update (297) gives a file or picture row, from
// the state of the message's file on the back end: 18 (nothing to show)
// without a file or for a state it does not know.
int MapTransferState(bool hasFile, int backendState, bool ownMessage, bool localFile);

#pragma once

#include "Cmm/CmmString.h"
#include "chat/services/TransferStates.h"

// What a file card shows for each TransferState. Any other value shows
// nothing of a transfer and does nothing.

// The round icon over the file icon.
enum FileStatusIconKind : int {
    kFileIconUnchanged = 0,  // an unknown state: the icon keeps its look
    kFileIconDownload,
    kFileIconSpinner,
    kFileIconDone,
    kFileIconFailed,
    kFileIconPaused,
    kFileIconHidden,
    kFileIconLink,           // the arrow while hovered, else hidden
};

// Which transfer button shows beside the progress bar.
enum FileTransferButton : int { kFileButtonNone = 0, kFileButtonPause, kFileButtonResume };

struct FileStateLook {
    int state;
    FileStatusIconKind icon;
    bool progress;        // bar and cancel button
    bool resetProgress;   // the bar starts again at 0
    FileTransferButton button;
    int statusWord;       // string id, 0 none
    int infoText;         // string id for the info label; -1 the error text, 0 unchanged
    int tipsSuffix;       // string id after the size and " - ", 0 none
    bool tipsRed;
    int clickAction;      // file action a click sends (0 none, -1 open the link)
};

// The row of `state`; unknown states get a row that shows and does nothing.
const FileStateLook& LookOfFileState(int state);

// The state a card shows for the state it was given: Sent with an error is
// a failed send; a provider's file is a link unless its send failed; a receive
// paused without transfer rights and a received file no longer on disk are
// "not downloaded".
int NormaliseFileState(int state, int errorCode, bool providerFile, bool canControlTransfer, bool presentLocally);

// The words of a transfer error code (31088 with the code for unknown ones).
Cmm::CStringT<wchar_t> FileTransferErrorText(int errorCode);

// A picture by its name's extension (bmp, jpeg, jpg, gif, png, tif, tiff;
// any case): such a file opens itself once its download ends.
bool IsImageFileName(const Cmm::CStringT<wchar_t>& name);

// The colours of the card's tips line and progress bar.
const unsigned long kFileTipsColour = 0xFF747487;
const unsigned long kFileTipsRed = 0xFFE02828;
const unsigned long kFileBarMoving = 0xFF0E71EB;
const unsigned long kFileBarPaused = 0xFFBABACC;

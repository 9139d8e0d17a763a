#pragma once
// What the shared-file rows and the thumbnails do alike with a shared file:
// save it where the user picks, add its picture to the custom emoji, take it
// out of the conversation. UI thread only.
#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// Whether the host's file-type policy lets the user download a file named
// `name` (asked by its extension with the dot). A policy that cannot be
// asked refuses.
bool IsSharedFileTypeAllowed(const Cmm::CStringT<wchar_t>& name);
// Asks where to save the file `name` (the dialog's parent `owner`) and
// starts its download there through `sharePanel` (borrowed), which gives the
// request's id. False, with nothing started, when the dialog is cancelled,
// the host's file-type policy refuses the file or cannot be asked (a tip
// says so), or the download does not start. `path` receives the chosen path.
bool SaveSharedFileAs(HWND owner, ISharePanel* sharePanel, const Cmm::CStringT<wchar_t>& fileId,
                      const Cmm::CStringT<wchar_t>& name, Cmm::CStringT<wchar_t>& requestId,
                      Cmm::CStringT<wchar_t>* path = nullptr);
// Adds the file's picture to the user's custom emoji and shows the emoji
// store's answer in the conversation `sessionId`.
void AddSharedFileToCustomEmoji(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId);
// Takes the file out of the conversation at the host; whether the host took
// the request.
bool RemoveSharedFileFromSession(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId);

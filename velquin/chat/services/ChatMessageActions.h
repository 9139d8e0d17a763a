#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

class IHostMessage;
struct ChatMessageItem;

// The actions of a message's context menu and a few clipboard tests. Each
// looks its message (session S, message M) up afresh through the messenger,
// acts at once and keeps nothing; without messenger, session or message it
// does nothing and answers 0, false or an empty text. UI thread only.

// Whether a send did not reach the server, by a record filled from the
// host's message (ChatMessageItem::IsUndelivered decides).
bool IsBackendMessageUndelivered(IHostMessage* message);
bool IsSessionMessageUndelivered(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);
// The message's content cannot be had (a file's transfer says so).
bool IsMessageUnavailable(IHostMessage* message);
// The message offers no actions (call logs, encrypted, restricted, kinds
// 50-54, unavailable or undelivered); true for null.
bool IsMessageActionBlocked(IHostMessage* message);

// Sends the message again (a message older than 730 days gets a local line
// instead), and retries a failed message or file. ResendChatMessage is the
// menu's delete: an undelivered message is removed locally, a delivered one
// revoked by its alternate id.
int ResendChatMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);
int RetryChatMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);

// The message's local file: the system's open-with dialog, the folder
// window with the file selected (through the module's one opener; true
// when it opened), the file on the clipboard.
void OpenFileWithDialog(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId, HWND owner);
void ShowFileInFolder(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);
bool ShowPathInFolder(const Cmm::CStringT<wchar_t>& path);
void CopyFileToClipboard(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId, HWND owner);
// Puts the file `path` on the clipboard (owned by `owner`) as a dropped file
// to copy: CF_HDROP and "Preferred DropEffect" DROPEFFECT_COPY. False when
// the path is empty or the clipboard did not take the file.
bool CopyFilePathToClipboard(const Cmm::CStringT<wchar_t>& path, HWND owner);

// A cloud-storage file's address: opened by the host, or put on the
// clipboard.
void OpenCloudFileLink(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);
void CopyCloudFileLink(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId, HWND owner);

// Runs the messenger's message action of `kind` on the message.
void RunMessageActionKind(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId, int kind);
// Adds the message's image to the user's custom emoji.
void AddToCustomEmoji(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);
// The meeting invitation of a message: 26 copies its join link, 27 joins.
void HandleMeetingInvitation(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                             HWND owner, int command);
// Marks (1) or unmarks (0) the thread of a message; the host's answer.
int SetThreadMark(int mark, const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);

// An image file to the clipboard, or saved elsewhere through the save
// dialog; the error text to show (empty on success and on cancel).
struct ImageFileRecord {
    HWND owner = nullptr;
    int type = 0;  // message type: 1 jpg, 5 png, 6 and 12 gif
    Cmm::CStringT<wchar_t> path;
};
Cmm::CStringT<wchar_t> CopyImageFileToClipboard(const ImageFileRecord& record);
Cmm::CStringT<wchar_t> SaveImageAs(HWND owner, const ImageFileRecord& record);

// Shares the message's file, or the message, to other conversations.
void ShareFileMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId, HWND owner);
void ShareChatMessage(HWND owner, const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);

// The target of a shell link; true when the link loaded.
bool ResolveShellLink(const Cmm::CStringT<wchar_t>& link, Cmm::CStringT<wchar_t>& target);
// Whether the clipboard (opened by the caller; closed here) holds text,
// a bitmap or files the compose box can paste.
bool HasPastableClipboardContent();

// Whether the message was sent less than 730 days ago; false for null.
bool IsWithinAgeLimit(IHostMessage* message);
// Whether the message may not be starred: null, thread deleted or
// unavailable, encrypted, star disabled, kinds 50-54, restricted (a file
// whose transfer says so) or undelivered.
bool CannotStarMessage(IHostMessage* message);
// Deletes a file message: an undelivered one locally (then 295 and 327),
// one deleted as a message or encrypted through ResendChatMessage. Other
// files belong to the host's file service, which is handed the local path
// and the sessions the file was shared to (non-zero when it took them).
int DeleteFileMessage(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId);

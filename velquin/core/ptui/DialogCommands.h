#pragma once

#include "container/IMessageCmdEvent.h"

// The dialog commands: what a dialog or message box reports to the main UI
// object (CHVPTUI::OnDlgCommand) for the button pressed. The value, text and
// option that travel with a command are the raising dialog's; where a
// command's value carries a pointer, its comment says so. Commands a dialog
// raises without an action of their own are not named here.
namespace DlgCmd {

constexpr DLG_CMD_CODE ConfirmRequest = 0;       // value: the host's request, confirmed
constexpr DLG_CMD_CODE DeclineRequest = 1;       // value: the host's request, declined
constexpr DLG_CMD_CODE InstallUpdate = 4;        // installs the update and exits
constexpr DLG_CMD_CODE UpdateWindowClosed = 5;   // the update window closed without updating
constexpr DLG_CMD_CODE StartUpdate = 6;          // installs a ready update, or shows the update window
constexpr DLG_CMD_CODE CancelRequest = 7;        // value: the host's request
constexpr DLG_CMD_CODE SetProfileText = 8;       // text: the user's new profile text
constexpr DLG_CMD_CODE SetSettingText = 9;       // text: the host's text setting
constexpr DLG_CMD_CODE ExitNoticeClosed = 10;    // a notice's exit button: exits when nothing else shows
constexpr DLG_CMD_CODE CloseNoticeClosed = 11;   // a notice's close button: as ExitNoticeClosed
constexpr DLG_CMD_CODE AcceptMeetingNumber = 12; // text: the meeting number
constexpr DLG_CMD_CODE RemoveSession = 13;       // text: the session id
constexpr DLG_CMD_CODE ClearSessionHistory = 14;  // text: the session id; its history was cleared
constexpr DLG_CMD_CODE FlagSession = 16;         // text: the session id
constexpr DLG_CMD_CODE RemovedFromGroup = 17;    // text: the group the user was removed from
constexpr DLG_CMD_CODE LookupFile = 18;          // text: the file id
constexpr DLG_CMD_CODE ShareFile = 19;           // text: the file id, U+0000, the share target
constexpr DLG_CMD_CODE ResendSession = 20;       // text: the session id
constexpr DLG_CMD_CODE AddSession = 21;          // text: the session id
constexpr DLG_CMD_CODE RestartToInstall = 22;    // installs and restarts (reason 16)
constexpr DLG_CMD_CODE ApplyHostTexts = 24;      // the host's texts, accepted
constexpr DLG_CMD_CODE DeclineHostTexts = 25;    // the host's texts, declined
constexpr DLG_CMD_CODE RestartToUpdate = 26;     // installs and restarts (reason 19), then exits
constexpr DLG_CMD_CODE ApplyUserSetting = 27;    // the chat session service's setting
constexpr DLG_CMD_CODE Exit = 28;
constexpr DLG_CMD_CODE OpenLinkAndExit = 29;     // text: the web address
constexpr DLG_CMD_CODE SignOut = 30;
constexpr DLG_CMD_CODE SecondNoticeChoice = 36;
constexpr DLG_CMD_CODE LetInRoomRequest = 37;    // the stored room request is let in
constexpr DLG_CMD_CODE JoinPublicRoom = 38;
constexpr DLG_CMD_CODE SendPromptTexts = 39;
constexpr DLG_CMD_CODE ReplyMessage = 40;        // value: the modify dialog's SimpleModifyResult
constexpr DLG_CMD_CODE AnswerMessage = 41;       // text: the message
constexpr DLG_CMD_CODE StartDirectShare = 42;
constexpr DLG_CMD_CODE CancelDirectShare = 43;
constexpr DLG_CMD_CODE LaunchTranscoder = 44;    // text: the recording's id
constexpr DLG_CMD_CODE ForgetRecording = 45;
constexpr DLG_CMD_CODE DomainRedirect = 46;      // value: a heap DomainRedirectRecord, freed here
constexpr DLG_CMD_CODE DomainRedirectClosed = 47;  // value: as DomainRedirect
constexpr DLG_CMD_CODE AcceptDisclaimer = 48;
constexpr DLG_CMD_CODE ConfirmUpgrade = 49;

}  // namespace DlgCmd

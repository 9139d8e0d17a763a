#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

class IHVFileObjectProvider;
class IHVFilePathQuery;
class IHVChatContentService;
class IHVChatObject;
class IHVChatViewSettings;
class IHVAppTemplateService;
class IHVPresenceService;
class IHVInvitationParser;
class IHVCallHistory;
class IHVIncomingCallHandler;
class IHVConfRecording;
namespace ns_qumo_messager {
class IQumoMessenger;
class IQumoContactEntry;
class ICommonAppService;
class IHostStickerService;
}

// Small services of the main UI object for the sinks and the other
// subsystems. Every one runs on the UI thread; without the main UI object or
// its host interfaces each is a no-op and answers 0, null or empty.

class IHVPTAppAPI;

// The main UI object's host application API; null without the object or
// the host.
IHVPTAppAPI* GetHostAppAPIFromUI();

// Null-safe host accessors: the host operation's answer, or 0 / null when
// the main UI object has no host application API.
ns_qumo_messager::IQumoMessenger* GetHostMessengerFromUI();
IHVFileObjectProvider* GetHostAppAPISlot22FromUI();
IHVFilePathQuery* GetHostAppAPISlot23FromUI();
// True when `policy` exists and refuses `path`: its first test (the policy
// covers the path) holds and its second (the path is allowed) does not.
bool IsPathRefusedBy(IHVFilePathQuery* policy, const wchar_t* path);
// The same for the host's own path policy: true while the host still holds
// the file, so image loaders skip it. False without the host API.
bool IsHostSlot23Pending(const wchar_t* path);
IHVChatContentService* GetHostAppAPISlot24FromUI();
IHVChatObject* GetHostChatObjectFromUI();
IHVChatViewSettings* GetHostAppAPISlot26FromUI();
IHVAppTemplateService* GetHostAppAPISlot30FromUI();
IHVPresenceService* GetHostAppAPISlot31FromUI();
// The host's app-template service; null without the host API.
ns_qumo_messager::ICommonAppService* GetCommonAppServiceFromUI();
// The host's meeting-invitation parser and its call history.
IHVInvitationParser* GetHostAppAPISlot25FromUI();
IHVCallHistory* GetCallHistoryFromUI();
// The host's sticker service (the user's own emoji pictures); null without
// the host API or the service.
ns_qumo_messager::IHostStickerService* GetHostStickerServiceFromUI();
int IsHostAppAPIReady();
// The host's login state; 102 (signed out) without a host.
int GetHostLoginState();
int IsMessengerEnabledFromUI();
// From the meeting-process manager API; null without it.
IHVIncomingCallHandler* GetIncomingCallHelper();
IHVConfRecording* GetConfRecordingObject();
// The tray icon manager's window when it is a live window, else null.
HWND GetTrayOwnerHwnd();

// The messenger's entry for an id: its session's, else its directory
// buddy's; null for an empty id or without a messenger.
ns_qumo_messager::IQumoContactEntry* FindSessionByJid(const Cmm::CStringT<wchar_t>& id);

// Shows (or, for invitation kind 99, closes) the invite dialog for the
// pending invitation; `value` is notification 70's value (the parent).
void ShowInviteFromPending(INT_PTR value);
// Opens the proxy settings window with the pending proxy request.
void ShowProxySettingsFromPending();
// Posts 72, then closes the invite dialog.
void CloseInviteAndNotify();

// A host message by kind: 0 nothing, 1 string 5076, 2 5077, 4 1014, any
// other 5078; shown without parent with the record's data as its value.
struct HostMessageKindRecord {
    UINT_PTR data = 0;
    int32_t kind = 0;
};
void ShowMessageForKind(const HostMessageKindRecord& record);
// A host error: 0 nothing, 8 the update window, 14 string 1014, any other
// the numbered error message.
void ShowHostErrorCode(int code);
// Tells the host the user returns to the meeting from the context menu.
void ReportReturnToMeeting();

// The localized string 4001.
void LoadStringId4001(Cmm::CStringT<wchar_t>& out);
// True when a chat can be opened with `id` now.
bool CanOpenChat(const Cmm::CStringT<wchar_t>& id);
// The default topic of a new meeting: the personal topic, else "<name>'s
// meeting" for the own name (or, with a user id, for the user scheduled
// for).
void GetDefaultMeetingTopic(Cmm::CStringT<wchar_t>& out);
void GetDefaultMeetingTopicFor(const Cmm::CStringT<wchar_t>& userId, Cmm::CStringT<wchar_t>& out);
// Starts a public-room search for a key (trimmed, stored as the main UI
// object's search key); results arrive at OnPublicRoomSearchResult.
void StartPublicRoomSearch(const Cmm::CStringT<wchar_t>& key);
// Brings the next module window after the foreground one forward.
void ActivateNextModuleWindow(int direction);
// The product name in the UI language; true when not empty.
bool GetLocalizedAppName(Cmm::CStringT<wchar_t>& out, int flag);
// 0 when the process was started with a "--action=" argument, else 1.
int HasNoActionSwitch();

// UTF-16 to UTF-8 (a null text gives an empty string).
class A2BT : public Cmm::CStringT<char> {
public:
    explicit A2BT(const wchar_t* text);
};
// UTF-8 to UTF-16, its twin.
class BT2W : public Cmm::CStringT<wchar_t> {
public:
    explicit BT2W(const char* text);
};

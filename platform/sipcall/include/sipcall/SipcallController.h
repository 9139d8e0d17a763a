#pragma once
#include <windows.h>

#include "Cmm/CmmString.h"

// The interfaces between the UI module and the downloadable SIP-call
// plug-in ("qSipcallUI.dll"). Both sides are built by the same toolchain, so
// the slot order below is the binary contract. Places count the operations
// in slot order, the destructor being place 0.

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib
class IHVPTAppAPI;

// What every plug-in may call back into the module.
class ptui_plugin_controller_sink {
public:
    virtual ~ptui_plugin_controller_sink() = default;  // 0
    virtual int Reserved1() = 0;                        // 1
    virtual int Reserved2() = 0;                        // 2
};

// The module's callbacks for the SIP-call plug-in. Each answers 0 or null
// when the object it needs is missing.
class ptui_plugin_sipcall_controller_sink : public ptui_plugin_controller_sink {
public:
    virtual int PostPhoneStateChanged() = 0;                                  // 3
    virtual HWND GetMainWindow() = 0;                                         // 4
    virtual int ShowMainWindowMinimized() = 0;                                // 5
    virtual DuiLib::CPaintManagerUI* GetMainPaintManager() = 0;               // 6
    virtual int IsDefaultLayoutMode() = 0;                                    // 7
    virtual int GetCurrentPage() = 0;                                         // 8
    virtual int GetPreviousPage() = 0;                                        // 9
    virtual int MainFrameOperation(int value) = 0;                            // 10
    virtual int IsSignedIn() = 0;                                             // 11
    virtual IHVPTAppAPI* GetHostAppAPI() = 0;                                 // 12
    virtual int ShowCurrentTopWindow() = 0;                                   // 13
    virtual int AnnounceText(const wchar_t* text) = 0;                        // 14
    virtual int SetLayoutMode(int invertedFlag) = 0;                          // 15
    virtual int StartScreenCapture(int mode) = 0;                             // 16
    virtual Cmm::CStringT<wchar_t> GetMessengerText(int value) = 0;           // 17
    // The prompts shown when a meeting starts during a SIP call.
    virtual int ShowStartMeetingInSipPrompt(const char* narrowText, const wchar_t* text, int value) = 0;  // 18
    virtual int ShowStartMeetingInSipPromptKind7(const wchar_t* textA, const wchar_t* textB) = 0;      // 19
    virtual int OnSipCallStateChanged(int flag) = 0;                          // 20
    virtual int OnCallEvent(int type) = 0;                                    // 21
    virtual int UpdateOptionZeroFlag(int value) = 0;                          // 22
    virtual int OnCallAnswered() = 0;                                         // 23
    virtual int IncomingCallOperation(INT_PTR value) = 0;                     // 24
    virtual int IncomingCallDeviceOperation(INT_PTR value) = 0;               // 25
    virtual int OnIncomingCallEnded(INT_PTR value) = 0;                       // 26
    virtual int MainFrameOperation4(int a, int b, int c, int d) = 0;          // 27
    virtual int MarkConversationRead(const wchar_t* sessionId) = 0;           // 28
    // A buddy's presence state (-1 unknown) and the text of a state, from
    // the chat services' presence manager.
    virtual int GetBuddyPresence(const wchar_t* buddyId) = 0;                 // 29
    virtual Cmm::CStringT<wchar_t> GetPresenceText(int state) = 0;            // 30
    virtual int SendEntryList(const wchar_t* const* entries, int count, int flag) = 0;  // 31
    // A closable tip stacked over the main window, shown and closed by `key`.
    virtual int ShowMainFrameTip(const wchar_t* text, const wchar_t* key) = 0;  // 32
    virtual int CloseMainFrameTip(const wchar_t* key) = 0;                    // 33
    virtual int MainMenuOperation(const int* record) = 0;                     // 34
    virtual int GetOptionZeroFlag() = 0;                                      // 35
    // Shows the hover profile card for a buddy at `anchor` (screen
    // coordinates), or closes it when `show` is 0.
    virtual int ShowProfileCard(const wchar_t* buddyId, int show, const RECT* anchor) = 0;  // 36
    virtual HWND GetProfileCardWindow() = 0;                                  // 37
    // The emoji picker over the plug-in's window (its paint manager), with the
    // picker's four placement values and flag.
    virtual int ShowEmojiPicker(DuiLib::CPaintManagerUI* paintManager, int a, int b, int c, int d, int flag) = 0;  // 38
    virtual int EmojiPickerOperation() = 0;                                   // 39
    virtual int StartEmojiHideTimer() = 0;                                    // 40
    virtual int StopEmojiHideTimer() = 0;                                     // 41
    virtual void* CreateEditInputHandler(HWND richEdit) = 0;                  // 42
    virtual void DeleteEditInputHandler(void* handler) = 0;                   // 43
    virtual void* CreateEmojiParser() = 0;                                    // 44
    virtual void DeleteEmojiParser(void* parser) = 0;                         // 45
    virtual void* GetChatUIManagerObject() = 0;                               // 46
    virtual void* GetChatDataManagerObject() = 0;                             // 47
    virtual int ShowCallToast(const wchar_t* text) = 0;                       // 48
    virtual int GetChatDataText(const wchar_t* id, Cmm::CStringT<wchar_t>& out) = 0;  // 49
    virtual int GetContactsAnswer(int value) = 0;                             // 50
};

// The plug-in's controller, made by the UI library's CreateController. The
// operations at places 3 to 29 other than 12, 18, 24 and 25 are the ones the
// module's plug-in manager forwards from the same place of its own list;
// their meaning is the plug-in's.
class ptui_plugin_sipcall_controller {
public:
    virtual ~ptui_plugin_sipcall_controller() = default;                        // 0
    // The module's callbacks (borrowed; null clears them).
    virtual void SetSink(ptui_plugin_sipcall_controller_sink* sink) = 0;       // 1
    virtual int Init() = 0;                                                     // 2
    virtual int Forward3() = 0;                                                 // 3
    virtual int Forward4() = 0;                                                 // 4
    virtual int Forward5() = 0;                                                 // 5
    virtual int Forward6(int a) = 0;                                            // 6
    virtual int Forward7(int a, int b, int c) = 0;                              // 7
    virtual int Forward8() = 0;                                                 // 8
    virtual int Forward9() = 0;                                                 // 9
    virtual int Forward10(int a, int b, int c, int d) = 0;                      // 10
    virtual int Forward11(INT_PTR a) = 0;                                       // 11
    virtual int OnSipRecord(UINT_PTR value, const void* record) = 0;            // 12
    virtual int Forward13(const Cmm::CStringT<wchar_t>& text, int a) = 0;       // 13
    virtual int Forward14(int a, int b, int c, int d) = 0;                      // 14
    virtual int Forward15() = 0;                                                // 15
    virtual int Forward16(int a, int b) = 0;                                    // 16
    virtual int Forward17() = 0;                                                // 17
    virtual int SetCallState(unsigned char state) = 0;                          // 18
    virtual int Forward19(int a) = 0;                                           // 19
    virtual int Forward20(unsigned char a) = 0;                                 // 20
    virtual int Forward21() = 0;                                                // 21
    virtual int Forward22() = 0;                                                // 22
    virtual int Forward23() = 0;                                                // 23
    virtual void Uninit() = 0;                                                  // 24
    virtual int IsReady() = 0;                                                  // 25
    virtual int Forward26() = 0;                                                // 26
    virtual int Forward27() = 0;                                                // 27
    virtual int Forward28(int a, int b, int c, int d) = 0;                      // 28
    virtual int Forward29() = 0;                                                // 29
    // The view: made on the main window's paint manager, owned by the
    // plug-in; DestroyView frees it after the module took it out.
    virtual DuiLib::CControlUI* CreateView(DuiLib::CPaintManagerUI* paintManager) = 0;  // 30
    virtual void DestroyView(DuiLib::CControlUI* view) = 0;                     // 31
    virtual int AttachView(DuiLib::CControlUI* view) = 0;                       // 32
    virtual void OnViewAttached(DuiLib::CControlUI* view) = 0;                  // 33
    virtual void OnViewDetaching(DuiLib::CControlUI* view) = 0;                 // 34
    virtual void OnViewDetached(DuiLib::CControlUI* view) = 0;                  // 35
    virtual void OnHostEvent(int a, int b, int c, int d) = 0;                   // 36
    virtual void OnLayoutModeChanged(int isDefaultMode) = 0;                    // 37
    virtual void OnPageChanged(int current, int previous) = 0;                  // 38
    virtual void OnAccountChanged(int value, int reserved) = 0;                 // 39
    virtual void OnExit() = 0;                                                  // 40
    virtual int IsInCall() = 0;                                                 // 41
    // The plug-in's list entries: the entry at `index`, null past the end
    // (the text stays the controller's).
    virtual const wchar_t* GetEntry(int index) = 0;                             // 42
    // Module notices forwarded while the controller is ready.
    virtual void OnNotice103() = 0;                                             // 43
    virtual void OnNoticeText(const wchar_t* text) = 0;                         // 44
    virtual void OnNoticeData(const void* data) = 0;                            // 45
    virtual void OnEmojiSetLoaded() = 0;                                             // 46
    // The call-control device's button event and mute option.
    virtual void OnDeviceHostEvent(int event) = 0;                              // 47
    virtual void OnDeviceHostOptionChanged(int value) = 0;                      // 48
    // The main window's side: phone counts for the tab's badge (the total),
    // whether the phone is set up, the in-call bar clicked, and whether the
    // search detail view covers the phone page.
    virtual int GetPhoneCounts(int& flag, int& count1, int& count2, int& count3) = 0;  // 49
    virtual int IsPhoneSetUp() = 0;                                             // 50
    virtual void OnInCallBarClick() = 0;                                        // 51
    virtual void SetSearchDetailShown(int shown) = 0;                           // 52
    // Calls a number (a contact's, or one chosen in a direct-number list).
    virtual int CallNumber(const wchar_t* number) = 0;                          // 53
    // Every message of the main window, after the module handled it.
    virtual void OnMainFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;  // 54
    // Starts a text message (`text` prefilled, `kind` as the module passes
    // it) to a person's number, the person named for the conversation.
    virtual int StartTextMessage(const wchar_t* text, int kind, const wchar_t* name, const wchar_t* number) = 0;  // 55
    // A result of the host's contacts integration (`operation` 0 reloaded,
    // 1 updated, 2 added, 3 cleared), with the request's context and the
    // contact's id (either may be empty).
    virtual void NotifyContactsIntegration(int success, int operation, const wchar_t* context,
                                           const wchar_t* id) = 0;  // 56
};

// The UI library's exports.
typedef ptui_plugin_sipcall_controller* (*PFN_CreateController)();
// Takes the address of the caller's pointer; the caller nulls it itself.
typedef int (*PFN_DestroyController)(ptui_plugin_sipcall_controller** controller);

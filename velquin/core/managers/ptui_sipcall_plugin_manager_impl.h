#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "managers/CQumoSipcallDownloadingHelper.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/INotifcationHandler.h"
#include "sipcall/SipcallController.h"

namespace DuiLib {
class CContainerUI;
}

// The SIP-call plug-in manager: decides whether the plug-in must be
// downloaded, fetches its package through the host's web service, installs
// it beside the host executable (checked before anything is replaced),
// loads its UI library through the safe loader, attaches its view to the
// main window's phone page, forwards module events to its controller and
// serves the controller's calls back into the module. UI thread only, except
// the download progress.
class ptui_sipcall_plugin_manager_impl : public ptui_plugin_sipcall_controller_sink,
                                         public ptui_sipcall_plugin_manager,
                                         public INotifcationHandler,
                                         public IQumoSipcallDownloadingSink {
public:
    ptui_sipcall_plugin_manager_impl();
    // Releases the controller (Uninit, DestroyController) before the library
    // is freed.
    ~ptui_sipcall_plugin_manager_impl() override;
    ptui_sipcall_plugin_manager_impl(const ptui_sipcall_plugin_manager_impl&) = delete;
    ptui_sipcall_plugin_manager_impl& operator=(const ptui_sipcall_plugin_manager_impl&) = delete;

    // ptui_sipcall_plugin_manager
    int IsSipPhoneUsable() override;
    int IsPluginUIPresent() override;
    int PassThrough3() override;
    int PassThrough4() override;
    int PassThrough5() override;
    int PassThrough6(int a) override;
    int PassThrough7(int a, int b, int c) override;
    int PassThrough8() override;
    int PassThrough9() override;
    int PassThrough10(int a, int b, int c, int d) override;
    int PassThrough11(INT_PTR a) override;
    int OnSipRecord(UINT_PTR value, const void* record) override;
    int PassThrough13(const Cmm::CStringT<wchar_t>& text, int a) override;
    int PassThrough14(int a, int b, int c, int d) override;
    int PassThrough15() override;
    int PassThrough16(int a, int b) override;
    int PassThrough17() override;
    int SetCallState(int type) override;
    int PassThrough19(int a) override;
    int PassThrough20(unsigned char a) override;
    int PassThrough21() override;
    int PassThrough22() override;
    int PassThrough23() override;
    int OnPackageAddress(INT_PTR a, const wchar_t* address, INT_PTR c, const wchar_t* requestId,
                         INT_PTR failed) override;
    int OnPackageDownloaded(const wchar_t* requestId, INT_PTR b, INT_PTR failed) override;
    int PassThrough26() override;
    int PassThrough27() override;
    int PassThrough28(int a, int b, int c, int d) override;
    int PassThrough29() override;
    void OnDeviceHostEvent(int event) override;
    void OnDeviceHostOptionChanged(int value) override;
    int GetPhoneCounts(int& flag, int& count1, int& count2, int& count3) override;
    int IsPhoneSetUp() override;
    void OnInCallBarClick() override;
    void SetSearchDetailShown(bool shown) override;
    int CallNumber(const wchar_t* number) override;
    void NotifyContactsIntegration(int success, int operation, const wchar_t* context, const wchar_t* id) override;
    int StartTextMessage(const wchar_t* text, int kind, const wchar_t* name, const wchar_t* number) override;
    int IsSipCallIdle() override;
    int IsSipCallActive() override;

    // From the registry's plug-in manager.
    void ForwardHostEvent(int a, int b, int c, int d);
    void ForwardMainFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // INotifcationHandler
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // IQumoSipcallDownloadingSink
    void OnDownloadResult(int reserved, int succeeded, int reserved2) override;
    int StartDownload(const Cmm::CStringT<wchar_t>& address, const Cmm::CStringT<wchar_t>& path,
                      HV_webservice::IQPAdvDownloadingProgress* progress, Cmm::CStringT<wchar_t>& requestId) override;
    int RequestPackageAddress() override;

    // ptui_plugin_sipcall_controller_sink (SipcallPluginCallbacks.cpp)
    int Reserved1() override { return 0; }
    int Reserved2() override { return 0; }
    int PostPhoneStateChanged() override;
    HWND GetMainWindow() override;
    int ShowMainWindowMinimized() override;
    DuiLib::CPaintManagerUI* GetMainPaintManager() override;
    int IsDefaultLayoutMode() override;
    int GetCurrentPage() override;
    int GetPreviousPage() override;
    int MainFrameOperation(int value) override;
    int IsSignedIn() override;
    IHVPTAppAPI* GetHostAppAPI() override;
    int ShowCurrentTopWindow() override;
    int AnnounceText(const wchar_t* text) override;
    int SetLayoutMode(int invertedFlag) override;
    int StartScreenCapture(int mode) override;
    Cmm::CStringT<wchar_t> GetMessengerText(int value) override;
    int ShowStartMeetingInSipPrompt(const char* narrowText, const wchar_t* text, int value) override;
    int ShowStartMeetingInSipPromptKind7(const wchar_t* textA, const wchar_t* textB) override;
    int OnSipCallStateChanged(int flag) override;
    int OnCallEvent(int type) override;
    int UpdateOptionZeroFlag(int value) override;
    int OnCallAnswered() override;
    int IncomingCallOperation(INT_PTR value) override;
    int IncomingCallDeviceOperation(INT_PTR value) override;
    int OnIncomingCallEnded(INT_PTR value) override;
    int MainFrameOperation4(int a, int b, int c, int d) override;
    int MarkConversationRead(const wchar_t* sessionId) override;
    int GetBuddyPresence(const wchar_t* buddyId) override;
    Cmm::CStringT<wchar_t> GetPresenceText(int state) override;
    int SendEntryList(const wchar_t* const* entries, int count, int flag) override;
    int ShowMainFrameTip(const wchar_t* text, const wchar_t* key) override;
    int CloseMainFrameTip(const wchar_t* key) override;
    int MainMenuOperation(const int* record) override;
    int GetOptionZeroFlag() override;
    int ShowProfileCard(const wchar_t* buddyId, int show, const RECT* anchor) override;
    HWND GetProfileCardWindow() override;
    int ShowEmojiPicker(DuiLib::CPaintManagerUI* paintManager, int a, int b, int c, int d, int flag) override;
    int EmojiPickerOperation() override;
    int StartEmojiHideTimer() override;
    int StopEmojiHideTimer() override;
    void* CreateEditInputHandler(HWND richEdit) override;
    void DeleteEditInputHandler(void* handler) override;
    void* CreateEmojiParser() override;
    void DeleteEmojiParser(void* parser) override;
    void* GetChatUIManagerObject() override;
    void* GetChatDataManagerObject() override;
    int ShowCallToast(const wchar_t* text) override;
    int GetChatDataText(const wchar_t* id, Cmm::CStringT<wchar_t>& out) override;
    int GetContactsAnswer(int value) override;

    // Whether the plug-in's files must be fetched: not under the 32-bit
    // program-files folder, and one of the six missing or 500 bytes or less.
    bool IsDownloadNeeded();
    // For tests: the controller (null when none) and the loaded library.
    ptui_plugin_sipcall_controller* Controller() const { return controller_; }
    HMODULE Library() const { return library_; }

private:
    // The availability check on sign-in (notification 2 without data).
    void CheckAvailability();
    // Loads, attaches and tells the plug-in when everything allows it.
    void TryStartPlugin();
    // The controller, made on first use; null without the library, its
    // export, or when Init refuses.
    ptui_plugin_sipcall_controller* GetOrCreateController();
    // Puts the controller's view into the phone page; false when not.
    bool AttachView();
    // Takes the view out of the phone page, then releases the controller.
    void Detach();
    // Uninit and DestroyController; the library stays loaded.
    void ReleaseController();
    // The controller when it answers IsReady, else null.
    ptui_plugin_sipcall_controller* ReadyController() const;
    // The phone page's plug-in container while the main window exists.
    DuiLib::CContainerUI* PhonePageContainer() const;
    // Extracts the cabinet's six plug-in files into a staging folder,
    // checks each one's publisher, then swaps them in beside the host
    // executable; on any failure the previous files stay. The cabinet is
    // deleted in every case.
    bool InstallPackage(const Cmm::CStringT<wchar_t>& cabinet);

    HMODULE library_ = nullptr;
    ptui_plugin_sipcall_controller* controller_ = nullptr;
    Cmm::CStringT<wchar_t> packageRequestId_;
    Cmm::CStringT<wchar_t> downloadRequestId_;
    CQumoSipcallDownloadingHelper download_;
    DuiLib::CControlUI* view_ = nullptr;  // ours while attached; the plug-in's
};

#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmMessageQueue.h"
#include "Cmm/CmmString.h"
#include "host/HostClientNames.h"
#include "host/HostRecords.h"
#include "host/FeedbackRecords.h"
#include "host/HostServices.h"
#include "host/HostSinks.h"
#include "host/ILinkCrawler.h"
#include "host/HostTextCodec.h"
#include "host/IHVMeetingSettings.h"
#include "host/IncomingCallRecords.h"
#include "host/IContactsIntegration.h"
#include "host/IMessageTemplate.h"
#include "host/IHostStickerService.h"
#include "host/IQumoMessenger.h"

namespace WTL {
class CMessageLoop;
}

// The host application's interface, registered with the message-queue service
// under HV_CLIENT_PTAPP. All calls are made on the host's UI thread. Every
// object it hands out stays the host's; getters may return null.
class IHVPTAppAPI : public Cmm::ICmmMessageQueueClient {
public:
    // Registers the UI module's sink (not owned; null clears it).
    virtual void SetSink(IHVPTAppSink* sink) = 0;
    // The UI language as a locale name ("en-US").
    virtual void SetUILanguage(const Cmm::CStringT<wchar_t>& localeName) = 0;
    virtual IHVMeetingService* GetMeetingService() = 0;
    // The account's meeting-option settings, or null.
    virtual IHVMeetingSettings* GetMeetingSettings() = 0;
    // Account answers the meeting windows ask: a paid account, the
    // host-in-China option, whether the account turned the Google calendar
    // off, the region naming of Taiwan, the meeting-number format (1: eleven
    // digits).
    virtual int IsPaidAccount() = 0;
    virtual int IsHostInChinaAvailable() = 0;
    virtual int IsGoogleCalendarDisabled() = 0;
    virtual int GetRegionNamingFlag() = 0;
    virtual int GetMeetingNumberFormat() = 0;
    // Asks for the users one may schedule for; the answer is host command
    // 70. 0 when not sent.
    virtual int RequestScheduleForList(Cmm::CStringT<wchar_t>& out) = 0;
    // The UI thread's message loop, to which the module adds its filter.
    virtual WTL::CMessageLoop* GetMessageLoop() = 0;
    virtual ns_qumo_messager::IQumoMessenger* GetMessenger() = 0;
    // Meeting state: 0 none, 1 in a meeting, 2 joining.
    virtual int IsInMeeting() = 0;
    virtual int StartMeeting(const tagHVStartMeetingParams& params) = 0;
    // Asks the host to end the meeting; non-zero when it agrees.
    virtual int RequestLeaveMeeting(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& reason) = 0;
    virtual Cmm::CStringT<wchar_t> GetUpdateText(int kind) = 0;
    virtual int IsUpdateReady() = 0;
    virtual int InstallAndRestart(int reason, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int QueryExitCondition() = 0;
    virtual int QueryDialogExitCondition() = 0;
    virtual int IsMessengerEnabled() = 0;
    virtual IHVFileObjectProvider* GetFileObjectProvider() = 0;
    // Opens a web page of `kind` (with `address` where the kind needs one).
    virtual int OpenWebPage(int kind, const Cmm::CStringT<wchar_t>& address) = 0;
    // Reports a usage event (category, action, extra text) to the host's
    // analytics.
    virtual void TrackEvent(const Cmm::CStringT<wchar_t>& category, const Cmm::CStringT<wchar_t>& action,
                            const Cmm::CStringT<wchar_t>& extra) = 0;
    // Readies the host's settings before its window is shown.
    virtual void PrepareSettings() = 0;
    virtual int ShowSettingsWindow(HWND parent, int page, int option) = 0;
    // A product text chosen by an option word.
    virtual Cmm::CStringT<wchar_t> GetProductText(uint32_t option) = 0;
    // Client data of `kind` (bytes, length in bytes); the host's answer.
    virtual int PostClientData(int kind, const void* data, uint32_t length) = 0;
    virtual IHVMyProfile* GetMyProfile() = 0;
    virtual void SetLoginState(int state, int flag) = 0;
    virtual int GetLoginState() = 0;
    virtual IHVSipCallService* GetSipCallService() = 0;
    virtual IHVGroupMemberReader* GetGroupMemberReader() = 0;
    virtual IHVSearchService* GetSearchService() = 0;
    virtual IHVRegionOptions* GetRegionOptions() = 0;
    virtual int64_t GetSipCallState() = 0;
    // The SIP account's text (empty when the user has no SIP account).
    virtual Cmm::CStringT<wchar_t> GetSipAccountText() = 0;
    // The web-service client, or null.
    virtual IHVWebService* GetWebService() = 0;
    // The phone-number service, or null.
    virtual IHVPhoneNumberService* GetPhoneNumberService() = 0;
    virtual Cmm::CStringT<wchar_t> GetClientId() = 0;
    virtual Cmm::CStringT<wchar_t> GetAvailableVersion() = 0;
    virtual IHVUserProfile* GetCurrentUserProfile() = 0;
    virtual Cmm::CStringT<wchar_t> GetLinkUrl() = 0;
    virtual Cmm::CStringT<wchar_t> GetMyDisplayName() = 0;
    virtual int HasLoginPrompt() = 0;
    virtual int GetLoginPromptKind() = 0;
    virtual int ConfirmRequest(int64_t request, int a, int b) = 0;
    virtual int CancelRequest(int64_t request) = 0;
    virtual IHVTextSettingTarget* GetTextSettingTarget() = 0;
    virtual int ApplyHostTexts(const tagHVHostTexts& texts, int a, int b) = 0;
    virtual int OnSecondNoticeChoice() = 0;
    virtual int AcceptLoginDisclaimer() = 0;
    virtual int BeforeDirectShare() = 0;
    virtual int AllowsStartDuringActivity() = 0;
    virtual int GetGroupMeetingLimitState() = 0;
    virtual int GetScheduleForCount() = 0;
    virtual bool GetScheduleForUser(int index, tagHVScheduleForUser& out) = 0;
    virtual void ReportUiAction(int action, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int ReturnToMeeting(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual IHVTrayLinkSource* GetTrayLinkSource() = 0;
    virtual int HostShowConditionA() = 0;
    virtual int ShouldRemoveTrayIconA() = 0;
    virtual int ShouldRemoveTrayIconB() = 0;
    virtual int ShouldHideFirstRunWindow() = 0;
    virtual int GetDirectSharePermission() = 0;
    // The chat view's settings (message position), or null.
    virtual IHVChatViewSettings* GetChatViewSettings() = 0;
    // The application's property store, or null.
    virtual IHVAppPropertyStore* GetAppPropertyStore() = 0;
    // The id of the edition's special contact (its conversation is listed
    // apart); empty when the edition has none.
    virtual Cmm::CStringT<wchar_t> GetSpecialContactId() = 0;
    // Whether the user is offered an upgrade of the account.
    virtual int QueryUpgradeOffer() = 0;
    // Whether calendars other than Outlook's are hidden.
    virtual int QueryOtherCalendarsHidden() = 0;
    // The single-sign-on domain the host stored, empty when none.
    virtual Cmm::CStringT<wchar_t> GetSsoDomain() = 0;
    // The company directory, or null.
    virtual IHVDirectoryService* GetDirectoryService() = 0;

    // Meetings started from the main window.
    // The host's meeting interface, or null.
    virtual IHVMeetingInterface* GetMeetingInterface() = 0;
    // Whether the host allows starting a meeting now.
    virtual int AllowsStartMeeting() = 0;
    // Starts meeting `number`; the host's answer.
    virtual int StartMeetingByNumber(int64_t number) = 0;
    // Starts an instant meeting with a topic; start type 3 with video, 4
    // without. 0 when started, else the error code.
    virtual int StartMeetingWithTopic(const std::vector<Cmm::CStringT<wchar_t>>& participants,
                                      const std::vector<Cmm::CStringT<wchar_t>>& options,
                                      const Cmm::CStringT<wchar_t>& topic, int startType) = 0;
    // Starts a meeting with a contact; 0 when started.
    virtual int StartContactMeeting(const Cmm::CStringT<wchar_t>& contactId, int a, int b, int c) = 0;
    // The web settings, or null.
    virtual IHVWebSettings* GetWebSettings() = 0;
    // Opens a meeting's join link (`flag` 1: from this client).
    virtual int OpenMeetingLink(const Cmm::CStringT<wchar_t>& link, int flag) = 0;
    // Asks the host to sync the user's calendar now.
    virtual int SyncCalendarNow() = 0;

    // The account.
    // The account text of `variant` (1: the remembered sign-in text).
    virtual Cmm::CStringT<wchar_t> GetAccountText(int variant) = 0;
    // Asks the host to fetch its account text; 0 when it will.
    virtual int RequestAccountText(int flag) = 0;
    // Whether the account must be confirmed before signing in again.
    virtual int NeedsAccountConfirmation() = 0;
    // Whether the host wants the first-run window shown.
    virtual int IsFirstRunRequested() = 0;
    virtual int SignOut(int flag, int reason) = 0;
    virtual int IsSignedIn() = 0;
    virtual int QueryAccountOption(int arg) = 0;
    virtual int QueryAccountOptionEx() = 0;
    // The host's own device-list value.
    virtual int GetDeviceListValue() = 0;
    // Signs out the user's other devices; non-zero when it did.
    virtual int SignOutOtherDevices() = 0;

    // Tips and add-ins.
    // Whether one-time tips may be shown.
    virtual int IsTipAllowed() = 0;
    // What tips the user has seen, or null.
    virtual IHVTipState* GetTipState() = 0;
    // Data for the Outlook add-in (`kind` 6: scheduling parameters, UTF-8
    // JSON); the host's answer.
    virtual int SendToAddin(int kind, const std::string& text, const std::string& second) = 0;
    // Whether the UI language is Chinese as used in Taiwan.
    virtual int IsTaiwanChinese() = 0;
    // Whether the host application has finished starting.
    virtual int IsReady() = 0;
    // Service objects the module hands to the chat subsystems (null when
    // the host has none).
    virtual IHVFilePathQuery* GetFilePathQuery() = 0;
    virtual IHVChatContentService* GetChatContentService() = 0;
    virtual IHVChatObject* GetChatObject() = 0;
    virtual IHVAppTemplateService* GetAppTemplateService() = 0;
    virtual IHVPresenceService* GetPresenceService() = 0;
    // Whether an update is pending; `out` receives its state. Non-zero when
    // the host answered.
    virtual int QueryPendingUpdate(int& out, int a, int b) = 0;
    // Whether files of a type (".pdf") may be shared.
    virtual int IsFileTypeShareable(const Cmm::CStringT<wchar_t>& type) = 0;
    // Which consent the user must give (0: none).
    virtual int GetHostConsentKind() = 0;
    // The SIP call window was shown (1).
    virtual void NotifyHostOfCallSipWindow(int shown) = 0;
    // The system is about to suspend.
    virtual void NotifySystemSuspend() = 0;

    // Chat services. Each may be null.
    // The meeting-invitation parser (slot 25).
    virtual IHVInvitationParser* GetInvitationParser() = 0;
    virtual IHVCallHistory* GetCallHistory() = 0;
    virtual IHVFileTransferService* GetFileTransferService() = 0;
    virtual IHVServiceValue* GetServiceB() = 0;
    virtual int GetAppValueA() = 0;
    virtual IHVWebAddressProvider* GetWebAddressProvider() = 0;

    // Sign-in prompts and feedback.
    // The handler of the user's consent answer (null: none is asked for).
    virtual IHostConsentHandler* GetConsentHandler() = 0;
    // The user declined the join option the host raised.
    virtual int CancelJoinOption() = 0;
    // Sends the user's feedback `message` of `kind` with named values.
    virtual int SubmitFeedback(const Cmm::CStringT<wchar_t>& message, int kind,
                               const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& values) = 0;

    // Offers after a group meeting: the gift page's address and the offer's
    // kind (empty and 0 when there is none).
    virtual Cmm::CStringT<wchar_t> GetGiftOfferUrl() = 0;
    virtual int GetGiftOfferKind() = 0;
    // The user's crash-report answer (not kept by the host beyond the call);
    // `out` may receive a text.
    virtual int SubmitCrashReportChoice(const CrashReportChoice* choice, Cmm::CStringT<wchar_t>& out) = 0;

    // Meeting audio: whether the running meeting has joined audio, and its
    // audio object (null without one).
    virtual int HasMeetingAudio() = 0;
    virtual IHVMeetingAudio* GetMeetingAudio() = 0;

    // Whether the host offers the user the option of host names on meeting
    // cards, and whether the user may call room systems from the Home page.
    virtual int IsHostNameOptionAvailable() = 0;
    virtual int IsRoomSystemCallEnabled() = 0;
    // The connection to the host's servers, or null.
    virtual IHostConnection* GetConnectionObject() = 0;

    // The link crawler that reads link previews (operation 27), or null.
    virtual ns_im_crawler::ILinkCrawler* GetLinkCrawler() = 0;

    // The text of the add action on the chat list's header of the contacts
    // kept apart (buddy group 61); empty when the host offers none.
    virtual Cmm::CStringT<wchar_t> GetSeparateGroupAddText() = 0;

    // The address of the page that explains the information barriers (the
    // chat page's banner links to it); empty when the host has none.
    virtual Cmm::CStringT<wchar_t> GetInformationBarriersAddress() = 0;

    // Whether the host offers taking a contact's meeting calls without
    // asking (the info panel's auto-accept option).
    virtual int IsAutoAcceptOffered() = 0;

    // Non-zero when files are restricted: with the messenger's mode 2,
    // others' pictures and files are then shown as a line naming the sender.
    virtual int IsFileRestricted() = 0;

    // Whether the host lets the user save or send files of an extension
    // ("pdf", without the dot, any case); 0 when it refuses them.
    virtual int IsFileTypeAllowed(const Cmm::CStringT<wchar_t>& extension) = 0;

    // The text codec that decodes robot payloads and query values, or null.
    virtual HostTextCodec* GetTextCodec() = 0;
    // The app-template service (parsed template messages and the actions
    // taken on them), or null.
    virtual ns_qumo_messager::ICommonAppService* GetCommonAppService() = 0;

    // The contacts page's directory: whether the host runs directory mode A
    // (the company directory then shows only while it is enabled), and
    // whether the company directory is enabled.
    virtual int IsDirectoryModeA() = 0;
    virtual int IsCompanyDirectoryEnabled() = 0;
    // Whether the extended contact group (type 50) is in use.
    virtual int IsGroup50Enabled() = 0;
    // The host's capabilities, its contacts-integration directory and its
    // PBX directory, or null.
    virtual IHostCapabilities* GetHostCapabilities() = 0;
    virtual ns_3rd_contacts_integration::IContactsIntegrationDirectory* GetContactsIntegrationDirectory() = 0;
    virtual IHVPbxDirectory* GetPbxDirectory() = 0;
    // The account's contacts-integration source queries (`which` 1-3).
    virtual int QueryContactsIntegrationSource(int which) = 0;

    // Incoming meeting calls.
    // The running meeting's number, 0 when none.
    virtual int64_t GetCurrentMeetingNumber() = 0;
    // Accepts a ringing call (with a text for the caller and a flag) or
    // declines it (with a text); the host's answer.
    virtual int AcceptMeetingCall(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text, int flag) = 0;
    virtual int DeclineMeetingCall(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text) = 0;
    // Whether the running meeting must not be left for a call.
    virtual int IsMeetingLeaveBlocked() = 0;
    // The headset's call state as the module saw it (1 accept, 2 decline).
    virtual void SetDeviceCallState(int state) = 0;
    // What the call window did: 0 accept, 1 decline, 2 closed.
    virtual void ReportIncomingCallEvent(int event, const Cmm::CStringT<wchar_t>& text) = 0;

    // The avatar menu's account answers: the second account flag (a paid
    // account's variant), the login type (21-23 special sign-ins), the
    // account's login name and e-mail, the help policy's state (1 hides help
    // and the profile), the opt-out option's flags (bit 0 state, bit 1
    // offered) and setting it (0 on success), and whether opting out is
    // allowed now.
    virtual int HasSecondAccountFlag() { return 0; }
    virtual int GetLoginType() { return 0; }
    virtual Cmm::CStringT<wchar_t> GetAccountLoginName() { return Cmm::CStringT<wchar_t>(); }
    virtual Cmm::CStringT<wchar_t> GetAccountEmail() { return Cmm::CStringT<wchar_t>(); }
    virtual int GetHelpPolicyState() { return 0; }
    virtual int GetOptOutFlags() { return 0; }
    virtual int SetOptOutOption(int kind, int reserved, int state, int a, int b) {
        (void)kind, (void)reserved, (void)state, (void)a, (void)b;
        return -1;
    }
    virtual int IsOptOutAllowed() { return 0; }

    // Whether the host holds the update's download paused.
    virtual int IsUpdateDownloadPaused() { return 0; }

    // Updates the host requires: whether they are installed from the
    // download page (1) rather than by the client itself, and starting the
    // client's own forced update with the record the host gave.
    virtual int IsUpdateByDownloadPage() { return 0; }
    virtual int BeginForcedUpdate(const ForceUpdateInfo& info) {
        (void)info;
        return 0;
    }
    // Sends the user's problem report; `out` may receive the host's text.
    virtual int SubmitProblemReport(const ProblemReportInfo& report, Cmm::CStringT<wchar_t>& out) {
        (void)report, (void)out;
        return 0;
    }

    // The breakout room the meeting moves the user to, or null.
    virtual BreakoutInfo* GetBreakoutInfo() { return nullptr; }
    // The proxy sign-in answer: the proxy's host and port as asked, the user
    // name and password typed, and whether the user cancelled.
    virtual void SetProxyCredentials(const Cmm::CStringT<wchar_t>& host, int port, const Cmm::CStringT<wchar_t>& user,
                                     const Cmm::CStringT<wchar_t>& password, bool cancelled) {
        (void)host, (void)port, (void)user, (void)password, (void)cancelled;
    }
    // The signed-in account's settings object, or null.
    virtual IHostAccount* GetAccountObject() { return nullptr; }
    // The sticker service (the user's own emoji pictures), or null.
    virtual ns_qumo_messager::IHostStickerService* GetStickerService() { return nullptr; }
    // Whether the account may hold groups of up to 2,000 members (else 200).
    virtual int IsLargeGroupAllowed() { return 0; }
};

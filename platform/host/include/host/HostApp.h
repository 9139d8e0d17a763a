#pragma once
#include <functional>
#include <set>
#include <string>
#include <memory>

#include "atl/WtlMessageLoop.h"
#include "host/HostAppTemplates.h"
#include "host/HostCallLog.h"
#include "host/HostMeetingSettings.h"
#include "host/HostContacts.h"
#include "host/HostMessenger.h"
#include "host/HostSampleData.h"
#include "host/HostInvite.h"
#include "host/HostServiceObjects.h"
#include "host/HostWebService.h"
#include "host/HostLinkCrawler.h"
#include "host/HostStickers.h"
#include "host/IHVPTAppAPI.h"

// The host's answers that tests and the demo set by hand.
struct HostScript {
    int inMeeting = 0;
    int leaveAgrees = 1;
    int updateReady = 0;
    int exitCondition = 1;
    int dialogExitCondition = 0;
    int messengerEnabled = 1;
    int loginState = 0;
    int hasLoginPrompt = 0;
    int loginPromptKind = 0;
    int groupMeetingLimitState = 0;
    int allowsStartDuringActivity = 0;
    int directSharePermission = 0;
    int64_t sipCallState = 0;
    Cmm::CStringT<wchar_t> sipAccountText;  // empty: no SIP account
    int showConditionA = 0;
    int removeTrayIconA = 0;
    int removeTrayIconB = 0;
    int hideFirstRunWindow = 0;
    int featureRestricted = 0;
    int postClientDataResult = 1;
    int upgradeOffer = 1;
    int otherCalendarsHidden = 0;
    Cmm::CStringT<wchar_t> specialContactId;
    Cmm::CStringT<wchar_t> ssoDomain;
    int allowsStartMeeting = 1;
    int startAnswer = 0;         // of the start-with-topic and contact-meeting operations
    int startByNumberAnswer = 1;
    int openLinkAnswer = 1;
    int accountTextAnswer = 0;
    int needsAccountConfirmation = 0;
    int firstRunRequested = 0;
    int signedIn = 1;
    int accountOption = 0;
    int accountOptionEx = 0;
    int deviceListValue = 1;
    int signOutOthersAnswer = 1;
    int tipAllowed = 1;
    int taiwanChinese = 0;
    int syncCalendarAnswer = 1;
    int ready = 1;
    int pendingUpdateAnswer = 1;
    int pendingUpdateState = 0;
    int consentKind = 0;
    // Whether the room list can be read (GetRoomSystemList's answer).
    bool roomListAvailable = true;
    int callRoomAnswer = 0;
    // Host names on meeting cards offered as a user option; room calls
    // from the Home page.
    int hostNameOptionAvailable = 0;
    int roomCallEnabled = 0;
    // Run inside CallRoomSystem and SubmitCrashReportChoice, after the call
    // is recorded: what a host does while the module waits for its answer.
    std::function<void()> whileAnswering;
    // Chat services.
    int appValueA = 0;
    int canHostMeeting = 1;
    int meetingStatus = 0;
    // The running meeting's type, and the links the host takes as meeting
    // links (lower case; besides those, any link holding "/j/").
    int meetingType = 0;
    std::vector<std::wstring> acceptedLinks;
    int64_t meetingNumber = 0;
    INT_PTR joinMeetingAnswer = 0;
    INT_PTR shareToMeetingAnswer = 0;
    int startInstantAnswer = 0;
    // File types (".exe") the host does not let be shared, lower case.
    std::vector<std::wstring> refusedFileTypes = {L".exe"};
    // Whether contacts' meeting calls may be taken without asking.
    int autoAcceptOffered = 0;
    int fileRestricted = 0;
    // Main window.
    int compactLayoutRequired = 0;
    int hideOnClose = 1;
    // Incoming calls: the running meeting may not be left.
    int leaveBlocked = 0;
    // The avatar menu's account answers.
    int secondAccountFlag = 0;
    int loginType = 0;
    Cmm::CStringT<wchar_t> accountLoginName;
    int helpPolicyState = 0;
    int optOutFlags = 0;
    int optOutAnswer = 0;
    int optOutAllowed = 1;
    // The update's download, held paused (IsUpdateDownloadPaused).
    int updateDownloadPaused = 0;
    // Required updates come from the download page (1) or the client.
    int updateByDownloadPage = 0;
    // The account object: whether the host hands one out, and whether its
    // policy locks the join domains.
    int hasAccountObject = 1;
    int joinDomainsLocked = 0;
};

// The sign-in answers of the host, set by tests and the demo. Every
// operation is recorded in the call log (passwords only by length).
struct HostSignInScript {
    bool hasOptions = true;
    HostSignInOptions options;
    Cmm::CStringT<wchar_t> rememberedUser;
    Cmm::CStringT<char> rememberedPassword;  // UTF-8
    bool firstRunSuppressed = false;
    bool browserOptionAllowed = true;
    bool hasMeetingHelper = true;
    bool hasMeetingState = true;
    bool meetingStarting = false;
    bool meetingRunning = false;
    bool hasWebSignIn = true;
    bool browserStarts = true;
    Cmm::CStringT<wchar_t> facebookUrl = L"https://kovrano.test/signin/facebook";
    Cmm::CStringT<wchar_t> googleUrl = L"https://kovrano.test/signin/google";
    Cmm::CStringT<wchar_t> providerUrl = L"https://kovrano.test/signin/provider";
    Cmm::CStringT<wchar_t> updateVersion;
    bool updateForced = false;
    int emailAnswer = 0;
    int phoneAnswer = 0;
    int codeAnswer = 0;
    int startOfTypeAnswer = 0;
    int retryAnswer = 0;
    int ageAnswer = 0;
    int facebookAnswer = 0;
    int googleAnswer = 0;
    int completeAnswer = 0;
    // Single sign-on.
    std::vector<Cmm::CStringT<wchar_t>> ssoDomains = {L"kovrano.test", L"gov.kovrano.test"};
    Cmm::CStringT<wchar_t> storedSsoAddress;
    int storedSsoType = 0;
    Cmm::CStringT<wchar_t> storedSsoPrefix;
    Cmm::CStringT<wchar_t> storedSsoSuffix;
    int ssoFixed = 0;
    bool domainChoiceAllowed = true;
    int prepareSsoAnswer = 1;
    Cmm::CStringT<wchar_t> ssoLookupId = L"lookup-1";
    Cmm::CStringT<wchar_t> ssoClientId;
    // Run after a sign-in the host accepted to carry out (StartSignInOfType,
    // SignInWithEmail or PrepareSsoSignIn answering 0; single sign-on as
    // type 101), with the sign-in type: the host
    // program completes it later through the module's sinks.
    std::function<void(int type)> onSignInStarted;
    // Run when the module looks up single sign-on by e-mail, with the e-mail
    // and the lookup id handed back: the host program answers it later.
    std::function<void(const std::wstring& email, const std::wstring& lookupId)> onSsoLookup;
};

// Which tips the user has seen (recorded in the call log).
class HostTipState : public IHVTipState {
public:
    explicit HostTipState(HostCallLog* log) : m_log(log) {}
    int IsTipRecorded(int tip) override { return m_recorded.count(tip) ? 1 : 0; }
    void RecordTip(int tip) override {
        m_log->Record("TipState.RecordTip", std::to_wstring(tip));
        m_recorded.insert(tip);
    }

private:
    HostCallLog* m_log;
    std::set<int> m_recorded;
};

// The web domain of the sample data's host section.
class HostWebSettings : public IHVWebSettings {
public:
    explicit HostWebSettings(const HostSampleData* data) : m_data(data) {}
    Cmm::CStringT<wchar_t> GetWebDomain(int index) override {
        return index == 0 ? m_data->host.webDomain : Cmm::CStringT<wchar_t>();
    }

private:
    const HostSampleData* m_data;
};

// Service objects the host can be told not to have (their getters then
// answer null).
enum class HostService {
    Messenger, MeetingService, SearchService, SipCallService, FileObjectProvider, GroupMemberReader,
    RegionOptions, CurrentUserProfile, MyProfile, TextSettingTarget, TrayLinkSource, MessageLoop,
    FeatureOptions, ChatViewSettings, AppPropertyStore, MeetingInterface, WebSettings, TipState, ChatServices,
    DirectoryService, InvitationParser, CallHistory, FileTransferService, ServiceB, WebAddressProvider, MeetingHelper,
    WebService, PhoneNumberService, LinkCrawler, TextCodec, CommonAppService, Capabilities, ContactsIntegration,
    PbxDirectory, MeetingSettings, StickerService, Count
};

// The in-memory host application: answers every operation from the sample
// data and the script, records each call in the log, and keeps the sinks the
// module registers so events can be raised on them.
class HostApp : public IHVPTAppAPI, public IHVFeatureQuery, public IHostMeetingControl, public IHostMeetingPrefs,
                public IHostSignIn, public IHostRoomSystem, public IHostMainFrameOptions,
                public IHostInviteProvider, public IHostMeetingOptions {
public:
    // `log` and `loop` are not owned and must outlive this object.
    HostApp(HostCallLog* log, WTL::CMessageLoop* loop, const HostSampleData& data);
    ~HostApp() override;

    // ICmmMessageQueueClient
    int OnMessage(const char* name, UINT_PTR reserved1, const char* message, UINT_PTR reserved2) override;
    const char* GetName() override { return HV_CLIENT_PTAPP; }

    // IHVPTAppAPI
    void SetSink(IHVPTAppSink* sink) override;
    void SetUILanguage(const Cmm::CStringT<wchar_t>& localeName) override;
    IHVMeetingService* GetMeetingService() override;
    // The meeting side's account answers (HostAppMeetings.cpp): the meeting
    // settings over the profile and its "meetingOptions".
    IHVMeetingSettings* GetMeetingSettings() override;
    int IsPaidAccount() override;
    int IsHostInChinaAvailable() override;
    int IsGoogleCalendarDisabled() override;
    int GetRegionNamingFlag() override;
    int GetMeetingNumberFormat() override;
    int RequestScheduleForList(Cmm::CStringT<wchar_t>& out) override;
    WTL::CMessageLoop* GetMessageLoop() override;
    ns_qumo_messager::IQumoMessenger* GetMessenger() override;
    int IsInMeeting() override;
    int StartMeeting(const tagHVStartMeetingParams& params) override;
    int RequestLeaveMeeting(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& reason) override;
    Cmm::CStringT<wchar_t> GetUpdateText(int kind) override;
    int IsUpdateReady() override;
    int InstallAndRestart(int reason, const Cmm::CStringT<wchar_t>& text) override;
    int QueryExitCondition() override;
    int QueryDialogExitCondition() override;
    int IsMessengerEnabled() override;
    IHVFileObjectProvider* GetFileObjectProvider() override;
    int OpenWebPage(int kind, const Cmm::CStringT<wchar_t>& address) override;
    void TrackEvent(const Cmm::CStringT<wchar_t>& category, const Cmm::CStringT<wchar_t>& action,
                    const Cmm::CStringT<wchar_t>& extra) override;
    void PrepareSettings() override;
    int ShowSettingsWindow(HWND parent, int page, int option) override;
    Cmm::CStringT<wchar_t> GetProductText(uint32_t option) override;
    int PostClientData(int kind, const void* data, uint32_t length) override;
    IHVMyProfile* GetMyProfile() override;
    void SetLoginState(int state, int flag) override;
    int GetLoginState() override;
    IHVSipCallService* GetSipCallService() override;
    IHVGroupMemberReader* GetGroupMemberReader() override;
    IHVSearchService* GetSearchService() override;
    IHVRegionOptions* GetRegionOptions() override;
    int64_t GetSipCallState() override;
    Cmm::CStringT<wchar_t> GetSipAccountText() override;
    IHVWebService* GetWebService() override;
    ns_im_crawler::ILinkCrawler* GetLinkCrawler() override;
    IHVPhoneNumberService* GetPhoneNumberService() override;
    Cmm::CStringT<wchar_t> GetClientId() override;
    Cmm::CStringT<wchar_t> GetAvailableVersion() override;
    IHVUserProfile* GetCurrentUserProfile() override;
    Cmm::CStringT<wchar_t> GetLinkUrl() override;
    Cmm::CStringT<wchar_t> GetMyDisplayName() override;
    int HasLoginPrompt() override;
    int GetLoginPromptKind() override;
    int ConfirmRequest(int64_t request, int a, int b) override;
    int CancelRequest(int64_t request) override;
    IHVTextSettingTarget* GetTextSettingTarget() override;
    int ApplyHostTexts(const tagHVHostTexts& texts, int a, int b) override;
    int OnSecondNoticeChoice() override;
    int AcceptLoginDisclaimer() override;
    int BeforeDirectShare() override;
    int AllowsStartDuringActivity() override;
    int GetGroupMeetingLimitState() override;
    int GetScheduleForCount() override;
    bool GetScheduleForUser(int index, tagHVScheduleForUser& out) override;
    void ReportUiAction(int action, const Cmm::CStringT<wchar_t>& text) override;
    int ReturnToMeeting(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& text) override;
    IHVTrayLinkSource* GetTrayLinkSource() override;
    int HostShowConditionA() override;
    int ShouldRemoveTrayIconA() override;
    int ShouldRemoveTrayIconB() override;
    int ShouldHideFirstRunWindow() override;
    int GetDirectSharePermission() override;
    IHVChatViewSettings* GetChatViewSettings() override;
    IHVAppPropertyStore* GetAppPropertyStore() override;
    Cmm::CStringT<wchar_t> GetSpecialContactId() override;
    int QueryUpgradeOffer() override;
    int QueryOtherCalendarsHidden() override;
    Cmm::CStringT<wchar_t> GetSsoDomain() override;
    IHVDirectoryService* GetDirectoryService() override;
    IHVMeetingInterface* GetMeetingInterface() override;
    int AllowsStartMeeting() override;
    int StartMeetingByNumber(int64_t number) override;
    int StartMeetingWithTopic(const std::vector<Cmm::CStringT<wchar_t>>& participants,
                              const std::vector<Cmm::CStringT<wchar_t>>& options, const Cmm::CStringT<wchar_t>& topic,
                              int startType) override;
    int StartContactMeeting(const Cmm::CStringT<wchar_t>& contactId, int a, int b, int c) override;
    IHVWebSettings* GetWebSettings() override;
    int OpenMeetingLink(const Cmm::CStringT<wchar_t>& link, int flag) override;
    int SyncCalendarNow() override;
    Cmm::CStringT<wchar_t> GetAccountText(int variant) override;
    int RequestAccountText(int flag) override;
    int NeedsAccountConfirmation() override;
    int IsFirstRunRequested() override;
    int SignOut(int flag, int reason) override;
    int IsSignedIn() override;
    int QueryAccountOption(int arg) override;
    int QueryAccountOptionEx() override;
    int GetDeviceListValue() override;
    int SignOutOtherDevices() override;
    int IsTipAllowed() override;
    IHVTipState* GetTipState() override;
    int SendToAddin(int kind, const std::string& text, const std::string& second) override;
    int IsTaiwanChinese() override;
    int IsReady() override;
    IHVFilePathQuery* GetFilePathQuery() override;
    IHVChatContentService* GetChatContentService() override;
    IHVChatObject* GetChatObject() override;
    IHVAppTemplateService* GetAppTemplateService() override;
    IHVPresenceService* GetPresenceService() override;
    int QueryPendingUpdate(int& out, int a, int b) override;
    int IsFileTypeShareable(const Cmm::CStringT<wchar_t>& type) override;
    int GetHostConsentKind() override;
    void NotifyHostOfCallSipWindow(int shown) override;
    void NotifySystemSuspend() override;

    IHVInvitationParser* GetInvitationParser() override;
    IHVCallHistory* GetCallHistory() override;
    IHVFileTransferService* GetFileTransferService() override;
    IHVServiceValue* GetServiceB() override;
    int GetAppValueA() override;
    IHVWebAddressProvider* GetWebAddressProvider() override;
    IHostConsentHandler* GetConsentHandler() override;
    int CancelJoinOption() override;
    int SubmitFeedback(const Cmm::CStringT<wchar_t>& message, int kind,
                       const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& values) override;
    int HasMeetingAudio() override;
    IHVMeetingAudio* GetMeetingAudio() override;
    int IsHostNameOptionAvailable() override;
    int IsRoomSystemCallEnabled() override;
    IHostConnection* GetConnectionObject() override;

    Cmm::CStringT<wchar_t> GetGiftOfferUrl() override;
    int GetGiftOfferKind() override;
    Cmm::CStringT<wchar_t> GetSeparateGroupAddText() override;
    Cmm::CStringT<wchar_t> GetInformationBarriersAddress() override;
    int IsAutoAcceptOffered() override;
    int IsFileRestricted() override;
    int IsFileTypeAllowed(const Cmm::CStringT<wchar_t>& extension) override;
    // The host's text codec (HostRobot.cpp).
    HostTextCodec* GetTextCodec() override;
    ns_qumo_messager::ICommonAppService* GetCommonAppService() override;
    // The contacts page's directory (HostAppContacts.cpp): the sample's
    // "contactsPage" answers.
    int IsDirectoryModeA() override;
    int IsCompanyDirectoryEnabled() override;
    int IsGroup50Enabled() override;
    IHostCapabilities* GetHostCapabilities() override;
    ns_3rd_contacts_integration::IContactsIntegrationDirectory* GetContactsIntegrationDirectory() override;
    IHVPbxDirectory* GetPbxDirectory() override;
    int QueryContactsIntegrationSource(int which) override;
    // Incoming meeting calls: recorded; the number is the script's running
    // meeting, the leave-blocked test the script's `leaveBlocked`.
    int64_t GetCurrentMeetingNumber() override;
    int AcceptMeetingCall(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text, int flag) override;
    int DeclineMeetingCall(const IncomingCallRecord& call, const Cmm::CStringT<wchar_t>& text) override;
    int IsMeetingLeaveBlocked() override;
    void SetDeviceCallState(int state) override;
    void ReportIncomingCallEvent(int event, const Cmm::CStringT<wchar_t>& text) override;
    // The avatar menu's account answers (HostAppMenus.cpp).
    int HasSecondAccountFlag() override;
    int GetLoginType() override;
    Cmm::CStringT<wchar_t> GetAccountLoginName() override;
    Cmm::CStringT<wchar_t> GetAccountEmail() override;
    int GetHelpPolicyState() override;
    int GetOptOutFlags() override;
    int SetOptOutOption(int kind, int reserved, int state, int a, int b) override;
    int IsOptOutAllowed() override;
    int IsUpdateDownloadPaused() override;
    // Required updates and problem reports (recorded field by field).
    int IsUpdateByDownloadPage() override;
    int BeginForcedUpdate(const ForceUpdateInfo& info) override;
    int SubmitProblemReport(const ProblemReportInfo& report, Cmm::CStringT<wchar_t>& out) override;
    // The proxy sign-in answer (HostAppAccount.cpp): recorded with the
    // password masked; the password itself is kept in lastProxyPassword.
    void SetProxyCredentials(const Cmm::CStringT<wchar_t>& host, int port, const Cmm::CStringT<wchar_t>& user,
                             const Cmm::CStringT<wchar_t>& password, bool cancelled) override;
    IHostAccount* GetAccountObject() override;
    ns_qumo_messager::IHostStickerService* GetStickerService() override;
    // Large groups (2,000 members): scripted.
    int IsLargeGroupAllowed() override { return largeGroupAllowed; }
    int largeGroupAllowed = 0;
    Cmm::CStringT<wchar_t> lastProxyPassword;
    // The contacts-integration directory, capabilities and PBX directory.
    HostContactsServices& ContactsServices() { return *m_contactsServices; }
    int SubmitCrashReportChoice(const CrashReportChoice* choice, Cmm::CStringT<wchar_t>& out) override;

    // IHostMainFrameOptions: the script's answers.
    int IsCompactLayoutRequired() override { return m_script.compactLayoutRequired; }
    int IsHideOnCloseEnabled() override { return m_script.hideOnClose; }

    // IHostRoomSystem: the sample data's rooms; calls recorded.
    void SetRoomCallWindowOpen(int open) override;
    bool GetRoomSystemList(int kind, std::vector<RoomSystemRecord>& rooms) override;
    int CallRoomSystem(const RoomSystemRecord& room, int kind, int a, int b) override;

    // IHostSignIn (AcceptLoginDisclaimer is IHVPTAppAPI's too)
    int DeclineLoginDisclaimer() override;
    const HostSignInOptions* GetSignInOptions() override;
    void GetRememberedCredentials(Cmm::CStringT<char>& password, Cmm::CStringT<wchar_t>& userName) override;
    bool IsFirstRunWindowSuppressed() override;
    bool IsOpenInBrowserOptionAllowed() override;
    IHostMeetingState* GetMeetingStateObject() override;
    IHostWebSignIn* GetWebSignInHelper() override;
    void CancelSignIn() override;
    void ReportSignInAction(int action, const Cmm::CStringT<wchar_t>& text) override;
    void ReportEntryPoint(int entry, const Cmm::CStringT<wchar_t>& text) override;
    Cmm::CStringT<wchar_t> GetAvailableUpdateVersion() override;
    bool IsUpdateForced() override;
    int SignInWithEmail(const Cmm::CStringT<wchar_t>& userName, const Cmm::CStringT<char>& password,
                        int remember) override;
    int SignInWithPhone(const PhoneSignInRecord& record) override;
    int RequestVerificationCode(const Cmm::CStringT<wchar_t>& countryCode,
                                const Cmm::CStringT<wchar_t>& mobileNumber) override;
    int StartSignInOfType(int type) override;
    int RetryLastSignIn() override;
    int SubmitAgeConfirmation(int cancelled, int type, const Cmm::CStringT<wchar_t>& birthDate) override;
    int StartFacebookSignIn(int a, int b) override;
    int StartGoogleSignIn(int a, int b) override;
    int CompleteFacebookSignIn(const Cmm::CStringT<char>& token, const Cmm::CStringT<wchar_t>& text, int value,
                               int flag) override;
    int CompleteGoogleSignIn(const GoogleSignInRecord& record, int flag) override;
    int CompleteGoogleSignInRecord(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& detail,
                                   int flag) override;
    int CompleteProviderSignIn(const ProviderSignInRecord& record) override;
    void GetSsoDomainList(std::vector<Cmm::CStringT<wchar_t>>& domains) override;
    void GetStoredSsoDomain(Cmm::CStringT<wchar_t>& address, int& type, Cmm::CStringT<wchar_t>& prefix,
                            Cmm::CStringT<wchar_t>& suffix, int& fixed) override;
    void SetSsoDomain(const Cmm::CStringT<wchar_t>& address, int type) override;
    IHostSsoDomainTypeSink* GetSsoDomainTypeSink() override;
    bool IsDomainChoiceAllowed() override;
    int PrepareSsoSignIn() override;
    void LookUpSsoByEmail(const Cmm::CStringT<wchar_t>& email, Cmm::CStringT<wchar_t>& lookupId, int type) override;
    int CompleteSsoSignIn(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b,
                          const Cmm::CStringT<wchar_t>& c, const Cmm::CStringT<wchar_t>& d) override;
    Cmm::CStringT<wchar_t> GetSsoClientId() override;
    HostSignInScript& SignInScript() { return m_signIn; }
    // Sets the host's answers from the sample data's sign-in section (when
    // it has one): the sign-in type to resume, the remembered e-mail and
    // password, the first-run condition, the signed-in flag, chat and its
    // mode, the pending meeting-list request and unread system notices.
    void ApplySampleSignIn();
    // The password (UTF-8) of the last e-mail or phone sign-in, for tests.
    Cmm::CStringT<char> lastPassword;

    // IHostMeetingControl, IHostMeetingPrefs
    int CanHostMeeting() override;
    int GetMeetingStatus() override;
    int AcceptsLink(const Cmm::CStringT<wchar_t>& text, int flag) override;
    int GetMeetingType() override;
    int64_t GetMeetingNumber() override;
    INT_PTR JoinMeeting(const Cmm::CStringT<wchar_t>& text) override;
    INT_PTR ShareToMeeting(const Cmm::CStringT<wchar_t>& text, int option) override;
    int StartMeeting(int kind, const std::vector<Cmm::CStringT<wchar_t>>& members, const Cmm::CStringT<wchar_t>& a,
                     int b, int c, const Cmm::CStringT<wchar_t>& title, const Cmm::CStringT<wchar_t>& d) override;
    void SetPref(int key, const Cmm::CStringT<wchar_t>& value) override;
    IHostMeetingHelper* GetMeetingHelper() override;
    int JoinMeetingByNumber(int64_t number, const Cmm::CStringT<wchar_t>& link) override;
    int JoinMeetingByLink(const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& passcode) override;
    int OpenJoinMeeting() override;
    int IsMeetingActionBlocked(int64_t number) override;

    // IHostMeetingOptions: the share-sound option starts on and unlocked;
    // tests lock it with SetShareSoundLocked.
    int GetShareSoundOption(bool& locked) override;
    int SetShareSoundOption(int state) override;
    int SetUsePMIOption(int value) override;
    void SetShareSoundLocked(bool locked) { m_shareSoundLocked = locked; }

    // IHVFeatureQuery
    int IsFeatureRestricted(int feature) override;
    IHVFeatureOptions* GetFeatureOptions() override;

    // Control and inspection.
    HostScript& Script() { return m_script; }
    // The meeting's audio: joined or not, and the audio state it reports.
    struct MeetingAudio : IHVMeetingAudio {
        int GetAudioState() override { return audioState; }
        int joined = 0;
        int present = 1;  // 0: the host hands out no audio object
        int audioState = 0;
    } meetingAudio;
    // Whether the host hands out a consent handler (it does by default).
    void SetConsentHandlerAvailable(bool available) { m_consentAvailable = available; }
    void SetServiceAvailable(HostService service, bool available);
    IHVPTAppSink* Sink() const { return m_sink; }
    const Cmm::CStringT<wchar_t>& UILanguage() const { return m_uiLanguage; }
    HostMessenger& Messenger() { return m_messenger; }
    HostFileObjectProvider& FileObjects() { return m_files; }
    HostStickerService& Stickers() { return m_stickers; }
    HostRegionOptions& RegionOptions() { return m_region; }
    HostSipCallService& SipCalls() { return m_sip; }
    HostWebService& WebService() { return m_web; }
    HostLinkCrawler& Crawler() { return m_crawler; }
    HostSearchService& Search() { return m_search; }
    HostGroupMemberReader& GroupMembers() { return m_groupMembers; }
    HostFeatureOptions& FeatureOptions() { return m_featureOptions; }
    HostChatViewSettings& ChatView() { return m_chatView; }
    HostAppPropertyStore& Properties() { return m_properties; }
    HostChatServices& ChatServices() { return m_chatServices; }
    HostAppTemplates& AppTemplates() { return m_appTemplates; }
    HostInvitationParser& InvitationParser() { return m_invitationParser; }
    HostCallHistory& CallHistory() { return m_callHistory; }
    HostFileTransferService& FileTransfers() { return m_fileTransfer; }
    HostUserProfile& UserProfile() { return m_userProfile; }
    HostMeetingService& Meetings() { return m_meetings; }
    HostMeetingSettings& MeetingSettings() { return m_meetingSettings; }
    HostMeetingInterface& MeetingInterface() { return m_meetingInterface; }
    HostMeetingHelper& MeetingHelper() { return m_meetingHelper; }
    HostTipState& TipState() { return m_tipState; }
    // IHostInviteProvider: the invite dialog's services.
    IHostInvite* GetInviteServices() override { return &m_invite; }
    HostInviteServices& Invite() { return m_invite; }
    const HostSampleData& Data() const { return m_data; }
    // The sample data itself, for tests and benchmarks that grow it; the
    // services see changes at once.
    HostSampleData& MutableData() { return m_data; }
    // The data the host answers from, for tests that change it.
    HostSampleData& EditData() { return m_data; }
    // Messages the queue delivered to the host application: "name|body".
    const std::vector<std::string>& ReceivedMessages() const { return m_received; }
    void AddScheduleForUser(const tagHVScheduleForUser& user) { m_scheduleFor.push_back(user); }
    void ClearScheduleForUsers() { m_scheduleFor.clear(); }

    // Calls into the module's registered sinks now, recording "Event.<name>".
    // False (and nothing called) when the module has not registered that sink.
    bool RaiseAppEvent(const char* name, const std::function<void(IHVPTAppSink&)>& fn);
    bool RaiseMessengerEvent(const char* name, const std::function<void(ns_qumo_messager::IQumoMessengerUI&)>& fn);
    // The update's events, raised now as the host's commands: an update is
    // ready (flag as the host gives it), none was found, the download moved
    // on to `percent` or failed, and the download paused or going on again
    // (which IsUpdateDownloadPaused then reports). False without the sink.
    bool RaiseUpdateReady(int flag);
    bool RaiseNoUpdate();
    bool RaiseUpdateProgress(int percent);
    bool RaiseUpdateFailed();
    bool RaiseUpdatePaused(bool paused);
    // The meeting process reports a direct-share status: the meeting
    // interface answers it from now on and the module hears it
    // ("Event.AppStateCode").
    void RaiseDirectShareStatus(int status);
    // The breakout room: handed out while its `present` is set, recorded as
    // "GetBreakoutInfo".
    BreakoutInfo* GetBreakoutInfo() override;
    HostBreakoutInfo& Breakout() { return m_breakout; }

private:
    template <typename T>
    T* Available(HostService service, T* object) const {
        return m_available[static_cast<int>(service)] ? object : nullptr;
    }
    void Record(const char* name, const std::wstring& args = std::wstring()) { m_log->Record(name, args); }

    HostCallLog* m_log;
    // Records the consent answers as "OnConsentAgreed" / "OnConsentDeclined".
    class ConsentHandler : public IHostConsentHandler {
    public:
        explicit ConsentHandler(HostCallLog* log) : m_log(log) {}
        void OnConsentAgreed() override;
        void OnConsentDeclined() override;

    private:
        HostCallLog* m_log;
    };
    ConsentHandler m_consent{m_log};
    // The account object: its answers come from the script.
    class Account : public IHostAccount {
    public:
        Account(HostCallLog* log, HostScript* script) : m_log(log), m_script(script) {}
        int IsJoinDomainsLocked() override {
            m_log->Record("Account.IsJoinDomainsLocked", std::wstring());
            return m_script->joinDomainsLocked;
        }

    private:
        HostCallLog* m_log;
        HostScript* m_script;
    };
    Account m_account{m_log, &m_script};
    // Records "Connection.Resume".
    class Connection : public IHostConnection {
    public:
        explicit Connection(HostCallLog* log) : m_log(log) {}
        void Resume() override { m_log->Record("Connection.Resume", std::wstring()); }

    private:
        HostCallLog* m_log;
    };
    Connection m_connection{m_log};
    // The sign-in objects the host hands out: each records its calls.
    class SignInObjects : public IHostWebSignIn, public IHostMeetingState,
                          public IHostSsoDomainTypeSink {
    public:
        SignInObjects(HostCallLog* log, HostSignInScript* script) : m_log(log), m_script(script) {}
        ~SignInObjects() override { CloseBrowser(); }
        void AttachBrowser(HWND container) override;
        void LayoutBrowser(HWND container) override;
        HWND GetBrowserWindow() override { return m_browser; }
        void CloseBrowser() override;
        bool StartBrowser() override;
        void ShowBrowser(int show) override;
        bool GetFacebookSignInUrl(Cmm::CStringT<wchar_t>& address, int flag) override;
        bool GetGoogleSignInUrl(Cmm::CStringT<wchar_t>& address, int flag) override;
        bool GetThirdPartySignInUrl(int type, Cmm::CStringT<wchar_t>& address,
                                    const Cmm::CStringT<wchar_t>& applicationId) override;
        bool IsMeetingStarting() override { return m_script->meetingStarting; }
        bool IsMeetingRunning() override { return m_script->meetingRunning; }
        void SetSsoDomainType(int type) override;

    private:
        HostCallLog* m_log;
        HostSignInScript* m_script;
        HWND m_browser = nullptr;  // a plain child window standing in for the browser
    };
    HostSignInScript m_signIn;
    SignInObjects m_signInObjects{m_log, &m_signIn};
    bool m_consentAvailable = true;
    WTL::CMessageLoop* m_loop;
    HostSampleData m_data;
    HostScript m_script;
    bool m_available[static_cast<int>(HostService::Count)];
    std::unique_ptr<HostContactsServices> m_contactsServices{new HostContactsServices(m_log)};
    IHVPTAppSink* m_sink = nullptr;
    Cmm::CStringT<wchar_t> m_uiLanguage;
    std::vector<std::string> m_received;
    std::vector<tagHVScheduleForUser> m_scheduleFor;
    int m_shareSound = 1;
    bool m_shareSoundLocked = false;

    HostMessenger m_messenger;
    HostMeetingService m_meetings;
    HostSearchService m_search;
    HostDirectoryService m_directory;
    HostSipCallService m_sip;
    HostWebService m_web{m_log, this};
    HostPhoneNumberService m_phoneNumbers{m_log};
    HostFileObjectProvider m_files;
    HostStickerService m_stickers{m_log, &m_files};
    HostGroupMemberReader m_groupMembers;
    HostRegionOptions m_region;
    HostUserProfile m_userProfile;
    HostMyProfile m_myProfile;
    HostTextSettingTarget m_textTarget;
    HostTrayLink m_trayLink;
    HostFeatureOptions m_featureOptions;
    HostChatViewSettings m_chatView;
    HostAppPropertyStore m_properties;
    HostMeetingInterface m_meetingInterface;
    HostMeetingHelper m_meetingHelper{m_log, &m_data};
    HostMeetingSettings m_meetingSettings{&m_data};
    HostWebSettings m_webSettings;
    HostTipState m_tipState;
    HostChatServices m_chatServices;
    HostAppTemplates m_appTemplates{m_log, &m_data, &m_chatServices};
    HostInvitationParser m_invitationParser;
    HostCallHistory m_callHistory;
    HostFileTransferService m_fileTransfer;
    HostLinkCrawler m_crawler{m_log};
    HostInviteServices m_invite{m_log};
    // The statuses the meeting interface reports after a share request.
    HostEvents m_shareEvents{m_log};
    void AnswerDirectShareRequest(const MeetingActionRequest& request);
    HostBreakoutInfo m_breakout;
};

#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "host/MeetingRecords.h"
#include "meetings/schedule/CScheduleInterpreterItem.h"
#include "notify/CEditDomainsWnd.h"
#include "meetings/schedule/CSchedulerPwdTipHelper.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "meetings/schedule/CSelectCountries.h"
#include "meetings/schedule/TimeZoneTable.h"
#include "meetings/schedule/TrackingFieldRow.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CBuddyOrGroupSelectHandler;
class CBuddySelectBoxUI;
class CEditDomainsWnd;
class CPMIChangeReminder;
class CScheduleHelpTipWithArrow;
class CScheduleInterpreterItem;
class CSchedulerMeetingInfoWndEx;
class CSchedulerPwdTipHelper;
class CSchedulerWaitingWndEx;
class IHVMeetingItem;
class IHVMeetingService;
class IHVMeetingSettings;

// The controls of layout 215 the window works with, found by name once the
// layout is attached; each use checks its pointer (a layout may lack one).
struct SchedulerControls {
    // Frame.
    DuiLib::CContainerUI* panelMain = nullptr;
    DuiLib::CContainerUI* panelEditInfo = nullptr;
    DuiLib::CLabelUI* scheduleTopic = nullptr;
    DuiLib::CControlUI* epidemicTip = nullptr;
    DuiLib::CContainerUI* panelSaveCancel = nullptr;
    DuiLib::CButtonUI* btnSave = nullptr;
    DuiLib::CButtonUI* btnCancel = nullptr;
    DuiLib::CContainerUI* panelScheduleWithPmi = nullptr;
    // Change-reminder hosts.
    DuiLib::CContainerUI* reminderPasscode = nullptr;
    DuiLib::CContainerUI* reminderVideo = nullptr;
    DuiLib::CContainerUI* reminderAudio = nullptr;
    DuiLib::CContainerUI* reminderJoinBeforeHost = nullptr;
    DuiLib::CContainerUI* reminderMuteUponEntry = nullptr;
    DuiLib::CContainerUI* reminderSignedInUser = nullptr;
    DuiLib::CContainerUI* reminderAudioWatermark = nullptr;
    DuiLib::CContainerUI* reminderHostInChina = nullptr;
    DuiLib::CContainerUI* reminderAutoRecord = nullptr;
    DuiLib::CContainerUI* reminderAlternateHost = nullptr;
    DuiLib::CContainerUI* reminderWaitingRoom = nullptr;
    // Topic, date and time.
    DuiLib::CLabelUI* topicTitle = nullptr;
    DuiLib::CEditUI* editTopic = nullptr;
    DuiLib::CLabelUI* whenTitle = nullptr;  // "lb_vedio_topic"
    DuiLib::CContainerUI* panelScheduleDate = nullptr;
    DuiLib::CLabelUI* dateStartTitle = nullptr;
    DuiLib::CCalendarUI* calendar = nullptr;
    DuiLib::CControlUI* startTimeHost = nullptr;  // "win_startTime"
    DuiLib::CLabelUI* durationTitle = nullptr;
    DuiLib::CComboUI* comboHours = nullptr;
    DuiLib::CComboUI* comboMinutes = nullptr;
    DuiLib::CCheckBoxUI* chkRecurring = nullptr;
    DuiLib::CContainerUI* panelRecurringTip = nullptr;
    DuiLib::CLabelUI* recurringHint = nullptr;
    DuiLib::CComboUI* comboTimeZone = nullptr;
    DuiLib::CContainerUI* vlCalendar = nullptr;
    // Schedule for.
    DuiLib::CContainerUI* panelScheduleFor = nullptr;
    DuiLib::CCheckBoxUI* chkScheduleFor = nullptr;
    DuiLib::CLabelUI* scheduleForName = nullptr;
    DuiLib::CComboUI* comboScheduleFor = nullptr;
    DuiLib::CControlUI* scheduleForSpinner = nullptr;
    // Meeting ID.
    DuiLib::CContainerUI* panelMeetingId = nullptr;
    DuiLib::CLabelUI* meetingIdTitle = nullptr;
    DuiLib::COptionUI* optNewMeetingId = nullptr;
    DuiLib::COptionUI* optPersonalMeetingId = nullptr;
    DuiLib::CContainerUI* panelPmiWarning = nullptr;
    DuiLib::CControlUI* pmiWarningBlank = nullptr;
    DuiLib::CButtonUI* pmiWarningClose = nullptr;
    DuiLib::CLabelUI* pmiWarningText = nullptr;
    // Passcode.
    DuiLib::CLabelUI* passcodeTitle = nullptr;
    DuiLib::CCheckBoxUI* chkPassword = nullptr;
    DuiLib::CEditUI* editPwd = nullptr;
    DuiLib::CButtonUI* btnPasswordHelp = nullptr;
    DuiLib::CLabelUI* passcodeError = nullptr;
    // Video.
    DuiLib::CLabelUI* hostVideoTitle = nullptr;
    DuiLib::COptionUI* optHostVideoOn = nullptr;
    DuiLib::COptionUI* optHostVideoOff = nullptr;
    DuiLib::CLabelUI* attendeeVideoTitle = nullptr;
    DuiLib::COptionUI* optAttendeeVideoOn = nullptr;
    DuiLib::COptionUI* optAttendeeVideoOff = nullptr;
    // Audio.
    DuiLib::CContainerUI* vlAudioOption = nullptr;
    DuiLib::CLabelUI* audioTitle = nullptr;
    DuiLib::CTileLayoutUI* audioLayout = nullptr;
    DuiLib::CContainerUI* audioOneLineLayout = nullptr;
    DuiLib::COptionUI* optAudioTelephony = nullptr;
    DuiLib::COptionUI* optAudioTsp = nullptr;
    DuiLib::COptionUI* optAudioVoip = nullptr;
    DuiLib::COptionUI* optAudioBoth = nullptr;
    DuiLib::COptionUI* optAudio3rd = nullptr;
    DuiLib::CEditUI* edit3rdPartyAudio = nullptr;
    DuiLib::CComboUI* comboTspAccount = nullptr;
    DuiLib::CContainerUI* panelCountrySelector = nullptr;
    DuiLib::CLabelUI* countryDigest = nullptr;
    DuiLib::CControlUI* linkCountrySelect = nullptr;
    // Meeting options.
    DuiLib::CContainerUI* vlMeetingOption = nullptr;
    DuiLib::CLabelUI* meetingOptionTitle = nullptr;
    DuiLib::CContainerUI* panelJbh = nullptr;
    DuiLib::CCheckBoxUI* chkJoinBeforeHost = nullptr;
    DuiLib::CComboUI* comboJbhTime = nullptr;
    DuiLib::CLabelUI* jbhBeforeStart = nullptr;
    DuiLib::CContainerUI* panelPublicEvent = nullptr;
    DuiLib::CCheckBoxUI* chkAddToPublicEvent = nullptr;
    DuiLib::CLabelUI* publicEventLink = nullptr;
    DuiLib::CCheckBoxUI* chkWaitingRoom = nullptr;
    DuiLib::CCheckBoxUI* chkMuteUponEntry = nullptr;
    DuiLib::CCheckBoxUI* chkHostInChina = nullptr;
    DuiLib::CCheckBoxUI* chkAuthUserJoin = nullptr;
    DuiLib::CComboUI* comboAuthList = nullptr;
    DuiLib::CContainerUI* panelDomainEditor = nullptr;
    DuiLib::CLabelUI* domainDigest = nullptr;
    DuiLib::CControlUI* linkDomainEdit = nullptr;
    DuiLib::CContainerUI* panelAuthDeletedError = nullptr;
    DuiLib::CLabelUI* authDeletedErrorText = nullptr;
    DuiLib::CCheckBoxUI* chkAudioWatermark = nullptr;
    DuiLib::CContainerUI* panelAutoRecord = nullptr;
    DuiLib::CCheckBoxUI* chkAutoRecord = nullptr;
    DuiLib::COptionUI* optLocalRecord = nullptr;
    DuiLib::COptionUI* optCloudRecord = nullptr;
    // Data-centre regions.
    DuiLib::CContainerUI* panelDataCenterRegion = nullptr;
    DuiLib::CCheckBoxUI* chkAdditionalDcRegions = nullptr;
    DuiLib::CContainerUI* panelUncheckedDcList = nullptr;
    DuiLib::CContainerUI* panelDcListLeft = nullptr;
    DuiLib::CContainerUI* panelDcListRight = nullptr;
    DuiLib::CLabelUI* dcCheckNote = nullptr;
    // Alternative hosts and tracking fields.
    DuiLib::CContainerUI* panelAlternateHost = nullptr;
    DuiLib::CLabelUI* alternateHostTitle = nullptr;
    CBuddySelectBoxUI* alternateHostBox = nullptr;
    DuiLib::CContainerUI* panelTracking = nullptr;
    // More / less.
    DuiLib::CButtonUI* btnMore = nullptr;
    DuiLib::CButtonUI* btnLess = nullptr;
    // Calendar.
    DuiLib::CLabelUI* calendarTitle = nullptr;
    DuiLib::COptionUI* optOutlook = nullptr;
    DuiLib::COptionUI* optGoogle = nullptr;
    DuiLib::COptionUI* optOther = nullptr;
    // Paid-account warning.
    DuiLib::CContainerUI* panelWarning = nullptr;
    DuiLib::CLabelUI* warningText = nullptr;
    DuiLib::CCheckBoxUI* chkWarningNotShow = nullptr;
    // Interpretation.
    DuiLib::CContainerUI* verInterpretation = nullptr;
    DuiLib::CLabelUI* interpretationTitle = nullptr;
    DuiLib::CCheckBoxUI* chkInterpretation = nullptr;
    DuiLib::CListUI* listInterpretation = nullptr;
    DuiLib::CButtonUI* btnAddInterpreter = nullptr;
};

// One authentication option the form offers: an account profile, or the
// edited meeting's own when the account no longer has it.
struct SchedulerAuthOption {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int32_t kind = -1;  // 1 admits only `domains`
    Cmm::CStringT<wchar_t> domains;
};

// The schedule-meeting window (class "QPWndSchedulerClass", layout 215):
// one per module, owned by the window container, hidden between uses and
// shown again after a full ResetForm. The meeting number decides the mode:
// 0 schedules a new meeting, any other edits that meeting. UI thread only.
//
// The window's code is split by concern: this file's .cpp (the window, its
// messages, events and notifications), Layout (controls, time picker,
// combos, sizing, checks, accessible names), Persistence (remembered
// choices), Form (reset, edit load, filling), Requests (schedule and edit
// requests and their answers), Rules and Advanced (rules between options).
//
// The satellites call back through the operations marked "sink"; their
// interfaces belong to the satellites.
class CSchedulerWndEx : public CQUIWindowBaseImpl,
                        public INotifcationHandler,
                        public ICountrySelectionDoneSink,
                        public DuiLib::CCalendarUIObserver,
                        public ISchdeuleWaitingSink,
                        public ISchedulePwdValidateSink,
                        public IInterpretSink,
                        public IDomainsEditDoneSink {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    // Control identifiers of the native children and of the commands the
    // window reacts to.
    static constexpr int kTimePickerId = 50002;
    static constexpr int kDatePickerId = 50000;
    static constexpr int kDurationHoursId = 50000;
    static constexpr int kDurationMinutesId = 50001;
    static constexpr int kScheduleForId = 50003;
    static constexpr int kTopicEditId = 463;
    // Height limit of the fitted window (logical pixels).
    static constexpr int kMaxWindowHeight = 814;

    CSchedulerWndEx();
    ~CSchedulerWndEx() override;
    UINT GetSkinResId() override { return 215; }

    // --- Opening (called by the window container) ---
    // A new-meeting form: time zone, next full hour, account defaults and
    // remembered choices; the window is left in new-meeting mode.
    virtual void ResetForm();
    // The container's edit step: `meetingNumber` is the meeting to edit
    // (the second value is not used by this window).
    virtual void LoadMeeting(int64_t meetingNumber, int64_t /*unused*/) { LoadMeetingForEdit(meetingNumber); }
    // The edit form of meeting `number`, after ResetForm; edit mode even when
    // the host no longer knows the meeting.
    void LoadMeetingForEdit(int64_t number);
    // Shows the window (or its visible waiting / meeting-info window) and
    // gives the topic the focus.
    virtual void ShowAndActivate();
    // Dependent visibility, the audio block and the window height.
    virtual void UpdateDependentOptions();
    // Shows or hides the waiting window (created on first use); `edit`
    // picks the edit text.
    void ShowWaitingWindow(bool show, bool edit);

    // --- Form filling ---
    void ApplyAccountDefaults(bool keepMeetingIdChoice);
    void ApplyStoredChoices();
    // Copies the options of `item` into the form; nothing without both.
    void FillFromMeetingItem(IHVMeetingItem* item, IHVMeetingSettings* settings);

    // --- Layout and checks ---
    void UpdateOptionBlock();
    // Enables "btn_save" exactly when the form can be sent.
    void ValidateForm();
    bool ValidatePasscode();
    bool ValidateInterpreters();
    bool CheckDataCenterSelection();
    // The start as seconds since 1970 (UTC) in the selected zone.
    int64_t GetStartTimeUtc();
    // Hours x 60 + minutes; -1 without the date or duration controls.
    int GetDurationMinutes();
    // Selects the combos for `minutes` (edit mode rule: at most 24 hours,
    // minutes rounded down to a quarter, never 0:00).
    void SetDurationMinutes(int minutes);
    // Index of `key` in the zone list (the fallback rule when absent).
    int FindTimeZoneIndex(const WideText& key, bool sameOffset);
    // Fits the window to `contentHeight` (logical) within the work area
    // and kMaxWindowHeight.
    void FitWindowHeight(int contentHeight);
    // The first and last day the start date may take (today in the zone,
    // 1 January a hundred years on).
    SYSTEMTIME GetRangeFirst() const { return rangeFirst_; }
    SYSTEMTIME GetRangeLast() const { return rangeLast_; }
    // Minutes east of UTC the computer uses now (daylight time included),
    // as the last FindTimeZoneIndex saw it.
    int64_t GetComputerUtcOffset() const { return computerUtcOffset_; }
    const std::vector<TimeZoneEntry>& GetTimeZones() const { return timeZones_; }
    int GetSelectedTimeZoneIndex() const { return timeZoneIndex_; }
    // The selected zone's key; empty without zones.
    WideText GetSelectedTimeZoneKey() const;
    // The name "query_acc_name" answers for the calendar (date and time)
    // and the duration title; empty for other controls.
    WideText AccessibleNameFor(DuiLib::CControlUI* control);
    HWND GetTimePicker() const { return timePicker_; }
    int64_t GetMeetingNumber() const { return meetingNumber_; }
    const SchedulerControls& Controls() const { return c_; }

    // --- Remembered choices ---
    // Writes the choices "btn_save" remembers once the checks passed (waiting
    // room, join-before-host time, default zone, the warning's "don't show").
    void StoreChoicesOnSave();
    // Writes "schedule.signedinuser.checked" and the chosen authentication
    // id (with every schedule or edit request).
    void StoreSignedInUserChoice();
    // The join-before-host combo index the stored time selects.
    static int StoredJoinBeforeHostIndex();
    // Appends the alternative hosts not yet remembered to the cache.
    void SaveAlternativeHostsCache();
    // "schedule.jbh.time" as a combo index (absent or negative: 5 minutes).
    static int JoinBeforeHostIndexForMinutes(int minutes);
    // True when `entry` is one of the ";"-separated entries of `cache`,
    // compared whole and without case.
    static bool AlternativeHostCacheHas(const WideText& cache, const WideText& entry);

    // --- Requests and answers (the requests' file) ---
    void OnScheduleClicked();
    void OnScheduleResult(UINT_PTR result, INT_PTR record);
    void OnEditResult(UINT_PTR result, INT_PTR record);
    void OnScheduleForUserInfo(UINT_PTR errorFlag, INT_PTR record);
    void ExportIcsToOutlook(UINT_PTR success);
    // Takes a fresh copy of the personal meeting item (the previous one is
    // released).
    void RefreshPersonalMeetingItem();
    void RequestScheduleForList();
    void RequestScheduleForUsers();
    // The requests' steps (the requests' file). A new meeting, or the
    // changes of the edited one; each shows the waiting window first.
    void SendScheduleRequest();
    void SendEditRequest();
    // The service refused request `code` (88 or 89): unless it was answered
    // inside the call, the waiting window shows the failure.
    void OnRequestNotSent(int code);
    // Copies the form into `item` (the edit request's differences when
    // `edit`); the chosen schedule-for user's id comes back in
    // `scheduleForId`.
    void FillRequestItem(IHVMeetingItem* item, bool edit, WideText& scheduleForId);
    void WriteAuthentication(IHVMeetingItem* item);
    void WriteRecording(IHVMeetingItem* item);
    // The answer of a schedule (88) or edit (89) request.
    void OnRequestResult(bool edit, UINT_PTR result, INT_PTR record);
    // The waiting window's text for a failed answer.
    WideText ResultMessage(int code, const struct MeetingRequestResult* result) const;
    // The chosen schedule-for user's name (empty unless one is chosen).
    WideText GetScheduleForUserName() const;
    // The scheduled meeting goes to the chosen calendar.
    void HandOffToCalendar(IHVMeetingItem* item);
    void ShowMeetingInfoWindow(IHVMeetingItem* item);

    // --- Option rules (the rules' file) ---
    // Reacts to "selectchanged" of `control` (not while initialising).
    void OnOptionSelectChanged(DuiLib::CControlUI* control);
    void OnDurationChanged();
    void ApplyRecurrenceDisplay();
    void RefreshAudioChoices();
    void UpdatePersonalIdWarning();
    void ClosePmiWarningForGood();
    // Shows the change reminder in `host`; removes the one shown before.
    void ShowChangeReminder(DuiLib::CContainerUI* host);
    void RemoveChangeReminder();
    void OnChangeReminderUndo();
    void OpenCountryPicker();
    void RefreshDialInCountries();
    void UpdateCountrySelector(bool show);
    // The personal ID text and default topic for user `hostId` (empty: the
    // signed-in user).
    void UpdatePersonalIdText(const WideText& hostId);
    void SetDefaultTopic();
    void ApplyMeetingIdChoice(bool personal);
    // The passcode state for `item` (null: a new meeting).
    // `keepCheck`: the box keeps its check where the rule would set it
    // anyway (a re-run after a join-before-host change).
    void UpdatePasscodeState(IHVMeetingItem* item, bool keepCheck = false);
    void ApplyPersonalMeetingValues();
    void ApplyProviderLabels();
    void UpdateDurationWarning();
    void OnPasscodeTextChanged();
    void OnPasscodeBoxChanged();
    // The passcode box rule: the edit follows the box; `byUser` raises the
    // passcode reminder.
    void ApplyPasscodeBox(bool byUser);
    void OnAudioChosen(DuiLib::COptionUI* chosen);
    // The paid-account duration warning is due (unpaid, not suppressed,
    // over 40 minutes).
    bool IsPaidWarningDue();
    void ShowPaidWarning(bool show);
    // The text of "country_digest" for `codes` (empty: none).
    WideText CountryDigestText(const std::vector<WideText>& codes);
    // The user chosen in "combo_schedulefor" while "chk_schedulefor" is
    // checked; empty otherwise.
    WideText ChosenScheduleForUserId() const;
    // The user id of row `index` of "combo_schedulefor"; empty without.
    WideText ScheduleForUserIdAt(int index) const;
    static bool FindScheduleForUser(const WideText& userId, struct tagHVScheduleForUser& out);
    void SetAccSuffixOfPersonalOption(bool personal);
    void FitMeetingIdPanel();
    void ApplyInterpretationVisibility();

    // --- Advanced option rules (the advanced file) ---
    // "selectchanged" of the advanced options, schedule for, recording,
    // interpretation, the calendar options and the region boxes.
    void OnAdvancedSelectChanged(DuiLib::CControlUI* control);
    void FreeScheduleForRecords();
    void ShowAdvancedOptions(bool show);
    void AddInterpreterRow(bool focus);
    void ResetInterpretation();
    void OnAuthOptionChanged();
    // "chk_joinbeforehost"'s text: the lead-in to the minutes combo when
    // that is shown, else the plain text.
    void SetJoinBeforeHostText(bool withTime);
    void LoadAuthentication();
    void RefreshAuthViews();
    void OnScheduleForChanged();
    void RefreshScheduleForState();
    // "schedulefor_gif_waiting": shown and playing while a schedule-for
    // user's meeting is being fetched, stopped and hidden otherwise.
    void ShowScheduleForSpinner(bool fetching);
    void FillScheduleForList();
    void ReMarkEditedRegions();
    void BuildRegionList();
    void FillJoinBeforeHostTimeCombo();
    void ApplyCalendarChoice();
    void ApplyRecordingDefaults();
    void ApplyAlternativeHostVisibility();
    void ApplyPublicEventDefaults();
    void OnAlternativeHostTextChanged();
    // A click on "selectedbox_alternatehost": its reminder, and the box
    // scrolled into view.
    void OnAlternativeHostBoxClicked();
    void ScrollToAlternativeHosts();
    void OnTrackingFieldTextChanged(DuiLib::CControlUI* edit);
    void OpenEditDomains();
    // WM_CLOSE (destroy false): closes a visible edit-domains window;
    // WM_DESTROY (true): destroys and deletes it.
    void CloseEditDomainsWindow(bool destroy);
    bool IsAudioWatermarkVisible();
    // The alternative hosts' e-mail addresses the form holds.
    void CollectAlternativeHosts(std::vector<WideText>& out);

    // --- Advanced option rules: their own steps (the advanced files) ---
    // True in new mode when the account may schedule for others, in edit
    // mode when the edited meeting's host is another user.
    bool CanScheduleForOthers();
    void ApplyScheduleForVisibility(bool advancedShown);
    void OnJoinBeforeHostChanged();
    void OnHostInChinaChanged();
    void ApplyRecordingVisibility();
    void OnAuthBoxChanged();
    // The authentication option chosen in "combo_authlist", or null.
    const SchedulerAuthOption* SelectedAuthOption() const;
    void RefreshDomainViews();
    // "domain_digest" and "link_domain_edit" for a ","-separated list.
    void ShowDomainDigest(const WideText& domains);
    void OnScheduleForBoxChanged();
    void AfterScheduleForChange(bool boxChanged);
    void OnInterpretationBoxChanged();
    // Empties the interpreter list; shows it (with one empty row when
    // `addRow`) while "chk_interpretation" is checked.
    void RefreshInterpreterList(bool addRow);
    void OnAdditionalRegionsChanged();
    // The interpretation of `item` from the rows, while the block shows.
    void WriteInterpreters(IHVMeetingItem* item);
    // Turns the typed alternative hosts into entries (paid accounts only);
    // the last one only with `atEnd` or a trailing ";".
    void ConvertTypedAlternativeHosts(bool atEnd);

    // --- Sinks ---
    // Waiting window closed by the user: hides it.
    void OnWaitingWindowClosed(int cancelled) override;
    // Passcode tip: the validity display changed.
    void OnPasscodeErrorChanged() override { UpdateDependentOptions(); }
    // Interpreter rows.
    void OnInterpreterRemove(CScheduleInterpreterItem* row) override;
    void OnInterpreterChanged(CScheduleInterpreterItem* row, int what) override;
    // Edit-domains window: the edited domain list.
    void OnDomainsEdited(const WideText& domains) override;
    void OnCountrySelectionDone(const std::vector<WideText>& codes, bool tollFree) override;
    void OnCalendarDropDown(DuiLib::CCalendarUI* calendar) override;
    void OnCalendarDropDownClosed(DuiLib::CCalendarUI* calendar) override;

    // --- Notifications ---
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Module-wide state of the window. Initialising: InitWindow, ResetForm
    // and LoadMeetingForEdit run ("selectchanged" is ignored). The counter:
    // above 0 while the program changes controls (no change reminders).
    // The schedule-for list flag: the host reported a schedule-for user
    // with meetings; code 17 clears it.
    static bool& Initialising();
    static int& ProgrammaticChanges();
    static bool& SchedulingFlag();

    // Raises the programmatic-change counter for its lifetime.
    class ProgrammaticChange {
    public:
        ProgrammaticChange() { ++ProgrammaticChanges(); }
        ~ProgrammaticChange() { --ProgrammaticChanges(); }
        ProgrammaticChange(const ProgrammaticChange&) = delete;
        ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;
    };

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPWndSchedulerClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    // The alternative-host box of the layout.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override {}
    void OnDialogCancel() override;

    void OnDestroyMessage();
    void OnCloseMessage();
    void OnNotifyMessage(WPARAM wParam, LPARAM lParam);
    void OnCommandMessage(WPARAM wParam, LPARAM lParam);
    void OnClick(DuiLib::TNotifyUI& msg);
    void OnDropDownClosed(DuiLib::TNotifyUI& msg);
    void OnTextChanged(DuiLib::TNotifyUI& msg);
    void OnQueryAccName(DuiLib::TNotifyUI& msg);
    void ShowPasscodeHelp();
    void UpdatePasscodeHelpButton();

    // The satellites' part of WM_DESTROY, WM_CLOSE and code 17, and their
    // visibility.
    void SatellitesOnDestroy();
    void SatellitesOnClose();
    bool IsSatelliteVisible(bool meetingInfo) const;
    void PostCloseToSatellites();
    void BringToFront(HWND window);
    // The visible meeting-info window, else the visible waiting window.
    void BringSatelliteToFront();
    void AttachPasscodeTip();
    // Whether `sender` lies inside the change reminder shown now.
    bool IsChangeReminderLink(DuiLib::CControlUI* sender) const;
    // Whether the change reminder shown now lies inside `container`.
    bool IsChangeReminderIn(DuiLib::CControlUI* container) const;

    // Layout helpers.
    void BindControls();
    void ApplyControlTexts();
    bool OnTimeHostSize(void*);
    void PlaceTimePicker();
    // The date and clock time the calendar and picker show.
    SYSTEMTIME GetShownStart() const;
    void CreateTimePicker();
    void BuildTimePickerFont();
    void ApplyTimePickerFormat();
    void FillDurationCombos();
    void LoadTimeZoneList();
    void FillTimeZoneCombo();
    void UpdateTimeZoneComboWidth();
    void SelectTimeZone(int index);
    void OnTimeZoneChanged();
    void ApplyInitialTimeZone();
    void SetDefaultStart();
    // Shows `local` (the selected zone's time) in the calendar and picker.
    void SetStartLocal(const SYSTEMTIME& local);
    void UpdateCalendarRange();
    void ApplyDurationRule();
    void SizeAudioBlock();
    // Moves the audio options onto one line or into the two-column tile.
    void PlaceAudioChoices(bool oneLine);
    void UpdateInterpreterBlock();
    void SetAccessibleNames();
    void UpdateJoinBeforeHostAccessibility();
    void SetWarningText();
    void ClearDataCenterRegions();
    void ReleaseAuthOptions();
    void FreeTrackingRows();
    void RebuildTrackingRows(const std::vector<TrackingFieldRecord>& records);
    // Form-filling steps.
    void ApplyVideoDefault(DuiLib::COptionUI* on, DuiLib::COptionUI* off, bool locked, bool defaultOff, bool defaultOn,
                           const WideText& stored);
    void ShowItemStart(IHVMeetingItem* item);
    void SelectScheduleForUser(const WideText& userId);
    void FillAuthFromItem(IHVMeetingItem* item, IHVMeetingSettings* settings);
    void FillAudioFromItem(IHVMeetingItem* item, IHVMeetingSettings* settings);
    void FillCountriesFromItem(IHVMeetingItem* item, IHVMeetingSettings* settings);
    void FillInterpretersFromItem(IHVMeetingItem* item);
    // The remembered choices written by the change handlers.
    void StoreOptionChoice(DuiLib::CControlUI* control);

    // Host objects (null when missing).
    static IHVMeetingService* MeetingService();
    static IHVMeetingSettings* Settings();

    SchedulerControls c_;

    // The meeting being edited; 0 schedules a new one.
    int64_t meetingNumber_ = 0;

    // Satellites, created on first use and owned by the window (the raw
    // ones are deleted by the satellites' teardown, SatellitesOnDestroy).
    CSchedulerWaitingWndEx* waitingWnd_ = nullptr;
    CSchedulerMeetingInfoWndEx* meetingInfoWnd_ = nullptr;
    std::unique_ptr<CSelectCountries> countryPicker_;
    CEditDomainsWnd* editDomainsWnd_ = nullptr;
    CScheduleHelpTipWithArrow* helpTip_ = nullptr;
    CPMIChangeReminder* changeReminder_ = nullptr;  // at most one
    CSchedulerPwdTipHelper* pwdTip_ = nullptr;
    std::unique_ptr<CBuddyOrGroupSelectHandler> altHostHandler_;

    // The time picker and its font.
    HWND timePicker_ = nullptr;
    HFONT timePickerFont_ = nullptr;

    // Time zones.
    std::vector<TimeZoneEntry> timeZones_;
    int timeZoneIndex_ = 0;
    int64_t computerUtcOffset_ = 0;
    SYSTEMTIME rangeFirst_ = {};
    SYSTEMTIME rangeLast_ = {};

    // Option records.
    std::vector<TrackingFieldRow*> trackingRows_;
    // The plain control after the last tracking row (owned by
    // "panel_tracking"; null without rows).
    DuiLib::CControlUI* trackingSpacer_ = nullptr;
    static constexpr int kTrackingSpacerHeight = 4;
    std::list<WideText> alternativeHosts_;
    DialInCountrySelection dialIn_;
    std::vector<DataCenterRegion> regions_;
    std::vector<DuiLib::CCheckBoxUI*> regionChecks_;
    std::vector<SchedulerAuthOption> authOptions_;
    int authIndex_ = -1;
    int authOptionCount_ = 0;
    WideText editedAuthId_;
    int scheduleForIndex_ = -1;
    std::vector<CScheduleInterpreterItem*> interpreterRows_;

    // The request sent and not answered yet: 0 none, else the answer's
    // code (88 or 89). Answers nobody waits for change nothing.
    int pendingRequest_ = 0;
    // The schedule-for user's personal meeting number asked for because the
    // service lacked it (0: none); its answer fills the form while that
    // user's personal meeting is still what the form shows.
    int64_t scheduleForFetch_ = 0;
    // This window's Outlook worker runs: its outcome (34) closes the form;
    // another caller's outcome is not this window's.
    bool awaitingWorker_ = false;

    // The personal meeting item's copy (the service's clone; released when
    // replaced and with the window).
    IHVMeetingItem* personalItem_ = nullptr;
    WideText defaultPasscode_;
    bool noPaidWarning_ = false;
    int audioChoiceCount_ = 0;
    int lastAltHostHeight_ = 0;
    int lastInterpreterHeight_ = 0;
};

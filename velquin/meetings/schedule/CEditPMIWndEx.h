#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/MeetingRecords.h"
#include "meetings/schedule/CScheduleHelpTipWithArrow.h"
#include "meetings/schedule/CSchedulerPwdTipHelper.h"
#include "meetings/schedule/CSelectCountries.h"
#include "meetings/schedule/TrackingFieldRow.h"
#include "notification/INotifcationHandler.h"
#include "notify/CEditDomainsWnd.h"
#include "window/CQUIWindowBaseImpl.h"

class CBuddySelectBoxUI;
class CBuddyOrGroupSelectHandler;
class IHVMeetingItem;
class IHVMeetingService;
class IHVMeetingSettings;

// The personal-meeting-ID window (class "QPConfChatWndClass", layout 203):
// the user's personal meeting number and the options every meeting on it
// uses. It reads the meeting from the host's meeting service and sends back
// a number change (answer 93) and an options edit (answer 94); errors show
// in one line at the top for five seconds.
//
// The window container keeps one object from first use to module end.
// Closing hides the window at once and destroys its native window a second
// later; the next opening makes a new native window on the same object, and
// InitWindow resets the form before LoadMeeting fills it.
class CEditPMIWndEx : public CQUIWindowBaseImpl,
                      public INotifcationHandler,
                      public ICountrySelectionDoneSink,
                      public IDomainsEditDoneSink,
                      public ISchedulePwdValidateSink {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT_PTR kErrorTimer = 2121;
    static constexpr UINT_PTR kCloseTimer = 2122;
    static constexpr UINT kErrorMs = 5000;
    static constexpr UINT kCloseMs = 1000;

    CEditPMIWndEx();
    ~CEditPMIWndEx() override;
    UINT GetSkinResId() override { return 203; }

    // The meeting the window edits (0: none). The container stores it before
    // LoadMeeting; the second value is not used.
    virtual void SetValues(int64_t number, int64_t /*unused*/) { meetingNumber_ = number; }
    int64_t GetMeetingNumber() const { return meetingNumber_; }
    // Fills the form from the meeting's item and the account's settings;
    // nothing without the window, the number, the service, the item or the
    // settings.
    virtual void LoadMeeting();
    virtual void Refresh() { LoadMeeting(); }

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // ICountrySelectionDoneSink, IDomainsEditDoneSink, ISchedulePwdValidateSink.
    void OnCountrySelectionDone(const std::vector<WideText>& codes, bool tollFree) override;
    void OnDomainsEdited(const WideText& domains) override;
    void OnPasscodeErrorChanged() override { Relayout(); }

    // The option rules (each a no-op without the controls it needs).
    void ApplyDefaults();
    void BuildAuthProfiles();
    void ShowDomainDigest(const WideText& domains);
    void ApplyPasscodeRules(bool fromItem);
    bool ValidatePasscode();
    void UpdatePasswordHelp();
    void SetupAutoRecord();
    void SetupTspAccounts();
    void BuildAudioOptions();
    void SizeAudioArea();
    void ShowCountryDigest(bool show);
    void ShowMoreOptions(bool expanded);
    void OnAuthChanged();
    void Relayout();
    void UpdateSaveButton();

    // Saving: a changed number first (its answer saves the options), else
    // the options.
    void Save();
    bool IsNumberChanged();
    void ChangeNumber();
    void SaveOptions();
    // Typed addresses become tokens of the alternative-host box; the last
    // part only with a trailing ";" or when `final`.
    void ConvertTypedAltHosts(bool final);

    // The shown error: the answer error wins over the request error.
    const WideText& RequestError() const { return requestError_; }
    const WideText& AnswerError() const { return answerError_; }
    bool IsNumberChangePending() const { return numberChangePending_; }
    bool IsOptionsSavePending() const { return optionsSavePending_; }
    bool IsExpanded() const { return expanded_; }
    int AudioOptionCount() const { return audioOptionCount_; }
    const DialInCountrySelection& CountrySelection() const { return countrySelection_; }
    const std::vector<AuthProfile>& AuthProfiles() const { return authProfiles_; }
    const std::map<std::wstring, std::wstring>& CountryNames() const { return nameByCode_; }
    CSelectCountries* CountryPicker() const { return countryPicker_.get(); }
    CEditDomainsWnd* DomainsEditor() const { return domainsEditor_.get(); }
    CScheduleHelpTipWithArrow& HelpTip() { return helpTip_; }
    const std::vector<std::unique_ptr<TrackingFieldRow>>& TrackingRows() const { return trackingRows_; }

    // The controls of the option rows the window adds below its fixed ones
    // (hook 9 point 92 counts the visible ones): the tracking rows.
    std::vector<DuiLib::CControlUI*> extraOptionRows;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPConfChatWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override {}
    void OnDialogCancel() override;

    virtual void OnDestroyMessage(bool& handled);
    // A selection in control 463.
    virtual void OnSelectionChange(WPARAM /*wParam*/, LPARAM /*lParam*/) { UpdateSaveButton(); }
    // The window's timers: 2121 hides the error line, 2122 ends a close.
    virtual void OnTimerMessage(UINT_PTR id);
    // A click the window base posted (the clicked control).
    virtual void OnControlClick(WPARAM control);
    // The answers and the account refresh (30, 93, 94).
    virtual void OnCode(NotifyCode code, UINT_PTR data, INT_PTR value);

private:
    // Set-up (CEditPMIWndExForm.cpp).
    void FindControls();
    void LoadCountryNames();
    void RefreshAccountState();
    void ResetForm();
    void SetupAlternativeHostArea();
    void SetAccessibilityNames();
    void AttachPasscodeTip();
    void LoadAuthentication(IHVMeetingItem* item, IHVMeetingSettings* settings);
    void LoadAudio(IHVMeetingItem* item, IHVMeetingSettings* settings);
    void BuildTrackingRows(const std::vector<TrackingFieldRecord>& fields);
    void ClearTrackingRows();
    bool IsAltHostFeatureOn();

    // Answers and errors (CEditPMIWndEx.cpp).
    void OnNumberChanged(INT_PTR code, const MeetingRequestResult* result);
    void OnOptionsSaved(INT_PTR code, const MeetingRequestResult* result);
    // A request sent sets its pending flag and shows the waiting view; a
    // refused one shows string 5177.
    void OnRequestSent(bool sent, bool& pending);
    void ShowWaiting(bool show);
    void ShowError();
    void OnUpgrade();
    void OnDestroy();
    void WriteItem(IHVMeetingItem* item, IHVMeetingSettings* settings);

    // Rules helpers (CEditPMIWndExRules.cpp).
    void MoveAudioRadios(DuiLib::CContainerUI* from, DuiLib::CContainerUI* to, bool onlyVoip, bool atFront);
    void UpdateDeletedProfileError(bool expanded);
    void OpenCountryPicker();
    void OpenDomainsEditor();
    void ShowPasswordHelpTip();
    void OnAudioTypeChanged(DuiLib::CControlUI* sender);
    // Sizes the alternative-host box, its container and panel to the box's
    // rows, then the option block and the window.
    void FitAlternativeHostArea();
    const AuthProfile* SelectedProfile() const;
    int TspKind();
    bool IsTelephonyOrBothSelected() const;

    int64_t meetingNumber_ = 0;
    WideText requestError_;
    WideText answerError_;
    bool numberChangePending_ = false;
    bool optionsSavePending_ = false;
    bool expanded_ = false;
    DialInCountrySelection countrySelection_;
    std::map<std::wstring, std::wstring> nameByCode_;
    std::map<std::wstring, std::wstring> codeByName_;
    std::vector<AuthProfile> authProfiles_;
    WideText meetingProfileId_;
    std::vector<std::unique_ptr<TrackingFieldRow>> trackingRows_;
    DuiLib::CControlUI* trackingSpacer_ = nullptr;
    std::vector<AltHostRecord> altHosts_;
    std::unique_ptr<CBuddyOrGroupSelectHandler> selectHandler_;
    std::unique_ptr<CSelectCountries> countryPicker_;
    std::unique_ptr<CEditDomainsWnd> domainsEditor_;
    std::unique_ptr<CSchedulerPwdTipHelper> passcodeTip_;
    // Its native window is made on first use and goes with this window's.
    CScheduleHelpTipWithArrow helpTip_;
    HFONT uiFont_ = nullptr;
    int audioOptionCount_ = 0;

    // Controls, looked up after the layout is attached; null until then and
    // after the window is destroyed.
    DuiLib::CControlUI* content_ = nullptr;
    DuiLib::CControlUI* waiting_ = nullptr;
    DuiLib::CLabelUI* topic_ = nullptr;
    DuiLib::CLabelUI* numberTopic_ = nullptr;
    DuiLib::CContainerUI* editInfo_ = nullptr;
    DuiLib::CMeetingNumberEditUI* numberEdit_ = nullptr;
    DuiLib::CButtonUI* upgrade_ = nullptr;
    DuiLib::CLabelUI* errorLine_ = nullptr;
    DuiLib::CButtonUI* startApply_ = nullptr;
    DuiLib::CControlUI* meetingType_ = nullptr;
    DuiLib::COptionUI* startShare_ = nullptr;
    DuiLib::COptionUI* startVideo_ = nullptr;
    DuiLib::CLabelUI* passwordTopic_ = nullptr;
    DuiLib::CCheckBoxUI* password_ = nullptr;
    DuiLib::CEditUI* passwordEdit_ = nullptr;
    DuiLib::CButtonUI* passwordHelp_ = nullptr;
    DuiLib::CLabelUI* passwordError_ = nullptr;
    DuiLib::CLabelUI* videoTopic_ = nullptr;
    DuiLib::CLabelUI* hostVideoTitle_ = nullptr;
    DuiLib::COptionUI* hostVideoOn_ = nullptr;
    DuiLib::COptionUI* hostVideoOff_ = nullptr;
    DuiLib::CLabelUI* attendeeVideoTitle_ = nullptr;
    DuiLib::COptionUI* attendeeVideoOn_ = nullptr;
    DuiLib::COptionUI* attendeeVideoOff_ = nullptr;
    DuiLib::CTileLayoutUI* audioLayout_ = nullptr;
    DuiLib::CContainerUI* tspLayout_ = nullptr;
    DuiLib::CContainerUI* audioOption_ = nullptr;
    DuiLib::CLabelUI* audioTopic_ = nullptr;
    DuiLib::COptionUI* telephony_ = nullptr;
    DuiLib::COptionUI* tsp_ = nullptr;
    DuiLib::COptionUI* voip_ = nullptr;
    DuiLib::COptionUI* both_ = nullptr;
    DuiLib::COptionUI* thirdParty_ = nullptr;
    DuiLib::CEditUI* thirdPartyEdit_ = nullptr;
    DuiLib::CComboUI* tspAccount_ = nullptr;
    DuiLib::CControlUI* countrySelector_ = nullptr;
    DuiLib::CLabelUI* countryDigest_ = nullptr;
    DuiLib::CLabelUI* countryLink_ = nullptr;
    DuiLib::CContainerUI* meetingOption_ = nullptr;
    DuiLib::CCheckBoxUI* joinBeforeHost_ = nullptr;
    DuiLib::CCheckBoxUI* waitingRoom_ = nullptr;
    DuiLib::CCheckBoxUI* muteUponEntry_ = nullptr;
    DuiLib::CCheckBoxUI* authUserJoin_ = nullptr;
    DuiLib::CComboUI* authList_ = nullptr;
    DuiLib::CControlUI* domainEditor_ = nullptr;
    DuiLib::CLabelUI* domainDigest_ = nullptr;
    DuiLib::CLabelUI* domainLink_ = nullptr;
    DuiLib::CControlUI* authDeletedPanel_ = nullptr;
    DuiLib::CLabelUI* authDeletedText_ = nullptr;
    DuiLib::CCheckBoxUI* audioWatermark_ = nullptr;
    DuiLib::CCheckBoxUI* hostInChina_ = nullptr;
    DuiLib::CControlUI* autoRecordPanel_ = nullptr;
    DuiLib::CCheckBoxUI* autoRecord_ = nullptr;
    DuiLib::COptionUI* localRecord_ = nullptr;
    DuiLib::COptionUI* cloudRecord_ = nullptr;
    DuiLib::CControlUI* altHostPanel_ = nullptr;
    DuiLib::CLabelUI* altHostLabel_ = nullptr;
    CBuddySelectBoxUI* altHostBox_ = nullptr;
    DuiLib::CContainerUI* altHostContainer_ = nullptr;
    DuiLib::CRichEditUI* altHostInput_ = nullptr;
    DuiLib::CContainerUI* tracking_ = nullptr;
    DuiLib::CButtonUI* save_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DuiLib::CButtonUI* less_ = nullptr;
};

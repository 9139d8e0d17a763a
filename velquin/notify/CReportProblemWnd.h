#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/page/FindNamedControl.h"
#include "host/FeedbackRecords.h"
#include "window/CQUIWindowBaseImpl.h"
#include "windows/CShadowImpl.h"

// Where a problem report was asked for: the main window's menu, the
// meeting's settings pages and its audio-log window.
enum PROBLEM_REPORT_SOURCE {
    PROBLEM_REPORT_FROM_MENU = 0,
    PROBLEM_REPORT_FROM_PHONE_SETTINGS = 1,
    PROBLEM_REPORT_FROM_VIDEO_SETTINGS = 2,
    PROBLEM_REPORT_FROM_AUDIO_SETTINGS = 3,
    PROBLEM_REPORT_FROM_STATISTICS = 4,
    PROBLEM_REPORT_FROM_AUDIO_LOG = 5,
};

// The report-problem form: the affected feature and kind of problem, when it
// happened (a date on the calendar and a native time picker), a description
// of up to 500 characters, an optional ticket number and whether diagnostic
// information is included. Sending hands the report to the host and closes
// the window; the source decides what is preselected, whether the choices
// may change and how the report is confirmed. The container keeps the
// object and re-creates its window; each window starts from the source's
// defaults.
class CReportProblemWnd : public CQUIWindowBaseImpl,
                          public CShadowImpl<CReportProblemWnd>,
                          public DuiLib::CCalendarUIObserver {
public:
    static constexpr UINT kLayout = 15317;
    static constexpr int kPlaceholder = -9999;
    static constexpr int kOtherFeature = 4;
    static constexpr int kOtherKind = 41;
    static constexpr int kTopicLimit = 500;
    static constexpr int kTimePickerId = 50002;

    CReportProblemWnd() { SetShadowEnabled(true); }
    ~CReportProblemWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    // Creates the window under `parent` (text 70134); null when it failed.
    virtual HWND CreateOwnWindow(HWND parent);
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

    // Counts the description, updates the counter and size warning, and
    // enables send once the form is complete.
    void Validate();
    // Fills `report` from the form; false (nothing to send) while it is
    // incomplete or a control is missing.
    bool CollectReport(ProblemReportInfo& report);
    // Sends the report, closes the window and confirms; nothing while the
    // form is incomplete or without the host.
    void Send();
    // Fits the window's height to what it shows.
    void FitHeight();
    // The native time picker (null before the window exists).
    HWND GetTimePicker() const { return picker_; }

    void OnCalendarDropDown(DuiLib::CCalendarUI* calendar) override;
    void OnCalendarDropDownClosed(DuiLib::CCalendarUI* calendar) override { (void)calendar; }

    // Set by the container before the window is created or shown again.
    int source = PROBLEM_REPORT_FROM_MENU;
    Cmm::CStringT<wchar_t> text;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPWndReportProblemClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    std::array<NamedControlSlot, 20> Controls();
    void BuildPickerFont();
    void CreateTimePicker();
    void FillFeatureCombo();
    void FillProblemTypeCombo(int feature);
    void ShowKindAndTime(bool shown);
    // The kind and time panel grows by what its time title needs beyond one
    // line.
    void FitKindAndTimePanel();
    // Gives the policy text the height of its lines at the window's width.
    void FitPolicyText();
    void OnFeatureChosen();
    void OnQueryAccName(DuiLib::TNotifyUI& msg);
    void OnPolicyLink(DuiLib::CControlUI* sender, int index);
    bool OnPolicySize(void* sender);
    // The time's title, the size warning and the send error take the height
    // their texts need.
    bool OnFittedLabelSize(void* sender);
    LRESULT HitTest(LPARAM lParam);
    int SelectedTag(DuiLib::CComboUI* combo, bool& valid) const;

    int defaultKind_ = -1;
    // The feature the kind list was filled for; the placeholder while the
    // kinds are hidden.
    int kindsFeature_ = kPlaceholder;
    // The kind and time panel's height in the layout (logical units).
    int kindAndTimeHeight_ = 0;
    HFONT pickerFont_ = nullptr;
    HWND picker_ = nullptr;

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CComboUI* features_ = nullptr;
    DuiLib::CLabelUI* chooseFeature_ = nullptr;
    DuiLib::CComboUI* kinds_ = nullptr;
    DuiLib::CLabelUI* kindTitle_ = nullptr;
    DuiLib::CVerticalLayoutUI* kindAndTime_ = nullptr;
    DuiLib::CCalendarUI* calendar_ = nullptr;
    DuiLib::CWinObjectUI* timeHost_ = nullptr;
    DuiLib::CLabelUI* timeTitle_ = nullptr;
    DuiLib::CRichEditUI* topic_ = nullptr;
    DuiLib::CLabelUI* wordsLeft_ = nullptr;
    DuiLib::CLabelUI* topicSize_ = nullptr;
    DuiLib::CLabelUI* tellMore_ = nullptr;
    DuiLib::CCheckBoxUI* includeInfo_ = nullptr;
    DuiLib::CCheckBoxUI* haveTicket_ = nullptr;
    DuiLib::CRichEditUI* ticket_ = nullptr;
    DuiLib::CLabelUI* sendError_ = nullptr;
    DuiLib::CRoundButtonUI* cancel_ = nullptr;
    DuiLib::CRoundButtonUI* send_ = nullptr;
    DuiLib::CTextUI* policy_ = nullptr;
};

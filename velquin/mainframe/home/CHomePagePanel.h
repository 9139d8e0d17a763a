#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

// The Home page (view 2, layout 346): the big meeting buttons with their
// labels and drop-downs, the settings button, the upgrade notice, the
// upcoming-meeting card (wide layout) or the one-line upcoming-meeting bar
// (narrow layout). The controller decides the states; the panel gives them
// their look and reports clicks. UI thread only.
class CNotifyBarContainerUI;

class CHomePagePanel : public CPTUIViewBase, public DuiLib::CContainerUI, public DuiLib::INotifyUI {
public:
    CHomePagePanel();
    ~CHomePagePanel() override;
    CHomePagePanel(const CHomePagePanel&) = delete;
    CHomePagePanel& operator=(const CHomePagePanel&) = delete;

    bool Build(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    void DoInit() override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void BindControls();
    bool IsBound() const { return bound_; }
    // Joins the paint manager's notifiers (the view's "dpi_changed").
    void AttachNotifier();
    // INotifyUI: a new DPI fits the start and share labels again.
    void Notify(DuiLib::TNotifyUI& msg) override;

    void SetStartButtonLook(bool video, bool normal, bool enabled);
    void SetShareButtonLook(bool shareLook, bool enabled);
    void SetScheduleEnabled(bool enabled);
    void SetJoinEnabled(bool enabled);
    void SetCallRoomEnabled(bool enabled);
    void SetCallRoomVisible(bool visible);
    void SetDirectShareTooltip(const Cmm::CStringT<wchar_t>& text);
    void SetUpgradeNoticeVisible(bool visible);
    void ShowUpcomingBar(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& action, bool show,
                         bool multiple, bool inProgress, int count);
    void SetBarJoinEnabled(bool enabled);
    void SetLayoutMode(bool wide);
    // Menu anchors in screen coordinates; false without a paint window.
    bool GetNewMeetingMenuPoint(POINT& at);
    bool GetShareMenuPoint(POINT& at);
    bool GetBarMenuPoint(POINT& at);

    // Label fitting: 120 pixels and more wraps at 120; below, the text's
    // width plus the label's paddings on one line.
    static void FitButtonLabel(DuiLib::CLabelUI* label);
    // The free width between the button column and the upcoming card,
    // clamped to 0..51.
    static int GapFor(int panelWidth, int cardWidth, int columnWidth, int cardRightPadding);
    // What a new position of the upcoming-meeting panel asks of the card:
    // a new width (0: keep it) or a horizontal move (0: none). Pixels; the
    // margin 16 and the width range 336..356 are scaled by `scalePercent`.
    struct UpcomingFit {
        int width = 0;
        int shift = 0;
    };
    static UpcomingFit FitUpcomingPanel(int oldRight, int newRight, int cardWidth, int cardInsetRight,
                                        UINT scalePercent);

    DuiLib::CControlUI* Find(const wchar_t* name) const;
    // The page's card container: the card's own layout holds a control of
    // the same name, which a search that looks at children first would find.
    DuiLib::CControlUI* PageCardContainer() const;
    const Cmm::CStringT<wchar_t>& GetBarKey() const { return barKey_; }
    void SetBarKey(const Cmm::CStringT<wchar_t>& key) { barKey_ = key; }

private:
    bool OnControlNotify(void* param);
    bool OnLabelSize(void* param);
    bool OnBarSize(void* param);
    bool OnBigButtonEvent(void* param);
    void FitBarText();
    void AdjustGap();
    bool OnUpcomingPanelSize(void* param);

    std::vector<DuiLib::CControlUI*> clickable_;
    // The page's two notification bars; the bar manager decides which shows.
    CNotifyBarContainerUI* upgradeBar_ = nullptr;
    CNotifyBarContainerUI* upcomingBar_ = nullptr;
    std::vector<DuiLib::CControlUI*> bigButtons_;
    DuiLib::CPaintManagerUI* notifierManager_ = nullptr;
    bool bound_ = false;
    // The upcoming-meeting panel's right edge at its last position (0 before
    // the first), and whether the card is being fitted (its own moves).
    int upcomingRight_ = 0;
    bool fittingUpcoming_ = false;
    Cmm::CStringT<wchar_t> barKey_;
};

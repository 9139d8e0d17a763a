#pragma once

#include <vector>

#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"

class CHomeUpcomingMeetingEventHandler;
class CHomeUpcomingMeetingDataSource;
class CRoundVerticalLayout;
class CUpcomingMeetingItem;

// The Home page's upcoming-meeting card (view 7, layout 347): a picture
// header with the clock, and four pages: nothing today (0), one meeting (1),
// a list (2), loading (3). The controller decides what is shown; the panel
// fills its controls and reports clicks. UI thread only.
class CHomeUpcomingMeetingPanel : public CPTUIViewBase, public DuiLib::CContainerUI, public DuiLib::IMessageFilterUI {
public:
    enum Page { kPageNothing = 0, kPageSingle = 1, kPageList = 2, kPageLoading = 3 };

    CHomeUpcomingMeetingPanel();
    ~CHomeUpcomingMeetingPanel() override;
    CHomeUpcomingMeetingPanel(const CHomeUpcomingMeetingPanel&) = delete;
    CHomeUpcomingMeetingPanel& operator=(const CHomeUpcomingMeetingPanel&) = delete;

    // Builds layout 347 into the panel with `callback` for its custom controls.
    bool Build(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    void DoInit() override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    // Finds the controls and attaches the click handlers (once).
    void BindControls();
    bool IsBound() const { return bound_; }

    void SelectPage(int page);
    int GetPage() const;
    void ShowEmptyPage(bool canOfferCalendar);
    void SetBottomBarVisible(bool visible);
    void SetBottomAddCalendarVisible(bool visible);
    void SetViewMoreState(int remaining, bool canOffer);
    void ShowSingleMeeting(const UpcomingMeetingEntry& entry, bool showHost);
    void FillMeetingList(const std::vector<UpcomingMeetingEntry*>& entries);
    void SetCardCountdown(const Cmm::CStringT<wchar_t>& text, bool flag, bool actionEnabled, bool moreEnabled);
    void SetListCountdown(const Cmm::CStringT<wchar_t>& text, bool flag, const std::vector<bool>& actionEnabled,
                          const std::vector<bool>& moreEnabled);
    void UpdateClock();
    void SetHeaderPicture(const Cmm::CStringT<wchar_t>& path);
    void ShowDefaultHeaderPicture();
    void SetCalendarErrorVisible(bool visible);
    void SetCardAccessibleName();

    // The controls (null before binding).
    DuiLib::CControlUI* Find(const wchar_t* name) const;
    const Cmm::CStringT<wchar_t>& GetCardKey() const { return cardKey_; }
    std::vector<CUpcomingMeetingItem*> GetItems() const;

    // IMessageFilterUI: arrow keys move the list's selection; the mouse
    // entering the header or the pages, or leaving the panel, changes looks.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Whether the add-calendar tooltip of `button` is up for the mouse or the focus.
    bool IsCalendarTipShownByHover(const DuiLib::CControlUI* button) const;
    bool IsCalendarTipShownByFocus(const DuiLib::CControlUI* button) const;

private:
    // One add-calendar button and why its tooltip is shown.
    struct CalendarTip {
        DuiLib::CControlUI* button = nullptr;
        bool byHover = false;
        bool byFocus = false;
    };

    bool OnControlNotify(void* param);
    bool OnCardSize(void* param);
    bool OnCalendarButtonEvent(void* param);
    void MarkSelectedRowKeyboard();
    void TrackMouse(POINT pt);
    void OnMouseLeftPanel();
    void SetAddCalendarHot(bool hot);
    CalendarTip* TipOf(const DuiLib::CControlUI* button);

    DuiLib::CTabLayoutUI* tab_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    CRoundVerticalLayout* header_ = nullptr;
    std::vector<DuiLib::CControlUI*> clickable_;
    CalendarTip calendarTips_[3];
    bool headerFocused_ = false;
    // Where the mouse was at its last move: the panel, the header, the pages.
    bool overPanel_ = false, overHeader_ = false, overPages_ = false;
    bool bound_ = false;
    Cmm::CStringT<wchar_t> cardKey_, cardIdText_, cardPassword_;
    int64_t cardNumber_ = 0, cardSecond_ = 0;
    int32_t cardIsMeeting_ = 0;
};

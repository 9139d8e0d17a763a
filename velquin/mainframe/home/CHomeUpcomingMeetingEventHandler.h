#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the upcoming-meeting views report to their controller.
class CHomeUpcomingMeetingEventHandler : public CPTUIEventHandlerBase {
public:
    virtual void ChooseHeaderPicture() = 0;
    virtual void OnAddCalendar() = 0;
    virtual void OnMeetingAction(const Cmm::CStringT<wchar_t>& key) = 0;
    virtual void ShowMeetingMoreMenu(int64_t number, int64_t second, const Cmm::CStringT<wchar_t>& idText,
                                     const Cmm::CStringT<wchar_t>& password, int isMeeting, POINT at) = 0;
    virtual void ViewMoreMeetings() = 0;
    virtual void ShowEntryOnMeetingsPage(const Cmm::CStringT<wchar_t>& key) = 0;
};

// What the upcoming-meeting views ask their controller.
class CHomeUpcomingMeetingDataSource : public CPTUIDataSourceBase {
public:
    // Whether calendar meetings have the meeting menu.
    virtual bool IsCalendarMeetingMenuEnabled() = 0;
};

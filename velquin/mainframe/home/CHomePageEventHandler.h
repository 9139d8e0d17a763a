#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the Home page reports to its controller.
class CHomePageEventHandler : public CPTUIEventHandlerBase {
public:
    virtual void OnSettings() = 0;
    virtual void StartMeetingFromHome() = 0;
    virtual void ShowNewMeetingMenu() = 0;
    virtual void OnJoinMeeting() = 0;
    virtual void OnScheduleMeeting() = 0;
    virtual void OnDirectShare() = 0;
    virtual void ShowShareMenu() = 0;
    // close: the notice was dismissed; else the update was asked for.
    virtual void OnUpgradeNotice(bool close) = 0;
    virtual void OnCallRoomSystem() = 0;
    virtual void OnUpcomingBarJoin(const Cmm::CStringT<wchar_t>& key) = 0;
    virtual void ShowUpcomingBarMenu() = 0;
};

// The Home page asks its controller nothing of its own.
class CHomePageDataSource : public CPTUIDataSourceBase {};

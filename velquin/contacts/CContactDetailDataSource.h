#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataSourceBase.h"

class IHostBuddy;
class IHostGroup;

// What the detail pane and its member rows ask the detail controller.
class CContactDetailDataSource : public CPTUIDataSourceBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // The shown contact's buddy and the shown channel; null when none.
    virtual IHostBuddy* GetShownBuddy() = 0;
    virtual IHostGroup* GetShownChannel() = 0;
    // A value kept for the member rows (0 without model).
    virtual void SetMemberMark(int value) = 0;
    virtual int GetMemberMark() = 0;
    // 1 when a meeting with `id` starts with video: always for a room
    // system, else the user's start-with-video option.
    virtual int GetMeetWithVideo(const Text& id) = 0;
    // The shown contact's id; empty when none.
    virtual Text GetShownContactId() = 0;
};

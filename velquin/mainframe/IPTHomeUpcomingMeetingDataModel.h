#pragma once

// The upcoming-meeting data model as the home page reads it.
class IPTHomeUpcomingMeetingDataModel {
public:
    virtual ~IPTHomeUpcomingMeetingDataModel() = default;
    // Rebuilds the list from the meeting-list manager.
    virtual void Refresh() = 0;
};

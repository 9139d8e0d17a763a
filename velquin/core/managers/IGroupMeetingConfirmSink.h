#pragma once

// The answers of the group-meeting confirmation window. The sink hides the
// window when it hears either answer.
class IGroupMeetingConfirmSink {
public:
    virtual ~IGroupMeetingConfirmSink() = default;
    // The user accepted; `flag` is the one its opener handed the window.
    virtual void OnAcceptGroupMeeting(int flag) = 0;
    virtual void OnDeclineGroupMeeting() = 0;
};

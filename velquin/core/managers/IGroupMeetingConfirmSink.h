#pragma once

// The answers of the group-meeting confirmation dialog.
class IGroupMeetingConfirmSink {
public:
    virtual ~IGroupMeetingConfirmSink() = default;
    // The user chose to meet (with or without video).
    virtual void OnGroupMeetingConfirm(int withVideo) = 0;
    virtual void OnGroupMeetingCancel() = 0;
};

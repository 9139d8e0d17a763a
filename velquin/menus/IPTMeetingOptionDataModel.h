#pragma once

#include <cstdint>

// The meeting options behind the new-meeting menu: start with video and
// the use-personal-meeting-ID option. Every change of an option sends
// notification 283 (MeetingOptionChanged) synchronously.
class IPTMeetingOptionDataModel {
public:
    virtual ~IPTMeetingOptionDataModel() = default;
    // Stores the value (0 or 1); 283 only when it changed.
    virtual void SetStartWithVideo(int value) = 0;
    // Whether new meetings start with video (1 until the options are read).
    virtual int GetStartWithVideo() const = 0;
    // Once until the user's options are saved at exit: with use-PMI on,
    // start with video follows the personal meeting's video (283 when it
    // changes). A personal meeting the host does not list leaves it to the
    // next call.
    virtual void LoadStartWithVideo() = 0;
    // Whether the personal meeting starts with the host's video; 1 when the
    // host or the meeting is missing.
    virtual int GetPMIVideoOn() = 0;
    // Hands the option to the host, then 283.
    virtual void SetUsePMI(int value) = 0;
    // The host's use-personal-meeting-ID option; 0 without host.
    virtual int GetPersonalMeetingFlag() = 0;
    // Whether the user may choose the personal meeting ID: not when the
    // account disables it or policy 24 is set; 1 without host objects.
    virtual int CanUsePMI() = 0;
    // The personal meeting number; 0 without host.
    virtual int64_t GetPersonalMeetingNumber() = 0;
};

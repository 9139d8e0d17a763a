#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// The one place through which pages, menus and items start, join, edit and
// delete meetings. Each operation returns 1 when it acted and 0 when the
// host API or another object it needs is missing (unless stated). During a
// SIP call a meeting is not started directly: the user is asked first.
// Meeting numbers are 64-bit. UI thread only.
class IMeetingControlUIManager {
public:
    virtual ~IMeetingControlUIManager() = default;
    // The host's start-by-number answer (the SIP prompt during a SIP call).
    virtual int StartMeetingByNumber(int64_t number) = 0;
    // Starts an instant meeting with the default topic, with or without
    // video; 1 when the host started it.
    virtual int StartMeetingWithVideoChoice(int withVideo) = 0;
    // Hands the host the join link of `number`, with "?passcode=" and the
    // percent-encoded password when `hasPassword` is set; the host's answer.
    virtual int OpenMeetingLink(int64_t number, const Cmm::CStringT<wchar_t>& password, int hasPassword) = 0;
    virtual int StartMeetingDefault() = 0;
    virtual int StartMeetingWithTexts(const Cmm::CStringT<wchar_t>& text1, const Cmm::CStringT<wchar_t>& text2) = 0;
    // Opens the edit-meeting window (or lets the meeting service edit an
    // item managed outside this client).
    virtual int EditMeeting(int64_t number) = 0;
    // Asks the user whether to delete the meeting.
    virtual int ConfirmDeleteMeeting(int64_t number) = 0;
    // 1 when the host is not in a meeting and allows starting one.
    virtual int CanStartMeeting() = 0;
    // Shows the message for a start error of the host (0: nothing).
    virtual void ReportStartError(int code) = 0;
    // Puts the personal meeting number, formatted, on the clipboard.
    virtual int CopyPersonalMeetingNumber() = 0;
    // Puts the meeting's invitation (or its join link) on the clipboard.
    virtual int CopyMeetingInvitation(int64_t number) = 0;
    // As EditMeeting; a personal-meeting item opens its own window.
    virtual int EditMeetingItem(int64_t number) = 0;
    // Starts or joins a meeting with a chat session (group sessions ask
    // first when `ask` is set).
    virtual int MeetWithSession(const Cmm::CStringT<wchar_t>& sessionId, int ask, int withVideo) = 0;
    virtual int StartMeetingWithContact(const Cmm::CStringT<wchar_t>& contactId, int a, int b, int c) = 0;
    // The current-user profile's host flag; 0 without profile.
    virtual int IsProfileHostFlagSet() = 0;
    // 1 when the user may act as the owner of meeting `number`.
    virtual int IsMeetingOwner(int64_t number) = 0;
    virtual int DeleteMeeting(int64_t number) = 0;
    virtual int RequestMeetingInfo(int64_t number) = 0;
    virtual int EditPersonalMeeting() = 0;
    virtual int RequestPersonalMeetingInfo() = 0;
    virtual void SetPendingFlag(int value) = 0;
    virtual int GetPendingFlag() = 0;
    virtual int64_t GetPendingMeetingNumber() = 0;
    // Clears the pending number and flag; returns 0.
    virtual int ResetPending() = 0;

    // Meetings of the home page.
    // 1 when starting or joining meeting `number` is not available now; 0
    // for number 0 and without host.
    virtual int IsMeetingActionBlocked(int64_t number) = 0;
    // Joins by number, or by the meeting's id text, with its join link (and
    // its passcode, empty when not known).
    virtual int JoinMeetingByNumber(int64_t number, const Cmm::CStringT<wchar_t>& link) = 0;
    virtual int JoinMeetingByLink(const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& passcode) = 0;
    // Joins a calendar event's meeting: by number through the join address
    // with the passcode, else by its id text (the link when it has none),
    // link and passcode.
    virtual int JoinCalendarMeeting(int64_t number, const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& passcode) = 0;
    // Opens the host's join flow.
    virtual int OpenJoinMeeting() = 0;
    // The running meeting's number, 0 when none.
    virtual int64_t GetCurrentMeetingNumber() = 0;

    // Meeting reminders.
    // 1 when meeting `number` (not 0) is the one the client is in or joining.
    virtual int IsMeetingInProgress(int64_t /*number*/) { return 0; }
    // Joins meeting `number` with its password / the personal room named by
    // `room` with its password; the host's answer.
    virtual int JoinMeetingFromReminder(int64_t /*number*/, const Cmm::CStringT<wchar_t>& /*password*/) { return 0; }
    virtual int JoinPersonalRoomFromReminder(const Cmm::CStringT<wchar_t>& /*room*/,
                                             const Cmm::CStringT<wchar_t>& /*password*/) {
        return 0;
    }

    // Meeting menus.
    // 1 when the meeting of `key` (its occurrence id, else its number) must
    // not show its number; 0 for an unknown meeting.
    virtual int IsMeetingNumberHidden(int64_t /*key*/) { return 0; }
};

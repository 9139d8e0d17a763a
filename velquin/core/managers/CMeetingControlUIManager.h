#pragma once

#include <cstdint>

#include "managers/IMeetingControlUIManager.h"
#include "managers/IGroupMeetingConfirmSink.h"

class IHVMeetingItem;

// Starts, joins, edits and deletes meetings for pages, menus and items, and
// answers the group-meeting confirmation dialog.
class CMeetingControlUIManager : public IMeetingControlUIManager, public IGroupMeetingConfirmSink {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    int StartMeetingByNumber(int64_t number) override;
    int StartMeetingWithVideoChoice(int withVideo) override;
    int OpenMeetingLink(int64_t number, const WideText& password, int hasPassword) override;
    int StartMeetingDefault() override;
    int StartMeetingWithTexts(const WideText& text1, const WideText& text2) override;
    int EditMeeting(int64_t number) override;
    int ConfirmDeleteMeeting(int64_t number) override;
    int CanStartMeeting() override;
    void ReportStartError(int code) override;
    int CopyPersonalMeetingNumber() override;
    int CopyMeetingInvitation(int64_t number) override;
    int IsMeetingNumberHidden(int64_t key) override;
    int EditMeetingItem(int64_t number) override;
    int MeetWithSession(const WideText& sessionId, int ask, int withVideo) override;
    int StartMeetingWithContact(const WideText& contactId, int a, int b, int c) override;
    int CallRoomSystem(const WideText& contactId, int a, int b, int c) override;
    int IsProfileHostFlagSet() override;
    int IsMeetingOwner(int64_t number) override;
    int DeleteMeeting(int64_t number) override;
    int RequestMeetingInfo(int64_t number) override;
    int EditPersonalMeeting() override;
    int RequestPersonalMeetingInfo() override;
    void SetPendingFlag(int value) override { pendingFlag_ = value; }
    int GetPendingFlag() override { return pendingFlag_; }
    int64_t GetPendingMeetingNumber() override { return pendingNumber_; }
    int ResetPending() override;
    int IsMeetingActionBlocked(int64_t number) override;
    int JoinMeetingByNumber(int64_t number, const Cmm::CStringT<wchar_t>& link) override;
    int JoinMeetingByLink(const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& passcode) override;
    int JoinCalendarMeeting(int64_t number, const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& passcode) override;
    int OpenJoinMeeting() override;
    int64_t GetCurrentMeetingNumber() override;
    int IsMeetingInProgress(int64_t number) override;
    int JoinMeetingFromReminder(int64_t number, const WideText& password) override;
    int JoinPersonalRoomFromReminder(const WideText& room, const WideText& password) override;

    // IGroupMeetingConfirmSink
    void OnAcceptGroupMeeting(int withVideo) override;
    void OnDeclineGroupMeeting() override;

    // The join link of a meeting: the web domain without trailing "/",
    // "/join/", the number, and "?passcode=" with the password
    // percent-encoded (every UTF-8 byte outside A-Z a-z 0-9 - . _ ~) when
    // `hasPassword` is set.
    static WideText BuildJoinLink(const WideText& domain, int64_t number, const WideText& password, int hasPassword);

private:
    // Sends the meeting service an edit (`edit`) or information request for
    // `number` and keeps the number pending.
    int SendRequest(int64_t number, bool edit);

    WideText pendingSession_;
    int32_t pendingFlag_ = 0;
    int64_t pendingNumber_ = 0;
};

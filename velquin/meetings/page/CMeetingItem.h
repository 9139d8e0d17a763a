#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"
#include "IAccListItemContainerImpl.h"
#include "UIlib.h"
#include "custom/CMeetingItemPso.h"

class CMeetingsPageEventHandler;
class IHVMeetingItem;
class IMenuItemSink;
struct MeetingInfoRecord;

// One row of the meetings list (layout 353): a scheduled meeting of the
// host or a calendar event, with its topic, time, host and id lines, a
// start (or join) button and a "more" button. Its height follows its
// wrapped topic. Filled once by the panel; its look follows hover and
// selection. UI thread only.
class CMeetingItem : public CMeetingItemPso, public DuiLib::IAccListItemContainerImpl {
public:
    static constexpr int kLayout = 353;
    static constexpr int kMinHeight = 100;

    // Builds layout 353 with `callback`. The sink and the handler are the
    // page controller's (either may be null); not owned.
    CMeetingItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback, IMenuItemSink* sink,
                 CMeetingsPageEventHandler* handler);
    ~CMeetingItem() override;

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // No change, no report; else the hover and a report to the handler.
    void HoverItem(bool hover) override;
    // The row's name for screen readers (the accessibility interface): its
    // accessible text, composed afresh.
    LPVOID GetInterface(LPCTSTR pstrName) override;
    DuiLib::CDuiString GetAccDisplayName() override;

    // Fills the row from a meeting item of the meeting service; a null item
    // leaves the defaults.
    void SetMeeting(IHVMeetingItem* item);
    // Fills the row from a calendar event.
    void SetCalendarEvent(const MeetingInfoRecord& record);
    // Look, buttons and height for the row's hover and selection.
    void UpdateState();
    // The row's height for its wrapped topic and visible lines.
    void UpdateHeight();
    // One part per visible line, for screen readers.
    Cmm::CStringT<wchar_t> GetAccessibleText();
    // Back to the state of a row just built (out of its list), so that a
    // refill fills it again instead of building a new one.
    void PrepareForReuse();
    IMenuItemSink* GetSink() const { return sink_; }
    // The panel forgets its controller: no more reports or menus.
    void Detach() {
        sink_ = nullptr;
        handler_ = nullptr;
    }

    int64_t GetMeetingNumber() const { return number_; }
    int64_t GetAltMeetingNumber() const { return altNumber_; }
    const Cmm::CStringT<wchar_t>& GetEventId() const { return eventId_; }
    bool IsCalendarWithMeeting() const { return calendarWithMeeting_; }
    bool IsCalendarWithoutMeeting() const { return calendarWithoutMeeting_; }
    bool HasNoFixedTime() const { return noFixedTime_; }
    const Cmm::CTime& GetEndTime() const { return endTime_; }
    bool HasEndTime() const { return hasEndTime_; }
    DuiLib::CLabelUI* GetTopicLabel() const { return topic_; }
    DuiLib::CLabelUI* GetTimeLabel() const { return time_; }
    DuiLib::CLabelUI* GetHostLabel() const { return host_; }
    DuiLib::CLabelUI* GetIdLabel() const { return id_; }
    DuiLib::CButtonUI* GetStartButton() const { return start_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CControlUI* GetButtonColumn() const { return buttons_; }

private:
    void FindControls();
    bool OnButtonNotify(void* param);
    bool OnLabelSize(void* param);
    void OnStartClicked();
    void OnMoreClicked();
    void ApplyButtons();
    void ApplyButtonState();
    void ApplyLook();
    void ApplyLabelVisibility();
    void SetTimeText(bool noFixedTime, const Cmm::CTime& start, const Cmm::CTime& end, bool hasTimes);
    void SetIdText(const Cmm::CStringT<wchar_t>& argument);
    int64_t ActionKey() const { return altNumber_ != 0 ? altNumber_ : number_; }

    CMeetingsPageEventHandler* handler_;
    IMenuItemSink* sink_;
    Cmm::CStringT<wchar_t> accessibleText_;
    Cmm::CTime endTime_;
    bool hasEndTime_ = false;
    bool calendarWithMeeting_ = false;
    bool hostEdited_ = false;
    bool invitationAllowed_ = false;
    bool noFixedTime_ = false;
    bool calendarWithoutMeeting_ = false;
    bool meetingKnown_ = true;
    bool organizerIsMe_ = true;
    // A calendar event that names no organizer has no host line.
    bool noHostName_ = false;
    int64_t number_ = 0;
    int64_t altNumber_ = 0;
    Cmm::CStringT<wchar_t> eventId_;
    Cmm::CStringT<wchar_t> passcode_;
    Cmm::CStringT<wchar_t> dateText_;
    Cmm::CStringT<wchar_t> joinLink_;
    // A calendar event's id text when its meeting has no number.
    Cmm::CStringT<wchar_t> meetingIdText_;
    DuiLib::CControlUI* container_ = nullptr;
    DuiLib::CContainerUI* labels_ = nullptr;
    DuiLib::CLabelUI* topic_ = nullptr;
    DuiLib::CLabelUI* time_ = nullptr;
    DuiLib::CLabelUI* host_ = nullptr;
    DuiLib::CLabelUI* id_ = nullptr;
    DuiLib::CControlUI* buttons_ = nullptr;
    DuiLib::CButtonUI* start_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DWORD colours_[4] = {};
    bool found_ = false;
};

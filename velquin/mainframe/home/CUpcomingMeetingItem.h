#pragma once

#include "UIlib.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"

class CHomeUpcomingMeetingEventHandler;
class CHomeUpcomingMeetingDataSource;

// The looks of an upcoming meeting's action button: primary (blue) or
// outline (grey border).
void ApplyActionButtonLook(DuiLib::CButtonUI* button, bool primary);

// One row of an upcoming-meeting list: topic, time, action and more buttons;
// clicks go to the handler it was made with (not owned).
class CUpcomingMeetingItem : public DuiLib::CListContainerElementUI {
public:
    CUpcomingMeetingItem(DuiLib::CPaintManagerUI* manager, CHomeUpcomingMeetingEventHandler* handler,
                         CHomeUpcomingMeetingDataSource* source);
    ~CUpcomingMeetingItem() override;
    CUpcomingMeetingItem(const CUpcomingMeetingItem&) = delete;
    CUpcomingMeetingItem& operator=(const CUpcomingMeetingItem&) = delete;

    void DoInit() override;
    // The row, then the focus frame when the window shows focus indicators,
    // the row is selected and its list has the focus.
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void FillFromEntry(const UpcomingMeetingEntry& entry);
    // The action is enabled for a plain calendar event whatever is asked.
    void SetButtonStates(bool primary, bool actionEnabled, bool moreEnabled);
    void SetMoreKeyboardEnabled(int value);
    void SetActionKeyboardEnabled(int value);
    bool IsActionFocused() const;
    // Name and time, each followed by a line break (screen readers).
    Cmm::CStringT<wchar_t> GetAccessibleValue() const;
    const Cmm::CStringT<wchar_t>& GetKey() const { return key_; }
    int64_t GetNumber() const { return number_; }
    int64_t GetSecondNumber() const { return second_; }
    int32_t GetIsMeeting() const { return isMeeting_; }
    bool IsActionBlocked() const { return actionBlocked_ != 0; }
    bool IsNumberHidden() const { return numberHidden_ != 0; }
    DuiLib::CButtonUI* GetActionButton() const { return action_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CButtonUI* GetNameButton() const { return name_; }

private:
    void Bind();
    bool OnButtonNotify(void* param);

    DuiLib::CButtonUI* name_ = nullptr;
    DuiLib::CLabelUI* time_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DuiLib::CButtonUI* action_ = nullptr;
    CHomeUpcomingMeetingEventHandler* handler_;
    CHomeUpcomingMeetingDataSource* source_;
    Cmm::CStringT<wchar_t> key_, idText_, password_;
    int32_t kind_ = 0, isMeeting_ = 0, actionBlocked_ = 0, numberHidden_ = 0;
    int64_t number_ = 0, second_ = 0;
};

// The action text of an entry kind (start, join, open), empty for others.
Cmm::CStringT<wchar_t> UpcomingActionText(int kind);

// The meetings page controller's lists: refilling them, and what a
// selection, hover or refill of their rows leads to.
#include "meetings/page/CMeetingsPageController.h"

#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/page/CMeetingsPagePanel.h"
#include "meetings/page/detail/CMeetingsPageDetailController.h"
#include "meetings/page/detail/CRecordingDetailController.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr int kNoFixedTimeHeaderText = 2573;

// The rows' times and the date row each one may need.
class DateRows {
public:
    DateRows(CMeetingsPagePanel* view, IMeetingListUIManager* list, int listId)
        : view_(view), list_(list), listId_(listId) {}
    // Adds a date row when `time` is not on the last date row's day.
    void Before(const Cmm::CTime& time) {
        if (hasDay_ && IsSameDay(day_, time)) return;
        day_ = time;
        hasDay_ = true;
        view_->AddDateHeader(listId_, list_->FormatDayText(time));
    }

private:
    CMeetingsPagePanel* view_;
    IMeetingListUIManager* list_;
    int listId_;
    Cmm::CTime day_;
    bool hasDay_ = false;
};

Cmm::CTime TodayAtMidnight() {
    const Cmm::CTime now = Cmm::CTime::GetTickCount();
    return Cmm::CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

Cmm::CTime EventStart(const MeetingInfoRecord& event) {
    Cmm::CTime start;
    ParseIso8601Time(start, event.startTime);
    return start;
}

}  // namespace

void CMeetingsPageController::RefreshMeetingList() {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!view || !list) return;
    view->ClearList(1);
    if (!list->IsPersonalMeetingHidden()) {
        CMeetingOptionDataModel* options = GetDataModel3();
        view->AddPMIItem(options ? options->GetPersonalMeetingNumber() : -1, static_cast<IMenuItemSink*>(this));
    }
    view->AddFilterHostItem(static_cast<IMenuFilterHostItemSink*>(this));

    IMeetingListUIManager::MeetingList meetings;
    list->GetOtherMeetings(meetings);
    IMeetingListUIManager::CalendarList events;
    list->GetPageCalendarEvents(events);
    AddDatedRows(meetings, events);

    IMeetingListUIManager::MeetingList withoutTime;
    if (list->GetTypeThreeMeetings(withoutTime)) {
        view->AddDateHeader(1, LoadResString(kNoFixedTimeHeaderText));
        for (IHVMeetingItem* item : withoutTime) view->AddMeetingItem(item, static_cast<IMenuItemSink*>(this));
    }
    view->EndListFill(1);
}

void CMeetingsPageController::AddDatedRows(const std::vector<IHVMeetingItem*>& meetings,
                                           const std::vector<MeetingInfoRecord>& events) {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    IMenuItemSink* sink = this;
    DateRows dates(view, list, 1);
    const Cmm::CTime today = TodayAtMidnight();
    size_t m = 0, e = 0;
    auto addMeeting = [&](const Cmm::CTime& time) {
        dates.Before(time);
        view->AddMeetingItem(meetings[m++], sink);
    };
    auto addEvent = [&](const Cmm::CTime& time) {
        dates.Before(time);
        view->AddCalendarItem(events[e++], sink);
    };
    while (m < meetings.size() && e < events.size()) {
        IHVMeetingItem* meeting = meetings[m];
        const MeetingInfoRecord& event = events[e];
        const Cmm::CTime meetingTime = meeting->HasNoFixedTime() ? today : Cmm::CTime(meeting->GetStartTime());
        const Cmm::CTime eventTime = event.noFixedTime ? today : EventStart(event);
        if (meetingTime.GetTime() == eventTime.GetTime()) {
            // Equal times: by topic, the meeting first on equal topics.
            if (wcscmp(meeting->GetTopicText(), event.topic.GetString()) <= 0) addMeeting(meetingTime);
            else addEvent(eventTime);
        } else if (meetingTime.GetTime() < eventTime.GetTime()) {
            addMeeting(meetingTime);
        } else {
            addEvent(eventTime);
        }
    }
    while (m < meetings.size()) addMeeting(Cmm::CTime(meetings[m]->GetStartTime()));
    while (e < events.size()) addEvent(EventStart(events[e]));
}

void CMeetingsPageController::BuildRecordingList() {
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!view || !list) return;
    view->ClearList(2);
    std::vector<IHVRecordingItem*> recordings;
    list->GetRecordings(recordings);
    DateRows dates(view, list, 2);
    for (IHVRecordingItem* recording : recordings) {
        dates.Before(Cmm::CTime(recording->GetStartTime()));
        view->AddRecordingItem(recording, static_cast<IMenuItemSink*>(this));
    }
    view->EndListFill(2);
}

void CMeetingsPageController::OnMeetingItemSelected(int index, bool byUser) {
    auto* detail = dynamic_cast<CMeetingsPageDetailController*>(FindChild(kMeetingDetailId));
    if (!view || !model || !detail) return;
    view->RefreshMeetingItems();
    if (view->IsPMIItemAt(index)) {
        SelectPersonalRow();
    } else if (view->IsCalendarItemWithMeetingAt(index) || view->IsCalendarItemWithoutMeetingAt(index)) {
        // An event the calendar no longer holds (a fetch replaced the events
        // since the fill) shows nothing, as a meeting the host forgot.
        MeetingInfoRecord event;
        if (view->FindCalendarEventOfItem(index, event)) {
            model->selectedMeeting.number = event.meetingNumber;
            model->selectedMeeting.altNumber = 0;
            model->selectedMeeting.eventId = event.eventId;
            detail->ShowCalendarEvent(event);
        }
    } else if (IHVMeetingItem* item = view->FindMeetingOfItem(index)) {
        model->selectedMeeting.number = item->GetMeetingNumber();
        model->selectedMeeting.altNumber = item->GetAltMeetingNumber();
        model->selectedMeeting.eventId = WideText();
        detail->ShowMeeting(item);
    }
    detail->SetInvitationShown(false);
    detail->StopWaiting();
    ShowDetailForLayout(CMeetingsPagePanel::kDetailMeeting);
    if (byUser) {
        static const wchar_t* const kTopics[] = {L"detail_pmi_topic", L"detail_meeting_topic"};
        FocusDetailTopic(kMeetingDetailId, kTopics, 2);
    }
}

void CMeetingsPageController::SelectPersonalRow() {
    const int64_t number = view->GetPMINumber();
    model->selectedMeeting.Clear();
    model->selectedMeeting.number = number;
    IHVMeetingService* service = GetMeetingService();
    auto* detail = dynamic_cast<CMeetingsPageDetailController*>(FindChild(kMeetingDetailId));
    // Only a personal meeting the meeting service knows is shown.
    if (!service || !detail || !service->FindItemByNumber(number)) return;
    IHVMeetingSettings* settings = GetMeetingSettings();
    CMeetingOptionDataModel* options = GetDataModel3();
    const bool startShown = options && options->IsStartPermitted() && !options->GetPersonalMeetingFlag();
    detail->ShowPersonalMeeting(number, settings ? settings->GetPersonalMeetingLink() : WideText(), !startShown);
}

void CMeetingsPageController::OnRecordingItemSelected(int index, bool byUser) {
    auto* detail = dynamic_cast<CRecordingDetailController*>(FindChild(kRecordingDetailId));
    if (!view || !model || !detail) return;
    view->RefreshRecordingItems();
    if (IHVRecordingItem* recording = view->FindRecordingOfItem(index)) {
        model->selectedRecordingId = view->GetRecordingIdAt(index);
        detail->ShowRecording(recording);
    }
    ShowDetailForLayout(CMeetingsPagePanel::kDetailRecording);
    if (byUser) {
        static const wchar_t* const kTopics[] = {L"detail_recording_topic"};
        FocusDetailTopic(kRecordingDetailId, kTopics, 1);
    }
}

void CMeetingsPageController::FocusDetailTopic(int32_t childId, const wchar_t* const* names, size_t count) {
    CPTUIControllerBase* child = FindChild(childId);
    auto* pane = child ? static_cast<DuiLib::CControlUI*>(child->GetView()) : nullptr;
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(pane);
    if (!container) return;
    for (size_t i = 0; i < count; ++i) {
        DuiLib::CControlUI* topic = container->FindSubControl(names[i]);
        if (topic && topic->IsVisible()) {
            topic->SetFocus();
            return;
        }
    }
}

void CMeetingsPageController::OnMeetingListFilled() {
    if (!meetingsReselect || !view || !model) return;
    const MeetingRowKey& selected = model->selectedMeeting;
    if (view->SelectMeetingByKey(selected.number, selected.altNumber, selected.eventId)) {
        ShowDetailForLayout(CMeetingsPagePanel::kDetailMeeting);
    } else if (view->SelectFirstUnfinishedMeeting()) {
        // That selection sends no "itemselect": the detail pane is told here,
        // so the selected row is the one it shows.
        OnMeetingItemSelected(view->GetMeetingList()->GetCurSel(), false);
    } else {
        view->SelectListItem(1, 0);
    }
    const MeetingRowKey& hovered = model->hoveredMeeting;
    view->HoverMeetingByKey(hovered.number, hovered.altNumber, hovered.eventId);
    meetingsReselect = false;
}

void CMeetingsPageController::OnRecordingListFilled() {
    if (!recordingsReselect || !view || !model) return;
    view->SelectRecordingById(model->selectedRecordingId);
    view->HoverRecordingById(model->hoveredRecordingId);
}

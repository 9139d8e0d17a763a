// The meetings page panel's lists: adding rows, finding them by key, and
// refreshing their looks.
#include "meetings/page/CMeetingsPagePanel.h"

#include <new>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/page/CDateItem.h"
#include "meetings/page/CFilterHostItem.h"
#include "meetings/page/CMeetingItem.h"
#include "meetings/page/CMeetingsPageEventHandler.h"
#include "meetings/page/CPMIItem.h"
#include "meetings/page/CRecordingItem.h"
#include "registry/PTUIAccessors.h"

using WideText = Cmm::CStringT<wchar_t>;

DuiLib::CListUI* CMeetingsPagePanel::ListOf(int list) const {
    return list == 1 ? meetingList_ : list == 2 ? recordingList_ : nullptr;
}

template <class Row>
Row* CMeetingsPagePanel::RowAt(int list, int index) const {
    DuiLib::CListUI* owner = ListOf(list);
    return owner ? dynamic_cast<Row*>(owner->GetItemAt(index)) : nullptr;
}

template <class Row>
void CMeetingsPagePanel::ForEachRow(int list, void (*fn)(Row*)) {
    DuiLib::CListUI* owner = ListOf(list);
    for (int i = 0, n = owner ? owner->GetCount() : 0; i < n; ++i)
        if (Row* row = dynamic_cast<Row*>(owner->GetItemAt(i))) fn(row);
}

void CMeetingsPagePanel::ClearList(int list) {
    DuiLib::CListUI* owner = ListOf(list);
    if (!owner) return;
    if (list != 1) {
        owner->RemoveAll();
        return;
    }
    // Building a meeting row costs far more than filling one: the refill
    // that follows fills these again, in the same order.
    FreeSpareMeetingRows();
    for (int i = owner->GetCount() - 1; i >= 0; --i) {
        auto* row = dynamic_cast<CMeetingItem*>(owner->GetItemAt(i));
        if (!row) {
            owner->RemoveAt(i);
            continue;
        }
        if (!owner->RemoveAt(i, true)) continue;
        row->PrepareForReuse();
        spareMeetingRows_.push_back(row);
    }
    owner->RemoveAll();
}

void CMeetingsPagePanel::EndListFill(int list) {
    if (list == 1) FreeSpareMeetingRows();
    if (DuiLib::CListUI* owner = ListOf(list)) owner->NeedUpdate();
}

CMeetingItem* CMeetingsPagePanel::TakeMeetingRow(IMenuItemSink* sink) {
    while (!spareMeetingRows_.empty()) {
        CMeetingItem* row = spareMeetingRows_.back();
        spareMeetingRows_.pop_back();
        if (row->GetSink() == sink) return row;
        delete row;
    }
    return new (std::nothrow) CMeetingItem(paintManager_, callback_, sink, handler_);
}

void CMeetingsPagePanel::FreeSpareMeetingRows() {
    for (CMeetingItem* row : spareMeetingRows_) delete row;
    spareMeetingRows_.clear();
}

void CMeetingsPagePanel::AddDateHeader(int list, const WideText& text) {
    DuiLib::CListUI* owner = ListOf(list);
    if (!owner) return;
    auto* row = new (std::nothrow) CDateItem(paintManager_, callback_);
    if (!row) return;
    // The first header of a list has no line: in the meetings list it
    // follows at most the personal-meeting and host-filter rows.
    const bool line = list == 1 ? owner->GetCount() > 2 : owner->GetCount() > 0;
    if (!owner->Add(row)) {
        delete row;
        return;
    }
    row->SetDate(text, line);
}

void CMeetingsPagePanel::AddPMIItem(int64_t number, IMenuItemSink* sink) {
    if (!meetingList_) return;
    auto* row = new (std::nothrow) CPMIItem(paintManager_, sink, handler_);
    if (!row) return;
    if (!meetingList_->Add(row)) {
        delete row;
        return;
    }
    row->SetPMI(number);
}

void CMeetingsPagePanel::AddFilterHostItem(IMenuFilterHostItemSink* sink) {
    if (!meetingList_) return;
    auto* row = new (std::nothrow) CFilterHostItem(paintManager_, callback_, sink);
    if (!row) return;
    if (!meetingList_->Add(row)) {
        delete row;
        return;
    }
    row->SetHostName(filterTitle_);
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = GetMeetingSettings();
    row->SetVisible(host && settings && host->GetScheduleForCount() > 0 && settings->CanScheduleForOthers());
}

namespace {

// Appends a new row of `Row` to `list` and fills it with `fill` while it
// has the width of `column` (its height follows its wrapped topic); the row
// is freed when it cannot be added.
template <class Row, class Fill>
Row* AddFilledRow(DuiLib::CListUI* list, Row* row, int columnWidth, Fill fill) {
    if (!row) return nullptr;
    if (!list->Add(row)) {
        delete row;
        return nullptr;
    }
    row->SetFixedWidth(columnWidth);
    fill(row);
    row->SetFixedWidth(0);
    return row;
}

}  // namespace

void CMeetingsPagePanel::AddMeetingItem(IHVMeetingItem* item, IMenuItemSink* sink) {
    if (!meetingList_ || !left_) return;
    AddFilledRow(meetingList_, TakeMeetingRow(sink), ToLogical(left_->GetWidth()),
                 [item](CMeetingItem* row) { row->SetMeeting(item); });
}

void CMeetingsPagePanel::AddCalendarItem(const MeetingInfoRecord& record, IMenuItemSink* sink) {
    if (!meetingList_ || !left_) return;
    AddFilledRow(meetingList_, TakeMeetingRow(sink), ToLogical(left_->GetWidth()),
                 [&record](CMeetingItem* row) { row->SetCalendarEvent(record); });
}

void CMeetingsPagePanel::AddRecordingItem(IHVRecordingItem* recording, IMenuItemSink* sink) {
    if (!recordingList_ || !left_) return;
    CRecordingItem* row =
        AddFilledRow(recordingList_, new (std::nothrow) CRecordingItem(paintManager_, callback_, sink, handler_),
                     ToLogical(left_->GetWidth()), [recording](CRecordingItem* added) { added->SetRecording(recording); });
    if (!row) return;
    row->SetVisible(true);
    row->UpdateState();
}

int CMeetingsPagePanel::GetMeetingCount() const { return meetingList_ ? meetingList_->GetCount() : 0; }
int CMeetingsPagePanel::GetRecordingCount() const { return recordingList_ ? recordingList_->GetCount() : 0; }
int CMeetingsPagePanel::GetRecordingSelection() const { return recordingList_ ? recordingList_->GetCurSel() : -1; }

bool CMeetingsPagePanel::SelectListItem(int list, int index) {
    DuiLib::CListUI* owner = ListOf(list);
    if (!owner || index < 0 || index >= owner->GetCount()) return false;
    return owner->SelectItem(index, false, true);
}

namespace {

bool RowHasKey(CMeetingItem* row, int64_t number, int64_t altNumber, const WideText& eventId) {
    return row && row->GetMeetingNumber() == number && row->GetAltMeetingNumber() == altNumber &&
           row->GetEventId() == eventId;
}

bool IsPersonalKey(int64_t altNumber, const WideText& eventId) { return altNumber == 0 && eventId.IsEmpty(); }

}  // namespace

bool CMeetingsPagePanel::SelectMeetingByKey(int64_t number, int64_t altNumber, const WideText& eventId) {
    if (!meetingList_ || meetingList_->GetCount() == 0) return false;
    CPMIItem* personal = RowAt<CPMIItem>(1, 0);
    if (personal && personal->GetPMI() == number && IsPersonalKey(altNumber, eventId))
        return meetingList_->SelectItem(0, false, true);
    for (int i = 0, n = meetingList_->GetCount(); i < n; ++i) {
        if (RowHasKey(RowAt<CMeetingItem>(1, i), number, altNumber, eventId))
            return meetingList_->SelectItem(i, false, true);
    }
    return false;
}

void CMeetingsPagePanel::HoverMeetingByKey(int64_t number, int64_t altNumber, const WideText& eventId) {
    if (!meetingList_) return;
    for (int i = 0, n = meetingList_->GetCount(); i < n; ++i) {
        if (CMeetingItem* row = RowAt<CMeetingItem>(1, i)) {
            if (!RowHasKey(row, number, altNumber, eventId)) continue;
            row->HoverItem(true);
            return;
        }
        CPMIItem* personal = RowAt<CPMIItem>(1, i);
        if (personal && personal->GetPMI() == number && IsPersonalKey(altNumber, eventId)) {
            personal->HoverItem(true);
            return;
        }
    }
}

bool CMeetingsPagePanel::SelectFirstUnfinishedMeeting() {
    if (!meetingList_) return false;
    const int64_t now = Cmm::CTime::GetTickCount().GetTime();
    for (int i = 0, n = meetingList_->GetCount(); i < n; ++i) {
        CMeetingItem* row = RowAt<CMeetingItem>(1, i);
        if (!row || row->HasNoFixedTime() || !row->HasEndTime() || row->GetEndTime().GetTime() < now) continue;
        const bool selected = meetingList_->SelectItem(i, false, false);
        MeetingRowKey key;
        GetMeetingKeyAt(i, key);
        ScrollMeetingIntoView(key);
        return selected;
    }
    return false;
}

bool CMeetingsPagePanel::ScrollMeetingIntoView(const MeetingRowKey& key) {
    if (!meetingList_) return false;
    DuiLib::CScrollBarUI* bar = meetingList_->GetVerticalScrollBar();
    if (!bar || bar->GetScrollRange() == 0) return false;
    int above = 0;
    for (int i = 0, n = meetingList_->GetCount(); i < n; ++i) {
        DuiLib::CControlUI* control = meetingList_->GetItemAt(i);
        if (!control || !control->IsVisible()) continue;
        CMeetingItem* row = dynamic_cast<CMeetingItem*>(control);
        if (RowHasKey(row, key.number, key.altNumber, key.eventId)) {
            const SIZE position = meetingList_->GetScrollPos();
            meetingList_->SetScrollPos({position.cx, above});
            return true;
        }
        above += control->GetFixedHeight(true);
    }
    return false;
}

bool CMeetingsPagePanel::SelectRecordingById(const WideText& id) {
    if (!recordingList_) return false;
    for (int i = 0, n = recordingList_->GetCount(); i < n; ++i) {
        CRecordingItem* row = RowAt<CRecordingItem>(2, i);
        if (row && row->GetIdText() == id) return recordingList_->SelectItem(i, false, true);
    }
    return false;
}

void CMeetingsPagePanel::HoverRecordingById(const WideText& id) {
    if (!recordingList_) return;
    for (int i = 0, n = recordingList_->GetCount(); i < n; ++i) {
        CRecordingItem* row = RowAt<CRecordingItem>(2, i);
        if (row && row->GetIdText() == id) row->HoverItem(true);
    }
}

bool CMeetingsPagePanel::IsPMIItemAt(int index) const { return RowAt<CPMIItem>(1, index) != nullptr; }

bool CMeetingsPagePanel::IsCalendarItemWithMeetingAt(int index) const {
    CMeetingItem* row = RowAt<CMeetingItem>(1, index);
    return row && row->IsCalendarWithMeeting();
}

bool CMeetingsPagePanel::IsCalendarItemWithoutMeetingAt(int index) const {
    CMeetingItem* row = RowAt<CMeetingItem>(1, index);
    return row && row->IsCalendarWithoutMeeting();
}

bool CMeetingsPagePanel::GetMeetingKeyAt(int index, MeetingRowKey& key) const {
    CMeetingItem* row = RowAt<CMeetingItem>(1, index);
    if (!row) return false;
    key.number = row->GetMeetingNumber();
    key.altNumber = row->GetAltMeetingNumber();
    key.eventId = row->GetEventId();
    return true;
}

IHVMeetingItem* CMeetingsPagePanel::FindMeetingOfItem(int index) const {
    CMeetingItem* row = RowAt<CMeetingItem>(1, index);
    IHVMeetingService* service = GetMeetingService();
    if (!row || !service) return nullptr;
    for (int i = 0, n = service->GetItemCount(); i < n; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (item && item->GetMeetingNumber() == row->GetMeetingNumber() &&
            item->GetAltMeetingNumber() == row->GetAltMeetingNumber())
            return item;
    }
    return nullptr;
}

MeetingInfoRecord CMeetingsPagePanel::FindCalendarEventOfItem(int index) const {
    MeetingInfoRecord event;
    FindCalendarEventOfItem(index, event);
    return event;
}

bool CMeetingsPagePanel::FindCalendarEventOfItem(int index, MeetingInfoRecord& out) const {
    CMeetingItem* row = RowAt<CMeetingItem>(1, index);
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (!row || !list) return false;
    for (const MeetingInfoRecord& event : list->GetCalendarEventCache()) {
        if (event.meetingNumber != row->GetMeetingNumber() || event.eventId != row->GetEventId()) continue;
        out = event;
        return true;
    }
    return false;
}

IHVRecordingItem* CMeetingsPagePanel::FindRecordingOfItem(int index) const {
    CRecordingItem* row = RowAt<CRecordingItem>(2, index);
    IHVMeetingService* service = GetMeetingService();
    if (!row || !service) return nullptr;
    for (int i = 0, n = service->GetRecordingCount(); i < n; ++i) {
        IHVRecordingItem* recording = service->GetRecordingAt(i);
        if (!recording || (recording->IsCloudRecording() != 0) != row->IsCloud()) continue;
        if (row->IsCloud() ? recording->GetCloudId() == row->GetIdText()
                           : recording->GetRecordingId() == row->GetRecordingId())
            return recording;
    }
    return nullptr;
}

WideText CMeetingsPagePanel::GetRecordingIdAt(int index) const {
    CRecordingItem* row = RowAt<CRecordingItem>(2, index);
    return row ? row->GetIdText() : WideText();
}

int64_t CMeetingsPagePanel::GetPMINumber() const {
    CPMIItem* row = RowAt<CPMIItem>(1, 0);
    return row ? row->GetPMI() : -1;
}

void CMeetingsPagePanel::RefreshMeetingItems() {
    ForEachRow<CMeetingItem>(1, [](CMeetingItem* row) { row->UpdateState(); });
    ForEachRow<CPMIItem>(1, [](CPMIItem* row) { row->UpdateState(); });
}

void CMeetingsPagePanel::RefreshRecordingItems() {
    ForEachRow<CRecordingItem>(2, [](CRecordingItem* row) { row->UpdateState(); });
}

void CMeetingsPagePanel::RefreshMeetingItemAt(int index) {
    if (CMeetingItem* row = RowAt<CMeetingItem>(1, index)) row->UpdateState();
    else if (CPMIItem* personal = RowAt<CPMIItem>(1, index)) personal->UpdateState();
}

void CMeetingsPagePanel::RefreshRecordingItemAt(int index) {
    if (CRecordingItem* row = RowAt<CRecordingItem>(2, index)) row->UpdateState();
}

void CMeetingsPagePanel::RefreshPMIOptions() {
    if (CPMIItem* row = RowAt<CPMIItem>(1, 0)) row->UpdateStartButton();
}

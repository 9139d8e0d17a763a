#pragma once

#include "UIlib.h"
#include "host/MeetingRecords.h"

// One tracking field of a meeting form, built in code under the form's
// "panel_tracking": the field's name, an editable combo of its suggested
// values and, for an optional field, a grey hint. The owning window keeps
// the rows (created with new) and deletes them after removing them.
struct TrackingFieldRow {
    DuiLib::CContainerUI* parent = nullptr;
    DuiLib::CVerticalLayoutUI* rowLayout = nullptr;
    DuiLib::CHorizontalLayoutUI* valueLine = nullptr;
    DuiLib::CComboUI* combo = nullptr;
    DuiLib::CLabelUI* nameLabel = nullptr;
    DuiLib::CLabelUI* hintLabel = nullptr;  // optional fields only
    DuiLib::CHorizontalLayoutUI* spacer = nullptr;
    TrackingFieldRecord record;
};

// Builds the row's controls from `record` and appends the row to `parent`.
void BuildTrackingFieldRow(TrackingFieldRow& row, DuiLib::CContainerUI* parent, const TrackingFieldRecord& record);
// Takes the row's controls out of the tree and forgets them; nothing without
// a parent or row layout.
void RemoveTrackingFieldRow(TrackingFieldRow& row);
// The row's record with the combo's current text as its value.
void ReadTrackingFieldRow(const TrackingFieldRow& row, TrackingFieldRecord& out);
// True for an optional field or a row without combo; a required one needs
// text that is not blank or a chosen suggestion.
bool IsTrackingFieldRowValid(const TrackingFieldRow& row);
void ShowTrackingFieldRow(TrackingFieldRow& row, bool visible);
bool IsTrackingFieldRowShown(const TrackingFieldRow& row);

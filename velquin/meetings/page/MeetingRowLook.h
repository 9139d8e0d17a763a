#pragma once

#include <windows.h>

#include <initializer_list>

#include "UIlib.h"

// The looks the meetings page's rows switch between: 0 normal, 1 hot
// (pointer or keyboard over it), 2 selected.
enum MeetingRowLookState : int { kRowLookNormal = 0, kRowLookHot = 1, kRowLookSelected = 2 };

// What one row hands to ApplyItemLook: its container, up to four labels
// with their layout colours, and its two buttons (any may be null).
struct MeetingRowLookParts {
    DuiLib::CControlUI* container = nullptr;
    DuiLib::CLabelUI* labels[4] = {};
    DWORD labelColours[4] = {};
    DuiLib::CButtonUI* primary = nullptr;
    DuiLib::CButtonUI* secondary = nullptr;
    // The personal-meeting-ID row's selected picture has its own name.
    bool personalRow = false;
};

// Applies look `state` to the row's parts; any other state changes nothing.
void ApplyItemLook(int state, const MeetingRowLookParts& parts);

// The look a row's DuiLib state asks for.
int RowLookOf(bool selected, bool hot);

// The fixed height a label needs for its text wrapped within `width`
// (logical pixels, its text padding not included), at least its minimum
// height; 0 when it cannot be measured.
int WrappedLabelHeight(DuiLib::CLabelUI* label, int width);

// Fits a row to its wrapped topic: the topic label gets the height its
// text needs within the row's width (the row's fixed width, less paddings,
// while it is not laid out yet), and the row the topic's height plus the
// fixed heights of the visible `lines`, the label container's insets and 5,
// at least `minHeight`. Nothing without the (visible) topic or containers.
void FitRowToTopic(DuiLib::CControlUI* row, DuiLib::CControlUI* container, DuiLib::CContainerUI* labels,
                   DuiLib::CLabelUI* topic, std::initializer_list<DuiLib::CLabelUI*> lines, int minHeight);

// Gives both buttons the larger of their widths (minimum or fixed, each
// only when `onlyVisible` is false or it is visible) as fixed width, and
// `column` that width plus the primary button's left and right padding.
void EqualizeRowButtons(DuiLib::CButtonUI* primary, DuiLib::CButtonUI* secondary, DuiLib::CControlUI* column,
                        bool onlyVisible);

#pragma once

#include <windows.h>

// The colours (ARGB) and action-button kinds the directory's rows share.
namespace contactsrow {
constexpr DWORD kDarkText = 0xFF232333;
constexpr DWORD kGreyText = 0xFF747487;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kHoverGrey = 0xFFEAEAEA;
constexpr DWORD kSelectionBlue = 0xFF0E71EB;
constexpr DWORD kRed = 0xFFFF4242;
constexpr DWORD kSelectedRed = 0xFFFF6060;
// Kinds of SetContactActionButtonImages.
constexpr int kChatButton = 0;
constexpr int kSessionButton = 1;
constexpr int kMeetButton = 2;
constexpr int kPhoneButton = 3;
constexpr int kMoreButton = 4;

// After a system-colour change, the row under the list's hover takes the
// look of the new colour mode: in high contrast its hover look (on while
// selected or hovered), else its selected look (on while selected).
template <class Row>
void ApplyColourModeLook(Row* row, bool highContrast) {
    if (!row) return;
    if (highContrast) row->SetHoverLook(row->IsSelected() || row->IsHot());
    else row->SetSelectedLook(row->IsSelected());
}
}  // namespace contactsrow

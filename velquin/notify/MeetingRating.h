#pragma once

#include <initializer_list>

#include <windows.h>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}

// Sends a meeting rating to the host: the text is the quality, two spaces,
// a line break and the rating request's context text; the values carry
// "quality", the signed-in user's "email" when there is a profile, and
// "addComments" when the comment is not empty. Nothing without the host.
void SubmitMeetingRating(const Cmm::CStringT<wchar_t>& quality, const Cmm::CStringT<wchar_t>& comment,
                         const Cmm::CStringT<wchar_t>& context);

// A button press on a rating window: true when it lies outside every given
// control (null ones are skipped), in which case the window is told to drag
// itself from that point (WM_NCLBUTTONDOWN with HTCAPTION, posted).
bool DragFromBodyPress(HWND window, LPARAM clientPoint, std::initializer_list<DuiLib::CControlUI*> controls);

#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CButtonUI;
}

// Image attribute strings of buttons. A format holds one %s for the image
// name; an empty format means the default one (a centred resource image
// that follows high-contrast colours). An empty name gives an empty image.

// The default format, built once.
const Cmm::CStringT<wchar_t>& GetDefaultImageAttributeFormat();
void FormatImageAttribute(const Cmm::CStringT<wchar_t>& format, Cmm::CStringT<wchar_t>& out, const wchar_t* name);
// The four fore images (normal, hot, pushed, disabled) of a button.
void SetButtonForeImageSet(const Cmm::CStringT<wchar_t>& format, DuiLib::CButtonUI* button, const wchar_t* normal,
                           const wchar_t* hot, const wchar_t* pushed, const wchar_t* disabled);
// The four background state images of a button.
void SetButtonStateImageSet(const Cmm::CStringT<wchar_t>& format, DuiLib::CButtonUI* button, const wchar_t* normal,
                            const wchar_t* hot, const wchar_t* pushed, const wchar_t* disabled);
// The images of a contact action button by kind (0, 1 chat; 2 meet; 3
// phone; 4 more; 5 add contact) and by whether its row is selected. Nothing
// for a null button or a negative kind; kinds above 5 change nothing.
void SetContactActionButtonImages(bool rowSelected, DuiLib::CButtonUI* button, int kind, bool withVideo);

#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}

// The animation that rains an image over a message list. Until the message
// list's renderers land it draws nothing: it remembers its list and image
// and counts the plays asked of it.
class CEmojiRainLayer {
public:
    // The list the layer covers (not owned).
    void AttachToList(DuiLib::CControlUI* list) { this->list = list; }
    void SetImage(const Cmm::CStringT<wchar_t>& name) { image = name; }
    void Play() { ++plays; }

    DuiLib::CControlUI* list = nullptr;
    Cmm::CStringT<wchar_t> image;
    int plays = 0;
};

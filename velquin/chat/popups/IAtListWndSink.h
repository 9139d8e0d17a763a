#pragma once

#include "Cmm/CmmString.h"

// Told which row the user chose in a compose box's mention list; the
// compose box's input helper implements it.
class IAtListWndSink {
public:
    virtual ~IAtListWndSink() = default;
    // `rowKind`: 1 a command, 2 everyone, 3 a person, 4 a channel; `id` and
    // `text` are the row's id and shown name.
    virtual void OnAtListItemChosen(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& text,
                                    int rowKind) = 0;
};

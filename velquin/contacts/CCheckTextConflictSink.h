#pragma once

#include "Cmm/CmmString.h"

// Answers whether a name may not be used for a new personal contact group
// (or as the new name of one). The contacts directory implements it and
// hands it to the create-custom-group dialog.
class CCheckTextConflictSink {
public:
    virtual ~CCheckTextConflictSink() = default;
    // True when `name` is taken.
    virtual bool IsNameTaken(const Cmm::CStringT<wchar_t>& name) = 0;
};

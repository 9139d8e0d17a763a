#pragma once

#include "Cmm/CmmString.h"
#include "dialogs/CSimpleModifyDialog.h"

// Answers whether a name may not be used for a new personal contact group
// (or as the new name of one). The contacts directory implements it and
// hands it to the create-custom-group dialog; the rename dialog asks it as
// its validator.
class CCheckTextConflictSink : public ISimpleModifyValidator {
public:
    ~CCheckTextConflictSink() override = default;
    // True when `name` is taken.
    virtual bool IsNameTaken(const Cmm::CStringT<wchar_t>& name) = 0;
    int IsTextRejected(const Cmm::CStringT<wchar_t>& text) override { return IsNameTaken(text) ? 1 : 0; }
};

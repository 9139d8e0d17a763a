#pragma once

#include "UIlib.h"

// A one-line reminder (layout 216) that a meeting window inserts into its
// form where a change also applies to the personal meeting: "this change
// applies to every meeting of your personal meeting ID". 65 logical pixels
// high, 83 for the Russian UI.
class CPMIChangeReminder : public DuiLib::CContainerUI {
public:
    static constexpr UINT kLayout = 216;
    static constexpr int kHeight = 65;
    static constexpr int kRussianHeight = 83;
    static constexpr int kRussianLanguage = 1049;

    // Builds the layout into the reminder and shows `owner` (the container
    // it is made for, which must outlive it).
    CPMIChangeReminder(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                       DuiLib::CContainerUI* owner);

    // Fills the text; sizes the reminder, the text and the owner for the UI
    // language.
    void DoInit() override;

    DuiLib::CContainerUI* GetOwnerContainer() const { return owner_; }
    // The UI language the height is chosen for; the module's by default.
    static int& LanguageOverride();

private:
    DuiLib::CContainerUI* owner_;
};

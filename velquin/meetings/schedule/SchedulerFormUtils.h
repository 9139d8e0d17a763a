#pragma once

#include "UIlib.h"

// Small control helpers the schedule-meeting window's files share. Each
// does nothing for a null control.
namespace schedform {

// Section "PT" of the property store, where the window remembers choices.
constexpr const wchar_t* kSection = L"PT";

inline void Check(DuiLib::COptionUI* option, bool on) {
    if (option) option->Selected(on, false);  // no "selectchanged"
}

inline void Show(DuiLib::CControlUI* control, bool on) {
    if (control && control->IsOwnVisible() != on) control->SetVisible(on);
}

inline void Enable(DuiLib::CControlUI* control, bool on) {
    if (control) control->SetEnabled(on);
}

inline bool Selected(const DuiLib::COptionUI* option) {
    return option && option->IsSelected();
}

// Visible by its own flag, whatever its containers' state.
inline bool Shown(const DuiLib::CControlUI* control) {
    return control && control->IsOwnVisible();
}

}  // namespace schedform

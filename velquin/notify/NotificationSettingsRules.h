#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "host/IQumoMessenger.h"

class CQUIWindowBaseImpl;

// What the notification settings report and windows share.

// The buddy the settings look at for an id: only ids the messenger has an
// entry for count, then its buddy (the contact list first, else the
// directory's); null otherwise.
// `fromContacts` (when given) tells whether the contact list had it.
IHostBuddy* FindSettingsBuddy(IHostMessenger& messenger, const Cmm::CStringT<wchar_t>& id,
                              bool* fromContacts = nullptr);
// A stored contact id the report counts: a buddy that is no robot, not
// blocked by the user and not barred by policy.
bool IsCountedContactException(IHostMessenger& messenger, const Cmm::CStringT<wchar_t>& id);
// An id the contact settings window lists: counted as above, and neither a
// room-like account nor one the user may not chat with.
bool IsListableContact(IHostMessenger& messenger, const Cmm::CStringT<wchar_t>& id);
// The same test, giving the buddy it looked at (null when the id is not
// listed) and, in `fromContacts`, whether the contact list had it.
IHostBuddy* ListableBuddy(IHostMessenger& messenger, const Cmm::CStringT<wchar_t>& id, bool* fromContacts = nullptr);

// Sorts ids by the names `nameOf` gives, without case; ids without a name
// (empty) go last; equal names keep their order.
void SortIdsByName(std::vector<Cmm::CStringT<wchar_t>>& ids,
                   Cmm::CStringT<wchar_t> (*nameOf)(IHostMessenger&, const Cmm::CStringT<wchar_t>&),
                   IHostMessenger& messenger);
// The same order for names already known: the indexes of `names` in it.
std::vector<size_t> NameOrder(const std::vector<Cmm::CStringT<wchar_t>>& names);

// Centres a settings window over the client's settings window (class
// "QPSettingWndClass", title string 6012; the screen without it), shows it,
// brings it forward with input attached and gives `focus` the keyboard.
void ShowSettingsWindowCentered(CQUIWindowBaseImpl& window, DuiLib::CControlUI* focus);
// The search box's background: focused or normal.
void ApplySearchBoxLook(DuiLib::CControlUI* box, bool focused);
// Fits a label's height to its text at `width` logical pixels (scaled).
void FitLabelHeight(CQUIWindowBaseImpl& window, DuiLib::CLabelUI* label, int width);
// The rows' height and their background while hot or selected, and else.
constexpr int kSettingsRowHeight = 30;
constexpr DWORD kSettingsRowHotColor = 0xFFE6F1F8;
constexpr DWORD kSettingsRowColor = 0xFFFFFFFF;

// A control of the window's layout by name and class; null when missing.
template <class T>
T* NamedControl(DuiLib::CPaintManagerUI* pm, const wchar_t* name) {
    return pm ? dynamic_cast<T*>(pm->FindControl(name)) : nullptr;
}

// Shows or hides a control (null: nothing) only when that changes it.
void ShowControl(DuiLib::CControlUI* control, bool shown);
// The text in lower case, as the searches and comparisons without case use it.
std::wstring LowerText(const Cmm::CStringT<wchar_t>& text);
// Sets the named controls' texts to localized strings (missing ones skipped).
void SetTexts(DuiLib::CPaintManagerUI* pm, std::initializer_list<std::pair<const wchar_t*, int>> texts);
// Gives a rich edit the change notice and an accessible prefix
// ("<prefix>: ").
void PrepareSearchBox(DuiLib::CControlUI* box, const Cmm::CStringT<wchar_t>& prefix, const Cmm::CStringT<wchar_t>& prompt);

#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"

// What the directory list and its rows report to the directory controller.
// `index` is always the row's index in the list. The report of
// CPTUIEventHandlerBase::OnViewEvent carries kind 0 (view ready), 1 (view
// going) and 3 (a ContactsCommand, its value in `param2`).
class CContactsDirectoryEventHandler : public CPTUIEventHandlerBase {
public:
    // A category row is to expand or collapse (click, Enter or Space, Left on
    // an expanded row, Right on a collapsed one).
    virtual void OnCategoryToggle(int index, int categoryKind, const Cmm::CStringT<wchar_t>& groupId) = 0;
    // Shows the contact of the buddy row in the detail pane.
    virtual void ShowDetail(int index, const Cmm::CStringT<wchar_t>& buddyId) = 0;
    // Raised by buddy and category rows after the list changed their hover or
    // selection.
    virtual void OnItemHover(int index, bool hovered) = 0;
    virtual void OnItemSelect(int index, bool selected) = 0;
    // The list's vertical scroll bar moved.
    virtual void OnListScroll() = 0;
    // A contact menu is asked for: Shift+F10 (byKeyboard 1), a right click
    // (byRightClick 1) or the row's more button (both 0). `sessionFolded` is
    // the row's flag: the text-message action sits in the chat button.
    virtual void OnBuddyMenu(int index, const Cmm::CStringT<wchar_t>& buddyId, int byKeyboard, int byRightClick,
                             int sessionFolded) = 0;
    // The buttons of a buddy row.
    virtual void OnBuddyChat(int index) = 0;
    virtual void OnBuddySession(int index) = 0;
    virtual void OnBuddyMeet(int index, int withVideo) = 0;
    virtual void OnBuddyPhone(int index) = 0;
    // Resends the contact invitation to the row's e-mail (no row raises it).
    virtual void OnBuddyEmail(int index) = 0;
    virtual void OnRequestAccept(int index) = 0;
    virtual void OnRequestIgnore(int index) = 0;
    // The options button of a custom group's category row.
    virtual void OnCategoryOptions(int index, const Cmm::CStringT<wchar_t>& groupId) = 0;
    // The list selected the row by keyboard: focus moves into the detail pane.
    virtual void OnKeyboardSelect(int index) = 0;
};

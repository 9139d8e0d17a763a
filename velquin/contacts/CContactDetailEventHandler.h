#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"

class CContactsMemberItem;

// What the detail pane and its member rows report to the detail controller.
// Besides these, the pane reports kind 0 (ready), 1 (going) and 11 (key down:
// the virtual key in the first value) through OnViewEvent.
class CContactDetailEventHandler : public CPTUIEventHandlerBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // The star was checked or unchecked by the user.
    virtual void OnFavoriteChanged(bool checked) = 0;
    // An action button: 20101 chat, 20102 meet, 20103 call, 20104 edit,
    // 72353 text message.
    virtual void OnAction(int code) = 0;
    // The member list scrolled; `atEnd` when it reached its end.
    virtual void OnMembersScroll(int range, int position, bool atEnd) = 0;
    // The member list laid its rows out again.
    virtual void OnMembersUpdated() = 0;
    // Whether the member owns or administers the shown channel.
    virtual bool IsMemberManager(const Text& memberId) = 0;
    // The member's context menu, at the row (keyboard) or the cursor.
    virtual void ShowMemberMenu(CContactsMemberItem* row, bool byKeyboard) = 0;
    // The shared member buttons and a double click.
    virtual void OnMemberChat(const Text& memberId) = 0;
    virtual void OnMemberMeet(const Text& memberId) = 0;
    virtual void OnMemberCall(const Text& memberId) = 0;
    // A member row's look follows selection and hover.
    virtual void OnMemberSelect(int index, bool selected, bool hovered) = 0;
    // Whether `id` is the signed-in user (no case).
    virtual bool IsMyself(const Text& id) = 0;
    // The shared more button: the member's session menu at `point` (screen).
    virtual void ShowMemberSessionMenu(const Text& memberId, POINT point) = 0;
    // The pointer entered (0) or left (1) a member row: the shared buttons move.
    virtual void OnMemberHover(int kind, int index, POINT point) = 0;
    // The member list selected row `index` (`previous` before).
    virtual void OnMemberItemSelect(int index, int previous) = 0;
    // Whether the user owns or administers the shown channel.
    virtual bool CanActOnMembers() = 0;
    // Whether a channel is shown (state 8).
    virtual bool IsShowingChannel() = 0;
};

#pragma once

#include "bases/CPTUIEventHandlerBase.h"

// What the meeting detail pane reports to its controller: its life events
// (OnViewEvent, kinds 0 and 1) and the clicks of its buttons and links.
class CMeetingsPageDetailEventHandler : public CPTUIEventHandlerBase {
public:
    // "detail_btn_start": starts the meeting or joins the calendar event.
    virtual void OnStartClicked() = 0;
    // "detail_btn_edit".
    virtual void OnEditClicked() = 0;
    // "detail_btn_copy": copies the invitation, asking the host for it first
    // when it is not known yet.
    virtual void OnCopyInvitationClicked() = 0;
    // "detail_btn_delete": asks the user first.
    virtual void OnDeleteClicked() = 0;
    // "detail_btn_join_from_a_room" and "pmi_btn_join_from_a_room".
    virtual void OnJoinFromRoomClicked() = 0;
    // The show/hide-invitation link of either content.
    virtual void OnToggleInvitation() = 0;
    // "pmi_btn_start".
    virtual void OnStartPersonalMeetingClicked() = 0;
    // "pmi_btn_copy": whether it acted.
    virtual bool OnCopyPersonalInvitationClicked() = 0;
    // "pmi_btn_edit".
    virtual void OnEditPersonalMeetingClicked() = 0;
};

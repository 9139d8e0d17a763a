#pragma once

#include "menus/CPTMenuController.h"

// The new-meeting menu (with the personal-meeting-ID sub-menu) controller, a child of the menu root; its window and
// entries come with that menu.
class CNewMeetingMenuController : public CPlainMenuController {
public:
    explicit CNewMeetingMenuController(CPTUIControllerBase* parent) : CPlainMenuController(parent, kNewMeetingMenuControllerId) {}
};

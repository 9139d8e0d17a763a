#pragma once

#include "menus/CPTMenuController.h"

// The upcoming-meeting bar menu controller, a child of the menu root; its window and
// entries come with that menu.
class CBarUpComingMeetingMenuController : public CPlainMenuController {
public:
    explicit CBarUpComingMeetingMenuController(CPTUIControllerBase* parent) : CPlainMenuController(parent, kUpcomingBarMenuControllerId) {}
};

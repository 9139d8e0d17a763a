#pragma once

#include "menus/CPTMenuController.h"

// The share menu controller, a child of the menu root; its window and
// entries come with that menu.
class CShareMenuController : public CPlainMenuController {
public:
    explicit CShareMenuController(CPTUIControllerBase* parent) : CPlainMenuController(parent, kShareMenuControllerId) {}
};

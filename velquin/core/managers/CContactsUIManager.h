#pragma once

#include "managers/IPTUIContactsManager.h"

// The contacts UI manager; it has no operations of its own yet.
class CContactsUIManager : public IPTUIContactsManager {};

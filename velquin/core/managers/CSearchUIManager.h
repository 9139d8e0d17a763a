#pragma once

#include "managers/IPTUISearchManager.h"

// The search UI manager; it has no operations of its own yet.
class CSearchUIManager : public IPTUISearchManager {};

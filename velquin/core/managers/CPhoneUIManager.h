#pragma once

#include "managers/IPTUIPhoneManager.h"

// The phone UI manager; it has no operations of its own yet.
class CPhoneUIManager : public IPTUIPhoneManager {};

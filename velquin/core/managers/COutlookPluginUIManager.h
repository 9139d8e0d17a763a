#pragma once

#include "managers/IOutlookPluginUIManager.h"

// The Outlook plug-in UI manager; it has no operations of its own yet.
class COutlookPluginUIManager : public IOutlookPluginUIManager {};

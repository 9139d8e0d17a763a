#pragma once

#include <memory>

#include "DispatchBase.h"
#include "OutlookStore.h"

// The stand-in's Application object over a freshly loaded store (one
// reference). CreateInstance of the class factory gives it.
DispatchBase* NewOutlookApplication(std::shared_ptr<OutlookStore> store);

// "YYYY-MM-DD HH:MM" <-> OLE date; minutes since the OLE epoch.
bool ParseStoreTime(const std::string& text, double& date);
std::string StoreTime(double date);
long long DateMinutes(double date);

#pragma once

#include <windows.h>

#include <ctime>

#include "meetings/calendar/DispatchObject.h"
#include "meetings/calendar/OutlookHandOffRecord.h"

// Drives Outlook's object model for one hand-off: finds the meeting's
// appointment among today's (by its number property or its stored global
// id) and updates it, or creates a new one, then displays it. Runs on the
// hand-off's worker thread inside its own single-threaded apartment; makes
// no host call. `today` is the local date the search covers.
OutlookHandOffResult RunOutlookAutomation(const OutlookHandOffRecord& record, const std::tm& today);

// The class Outlook is created from: "Outlook.Application"
// {0006F03A-0000-0000-C000-000000000046}, unless replaced (tests name a
// class nobody registered). Set it only while no hand-off runs.
const CLSID& OutlookApplicationClassId();
void SetOutlookApplicationClassId(const CLSID* classId);

// Whether the maker's add-in is installed and connected (the last of the
// matching add-ins decides).
bool IsQumoAddInConnected(const DispatchObject& application);
// Fills the appointment from the record (saving it first when it
// `existing`) and displays it; the first failure is returned.
HRESULT FillAppointment(const OutlookHandOffRecord& record, const DispatchObject& appointment, bool existing,
                        bool connected);

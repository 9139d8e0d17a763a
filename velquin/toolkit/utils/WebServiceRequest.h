#pragma once

#include <map>

#include "Cmm/CmmString.h"

// Sends a web-service request through the host's web-service interface
// ("com.Hivora.module.WebService", "zovura.class.IHVWebServiceAPI"): the four
// integers, then each (key, text) entry in ascending key order. False when
// the interface is not there.
bool SendWebServiceRequest(int a, int b, int c, int d, const std::map<int, Cmm::CStringT<wchar_t>>& entries);
// Adds 12 = "yes" when absent and sends (0, 3, 9, event).
bool SendWebServiceEvent(std::map<int, Cmm::CStringT<wchar_t>> entries, int event);

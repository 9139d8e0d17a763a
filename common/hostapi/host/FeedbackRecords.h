#pragma once
#include <cstdint>

#include "Cmm/CmmString.h"

// Records of the update the host requires and of a problem report, handed
// between the host and the UI module by value.

// An update the host says must be installed. The four values and the
// further text are the host's own: the module copies them and hands them
// back with BeginForcedUpdate.
struct ForceUpdateInfo {
    int32_t values[4] = {0, 0, 0, 0};
    // Opened in download-page mode; empty: no download button then.
    Cmm::CStringT<wchar_t> downloadAddress;
    // Shown in the notice; empty: the host's latest version is asked for.
    Cmm::CStringT<wchar_t> version;
    Cmm::CStringT<wchar_t> furtherText;
};

// A problem the user reports to the service.
struct ProblemReportInfo {
    int32_t feature = 4;
    int32_t problemKind = 41;
    // Seconds since 1970, from the local date and time the user gave.
    int64_t time = 0;
    Cmm::CStringT<wchar_t> topic;
    Cmm::CStringT<wchar_t> ticketNumber;
    Cmm::CStringT<wchar_t> furtherTexts[2];
    Cmm::CStringT<wchar_t> contextText;
    bool includeInformation = true;
};

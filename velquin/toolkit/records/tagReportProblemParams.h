#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// What the report-problem window hands the host when the user sends a
// report. A value.
struct tagReportProblemParams {
    int32_t featureType = 4;
    int32_t reportType = 41;  // always 41 for feature type 4
    int64_t problemTime = 0;  // Cmm::Time of the date and time picked
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> ticketId;  // empty unless the ticket box is checked
    Cmm::CStringT<wchar_t> thirdText;
    Cmm::CStringT<wchar_t> fourthText;
    Cmm::CStringT<wchar_t> openingText;  // the text the window was opened with
    int32_t includeInformation = 1;
};

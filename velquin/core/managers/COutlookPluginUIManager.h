#pragma once

#include <string>

#include "Cmm/CmmString.h"
#include "managers/IOutlookPluginUIManager.h"

// The Outlook scheduling add-in's manager. Its state lives in the
// application properties and the host.
class COutlookPluginUIManager : public IOutlookPluginUIManager {
public:
    void HandleScheduleRequest() override;
    void SendScheduleParameters() override;
    void ApplyStoredScheduleRequest() override;

    // The scheduling parameters as compact JSON (UTF-8); empty without host
    // API or profile. The text carries secrets: it goes to the host's
    // add-in channel only.
    std::string BuildScheduleParameters();
    // The "setting"."scheduleFor" user of a stored request; empty when the
    // request is empty, lacks the 13-semicolon separator or its JSON does not
    // carry the user.
    static Cmm::CStringT<wchar_t> ParseScheduleFor(const Cmm::CStringT<wchar_t>& stored);
};

#include "managers/COutlookPluginUIManager.h"

void COutlookPluginUIManager::HandleScheduleRequest() {}
void COutlookPluginUIManager::SendScheduleParameters() {}
void COutlookPluginUIManager::ApplyStoredScheduleRequest() {}
std::string COutlookPluginUIManager::BuildScheduleParameters() { return std::string(); }
Cmm::CStringT<wchar_t> COutlookPluginUIManager::ParseScheduleFor(const Cmm::CStringT<wchar_t>&) {
    return Cmm::CStringT<wchar_t>();
}

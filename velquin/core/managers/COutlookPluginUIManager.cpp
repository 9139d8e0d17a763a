#include "managers/COutlookPluginUIManager.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "host/IHVPTAppAPI.h"
#include "managers/IMeetingScheduleUIManager.h"
#include "managers/JsonText.h"
#include "registry/PTUIAccessors.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr wchar_t kScheduleRequestKey[] = L"com.qumo.client.schdulePara";
constexpr wchar_t kSection[] = L"PT";
constexpr int kSeparatorLength = 13;

WideText StoredRequest() {
    WideText stored;
    Cmm::GetQumoAppPropData()->ReadValue(kScheduleRequestKey, stored, kSection);
    return stored;
}

// The host's identity of the user to schedule for: the host id of the
// schedule-for entry with that e-mail, else the text as it came.
WideText ResolveScheduleForIdentity(IHVPTAppAPI* host, const WideText& user) {
    if (user.IsEmpty()) return user;
    for (int i = 0, n = host->GetScheduleForCount(); i < n; ++i) {
        tagHVScheduleForUser entry;
        if (!host->GetScheduleForUser(i, entry)) continue;
        WideText email = entry.email;
        if (email.Trim().CompareNoCase(user) == 0 && !entry.hostId.IsEmpty()) return entry.hostId;
    }
    return user;
}

}  // namespace

WideText COutlookPluginUIManager::ParseScheduleFor(const WideText& stored) {
    if (stored.IsEmpty() || !stored.Find(L";;;;;;;;;;;;;")) return WideText();
    const wchar_t* first = stored.Find(L';');
    const std::string json = Cmm::W2UTF8(stored.Mid(static_cast<int>(first - stored.GetString()) + kSeparatorLength))
                                 .GetString();
    Json::Value root;
    if (!ParseJsonText(json, root) || !root.isObject() || !root["setting"].isObject()) return WideText();
    const Json::Value& user = root["setting"]["scheduleFor"];
    return user.isString() ? Cmm::UTF82W(Cmm::CStringT<char>(user.asCString())) : WideText();
}

void COutlookPluginUIManager::HandleScheduleRequest() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingService* service = GetHostAppAPISlot10();
    IMeetingScheduleUIManager* schedule = GetMeetingScheduleUIManager();
    if (!host || !service || !schedule) return;
    const WideText stored = StoredRequest();
    if (!stored.IsEmpty()) {
        service->SetScheduleFor(ResolveScheduleForIdentity(host, ParseScheduleFor(stored)));
        service->StartAddinScheduling();
        return;
    }
    Cmm::GetQumoAppPropData()->WriteValue(L"calendarID", L"Outlook", kSection, 0);
    schedule->OpenScheduleWindow();
}

// The parameters carry the presence token and password: they go to the
// host's add-in channel and nowhere else (no debugger output, no file).
void COutlookPluginUIManager::SendScheduleParameters() {
    IHVPTAppAPI* host = GetHostAppAPI();
    const std::string parameters = BuildScheduleParameters();
    if (host && !parameters.empty()) host->SendToAddin(6, parameters, std::string());
}

void COutlookPluginUIManager::ApplyStoredScheduleRequest() {
    IHVMeetingService* service = GetHostAppAPI() ? GetHostAppAPISlot10() : nullptr;
    if (!service) return;
    const WideText stored = StoredRequest();
    if (stored.IsEmpty()) return;
    service->SendAddinRequest(stored);
    Cmm::GetQumoAppPropData()->WriteValue(kScheduleRequestKey, WideText(), kSection, 0);
}

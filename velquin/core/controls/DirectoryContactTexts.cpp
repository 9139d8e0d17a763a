#include "controls/DirectoryContactTexts.h"

#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

// Localized labels of phone types 1-16.
const int kPhoneTypeStrings[16] = {70358, 70373, 70374, 70375, 70376, 70377, 70378, 70379,
                                   70362, 70359, 70360, 70357, 70354, 70355, 70361, 70356};

}  // namespace

IHVDirectoryContact* FindDirectoryContact(const WideText& id) {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVDirectoryService* directory = host ? host->GetDirectoryService() : nullptr;
    return directory ? directory->FindContact(id) : nullptr;
}

WideText GetDirectoryContactDisplayName(IHVDirectoryContact* contact, bool withFallback) {
    if (!contact) return WideText();
    WideText name = contact->GetFirstName();
    const WideText second = contact->GetLastName();
    if (name.IsEmpty()) name = second;
    else if (!second.IsEmpty()) name += L" " + second;
    if (name.IsEmpty() && withFallback) {
        name = GetFirstContactAddress(contact);
        if (name.IsEmpty()) name = contact->GetEmail();
    }
    return name;
}

WideText GetFirstContactAddress(IHVDirectoryContact* contact) {
    if (!contact) return WideText();
    for (const auto& phone : contact->GetPhones())
        if (!phone.second.IsEmpty()) return phone.second;
    for (const auto& address : contact->GetAddresses())
        if (!address.second.IsEmpty()) return address.second;
    return WideText();
}

void GetPhoneTypeLabel(WideText& label, int phoneType) {
    if (phoneType >= 1 && phoneType <= 16) label = LoadResString(kPhoneTypeStrings[phoneType - 1]);
    label += L": ";
}

void FillContactEntries(IHVDirectoryContact* contact, std::vector<std::pair<WideText, WideText>>& entries) {
    if (!contact) return;
    for (const auto& phone : contact->GetPhones()) {
        WideText label;
        GetPhoneTypeLabel(label, phone.first);
        entries.emplace_back(label, phone.second);
    }
    for (const auto& address : contact->GetAddresses()) entries.emplace_back(address.first + L":", address.second);
}

int FillDirectoryContactRecord(DirectoryContactRecord& record, const WideText& id) {
    IHVDirectoryContact* contact = FindDirectoryContact(id);
    if (!contact) return 0;
    record.name = GetDirectoryContactDisplayName(contact, false);
    record.nameWithFallback = GetDirectoryContactDisplayName(contact, true);
    const int kind = contact->GetKind();
    if (kind == 1) record.kindLabel = LoadResString(70352);
    else if (kind == 2 || kind == 3) record.kindLabel = LoadResString(70353);
    record.email = contact->GetEmail();
    FillContactEntries(contact, record.entries);
    return 1;
}

bool IsContactNameLess(IHVDirectoryContact* a, IHVDirectoryContact* b) {
    WideText left = GetDirectoryContactDisplayName(a, true), right = GetDirectoryContactDisplayName(b, true);
    left.MakeLower();
    right.MakeLower();
    return left < right;
}

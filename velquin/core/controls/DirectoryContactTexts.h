#pragma once

#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

class IHVDirectoryContact;

// The display texts of a directory contact, as the contacts and search
// views show them.

using WideText = Cmm::CStringT<wchar_t>;

struct DirectoryContactRecord {
    WideText name;              // without fallback
    WideText nameWithFallback;  // with fallback to the first address, then the e-mail
    WideText email;
    WideText kindLabel;  // string 70352 for kind 1, 70353 for kinds 2 and 3
    std::vector<std::pair<WideText, WideText>> entries;  // (label, value): phones, then further addresses
};

// The host's directory contact of an id (through its directory service), or null.
IHVDirectoryContact* FindDirectoryContact(const WideText& id);
// "First Last", or whichever part there is; with `withFallback` an empty
// name becomes the first address, else the e-mail. Empty for null.
WideText GetDirectoryContactDisplayName(IHVDirectoryContact* contact, bool withFallback);
// The first non-empty phone number (in type order), else the first
// non-empty further address, else empty.
WideText GetFirstContactAddress(IHVDirectoryContact* contact);
// Replaces `label` by the phone type's localized label (types 1-16) and
// appends ": "; other types keep the label and only get ": ".
void GetPhoneTypeLabel(WideText& label, int phoneType);
// Appends (phone-type label, number) for every phone, then (label + ":",
// value) for every further address.
void FillContactEntries(IHVDirectoryContact* contact, std::vector<std::pair<WideText, WideText>>& entries);
// 1 after filling the record from the contact of `id`; 0 (record untouched)
// when there is none.
int FillDirectoryContactRecord(DirectoryContactRecord& record, const WideText& id);
// Orders contacts by their lower-cased display names with fallback.
bool IsContactNameLess(IHVDirectoryContact* a, IHVDirectoryContact* b);

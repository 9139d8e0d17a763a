#include "managers/CPhoneUIManager.h"

#include "controls/DirectoryContactTexts.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

using Text = IPTUIPhoneManager::Text;
using ns_qumo_messager::qBuddyInfo;

// What the SIP-call plug-in answers at the places of its manager that the
// phone questions ask.
int AllowsCalls(ptui_sipcall_plugin_manager* sip) { return sip->PassThrough9(); }
int DirectNumberMode(ptui_sipcall_plugin_manager* sip) { return sip->PassThrough15(); }
int ExtensionMode(ptui_sipcall_plugin_manager* sip) { return sip->PassThrough26(); }
int PhoneFeatureOn(ptui_sipcall_plugin_manager* sip) { return sip->PassThrough27(); }
int PhoneState(ptui_sipcall_plugin_manager* sip) { return sip->PassThrough29(); }

bool FindContact(const Text& id, qBuddyInfo& out) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && !id.IsEmpty() && messenger->FindBuddy(id, out);
}

bool FindMyContact(qBuddyInfo& out) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && FindContact(messenger->GetMyJid(), out);
}

IHVPhoneNumberService* PhoneNumbers() {
    IHVPTAppAPI* api = GetHostAppAPI();
    return api ? api->GetPhoneNumberService() : nullptr;
}

Text PlusCode(const Text& code, const Text& number) {
    Text out(L"+");
    out += code;
    out += L" ";
    out += number;
    return out;
}

// A directory label without its trailing blanks and then its last
// character ("Mobile: " becomes "Mobile").
Text TrimLabel(const Text& label) {
    std::wstring text = label.c_str();
    while (!text.empty() && text.back() == L' ') text.pop_back();
    if (!text.empty()) text.pop_back();
    return text.c_str();
}

}  // namespace

int HasDistinctSecondId(int64_t first, int64_t second) { return first != 0 && second != 0 && second != first ? 1 : 0; }

Text CPhoneUIManager::GetContactPhoneDisplay(const Text& contactId) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    qBuddyInfo me;
    if (!sip || !AllowsCalls(sip) || !messenger || !FindMyContact(me)) return Text();
    if (_wcsicmp(contactId.c_str(), me.jid.c_str()) == 0) return Text();
    Text text;
    std::vector<Text> numbers;
    if (DirectNumberMode(sip)) GetSipNumberForContact(contactId, text, numbers);
    else if (ExtensionMode(sip)) GetDirectNumberText(contactId, text);
    if (!text.IsEmpty()) return text;
    qBuddyInfo contact;
    if (!FindContact(contactId, contact)) return Text();
    if (contact.phone.IsEmpty()) return contact.displayNumber;
    return contact.countryCode.IsEmpty() ? contact.phone : PlusCode(contact.countryCode, contact.phone);
}

int CPhoneUIManager::CallContact(const Text& contactId) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    const Text number = GetContactPhoneDisplay(contactId);
    return sip && !number.IsEmpty() ? sip->CallNumber(number.c_str()) : 0;
}

int CPhoneUIManager::IsPhoneNumberCallable(const Text& number) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (!sip || !AllowsCalls(sip) || number.IsEmpty()) return 0;
    tagHVPhoneNumber normalized;
    return NormalizeNumber(normalized, number);
}

int CPhoneUIManager::GetPhoneAction(PhoneActionRecord& out, const Text& contactId) {
    out = PhoneActionRecord();
    out.number = GetContactPhoneDisplay(contactId);
    out.available = IsPhoneNumberCallable(out.number);
    return out.available;
}

int CPhoneUIManager::RunPhoneAction(const Text& contactId) {
    PhoneActionRecord action;
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip && GetPhoneAction(action, contactId) ? sip->CallNumber(action.number.c_str()) : 0;
}

int CPhoneUIManager::GetPluginPhoneState() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip ? PhoneState(sip) : 0;
}

Text CPhoneUIManager::GetContactCountryCode(const Text& contactId) {
    qBuddyInfo contact;
    return FindContact(contactId, contact) ? contact.countryCode : Text();
}

int CPhoneUIManager::NormalizeNumber(tagHVPhoneNumber& number, const Text& text) {
    if (IHVPhoneNumberService* service = PhoneNumbers()) service->NormalizeNumber(text, Text(), Text(), number);
    return number.text.IsEmpty() ? 0 : 1;
}

void CPhoneUIManager::FormatNumberWithCountry(Text& out, const Text& number, const Text& regionCode) {
    out = number;
    IHVPhoneNumberService* service = PhoneNumbers();
    if (!service) return;
    const Text parsed = service->ParseNumber(number, regionCode);
    if (parsed.IsEmpty() && !regionCode.IsEmpty()) out = PlusCode(regionCode, number);
    else if (!parsed.IsEmpty()) out = parsed;
    out = service->FormatForDisplay(out);
}

int CPhoneUIManager::GetSipNumberForContact(const Text& contactId, Text& out, std::vector<Text>& numbers) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    qBuddyInfo contact, me;
    if (!sip || !AllowsCalls(sip) || !FindContact(contactId, contact) || !DirectNumberMode(sip) ||
        !contact.hasSipRecord || !FindMyContact(me))
        return 0;
    bool accepted = false;
    for (const Text& text : me.sipAccepted) accepted = accepted || text == contact.sipSecond;
    if ((accepted && !contact.sipSecond.IsEmpty()) || contact.kind == 8) out = contact.sipFirst;
    numbers = contact.sipNumbers;
    return 1;
}

int CPhoneUIManager::GetDirectNumberText(const Text& contactId, Text& out) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    qBuddyInfo contact;
    if (!sip || !AllowsCalls(sip) || !FindContact(contactId, contact) || DirectNumberMode(sip) || !ExtensionMode(sip))
        return 0;
    if (contact.sipSecond.IsEmpty()) out = contact.displayNumber;
    return 1;
}

bool CPhoneUIManager::AppendNumber(LabelledNumbers& out, const Text& label, const Text& number,
                                   const Text& countryCode) {
    Text formatted;
    FormatNumberWithCountry(formatted, number, countryCode);
    out.emplace_back(label, formatted);
    tagHVPhoneNumber normalized;
    return NormalizeNumber(normalized, formatted) != 0;
}

int CPhoneUIManager::CollectContactNumbers(const Text& contactId, LabelledNumbers& out) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (!sip || !PhoneFeatureOn(sip) || !GetPhoneUIManager()) return -1;
    const size_t before = out.size();
    bool counted = false;
    const Text countryCode = GetContactCountryCode(contactId);
    DirectoryContactRecord directory;
    if (FillDirectoryContactRecord(directory, contactId)) {
        for (const auto& entry : directory.entries) {
            if (IsValidEmailAddress(entry.second)) continue;
            counted = AppendNumber(out, TrimLabel(entry.first), entry.second, countryCode) || counted;
        }
    }
    if (out.size() == before) {
        qBuddyInfo contact;
        if (!FindContact(contactId, contact)) return -1;
        if (AllowsCalls(sip) && DirectNumberMode(sip))
            for (const Text& number : contact.sipNumbers) counted = AppendNumber(out, Text(), number, countryCode) || counted;
        Text first;
        if (!contact.firstNumber.IsEmpty()) {
            FormatNumberWithCountry(first, contact.firstNumber, countryCode);
            counted = AppendNumber(out, LoadResString(70354), contact.firstNumber, countryCode) || counted;
        }
        if (!contact.phone.IsEmpty()) {
            Text phone;
            FormatNumberWithCountry(phone, contact.phone, countryCode);
            if (phone != first)
                counted = AppendNumber(out, LoadResString(contact.firstNumber.IsEmpty() ? 33261 : 70357), contact.phone,
                                       countryCode) ||
                          counted;
        }
    }
    if (out.size() == before) return -1;
    return counted ? 1 : 0;
}

int CPhoneUIManager::EndSipCall() {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    return sip ? sip->EndSipCall() : 0;
}

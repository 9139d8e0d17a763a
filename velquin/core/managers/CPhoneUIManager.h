#pragma once

#include "managers/IPTUIPhoneManager.h"

// The phone UI manager. It keeps nothing: it reads contacts through the
// host's messenger and directory, asks the SIP-call plug-in manager what the
// phone feature allows and formats through the host's phone-number service.
class CPhoneUIManager : public IPTUIPhoneManager {
public:
    Text GetContactPhoneDisplay(const Text& contactId) override;
    int CallContact(const Text& contactId) override;
    int IsPhoneNumberCallable(const Text& number) override;
    int GetPhoneAction(PhoneActionRecord& out, const Text& contactId) override;
    int RunPhoneAction(const Text& contactId) override;
    int GetPluginPhoneState() override;
    Text GetContactCountryCode(const Text& contactId) override;
    int NormalizeNumber(tagHVPhoneNumber& number, const Text& text) override;
    void FormatNumberWithCountry(Text& out, const Text& number, const Text& regionCode) override;
    int GetSipNumberForContact(const Text& contactId, Text& out, std::vector<Text>& numbers) override;
    int GetDirectNumberText(const Text& contactId, Text& out) override;
    int CollectContactNumbers(const Text& contactId, LabelledNumbers& out) override;
    int EndSipCall() override;

private:
    // Appends (label, number formatted with the contact's country code);
    // true when the service takes it for a number.
    bool AppendNumber(LabelledNumbers& out, const Text& label, const Text& number, const Text& countryCode);
};

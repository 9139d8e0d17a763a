#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

struct tagHVPhoneNumber;

// What the phone action of a contact would do: offered or not, and the
// number it calls.
struct PhoneActionRecord {
    int available = 0;
    Cmm::CStringT<wchar_t> number;
};

// The phone UI manager held by the UI-manager registry: which number to
// show or dial for a contact, numbers formatted with their country code,
// and a contact's labelled numbers. Missing messenger, contact, plug-in or
// host service give an empty text, 0 or -1 as each operation says.
class IPTUIPhoneManager {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using LabelledNumbers = std::vector<std::pair<Text, Text>>;  // (label, number)

    virtual ~IPTUIPhoneManager() = default;
    // The number to show for a contact; empty when nothing applies (the
    // user's own contact never has one).
    virtual Text GetContactPhoneDisplay(const Text& contactId) = 0;
    // Has the SIP-call plug-in call the contact's display number; its
    // answer, 0 without plug-in or number.
    virtual int CallContact(const Text& contactId) = 0;
    // The plug-in's phone state; 0 without it.
    virtual int GetPluginPhoneState() = 0;
    // The contact's country code; empty without such a contact.
    virtual Text GetContactCountryCode(const Text& contactId) = 0;
    // Normalizes `text` into `number`; whether the result is not empty.
    virtual int NormalizeNumber(tagHVPhoneNumber& number, const Text& text) = 0;
    // `number` with the country code `regionCode` ("+code number" when the
    // service does not know it as a number of that region), as displayed.
    virtual void FormatNumberWithCountry(Text& out, const Text& number, const Text& regionCode) = 0;
    // The contact's SIP number (and the SIP record's numbers) when the
    // plug-in works with direct numbers; 1 when filled, else 0.
    virtual int GetSipNumberForContact(const Text& contactId, Text& out, std::vector<Text>& numbers) = 0;
    // The contact's default number when the plug-in works with extensions
    // and the contact's SIP record has no second text; 1 when it applied.
    virtual int GetDirectNumberText(const Text& contactId, Text& out) = 0;
    // Appends the contact's labelled numbers. -1: no plug-in with the phone
    // feature, no such contact, or nothing found; 1: at least one entry is
    // a number; 0: entries, none a number.
    virtual int CollectContactNumbers(const Text& contactId, LabelledNumbers& out) = 0;
    // 1 when the SIP-call plug-in may place calls and `number` reads as a
    // phone number; else 0.
    virtual int IsPhoneNumberCallable(const Text& /*number*/) { return 0; }
    // Fills `out` with the contact's phone action (a call of its display
    // number while the plug-in may place calls); returns `out.available`.
    virtual int GetPhoneAction(PhoneActionRecord& out, const Text& /*contactId*/) {
        out = PhoneActionRecord();
        return 0;
    }
    // Runs the contact's phone action when it is offered; the plug-in's
    // answer, else 0.
    virtual int RunPhoneAction(const Text& /*contactId*/) { return 0; }
    // Ends the SIP-call plug-in's call; the plug-in's answer, 0 without one.
    virtual int EndSipCall() { return 0; }
};

// 1 when a record's first id is not 0 and its second is neither 0 nor the
// first; else 0.
int HasDistinctSecondId(int64_t first, int64_t second);

#pragma once

#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

// One contact's details as the detail pane shows them. The detail
// controller fills it from the messenger's buddy (or a cloud contact's
// record); the detail panel turns each field into a key/value row.
struct ContactDetailRecord {
    using Text = Cmm::CStringT<wchar_t>;
    // Texts 1-3: job title, department, location.
    Text text1, text2, text3;
    // Texts 4 and 5: the profile's two phone texts.
    Text text4, text5;
    // Text 6: the number a text-message-only plug-in offers.
    Text text6;
    // Text 7: the e-mail address.
    Text text7;
    // Text 8: the direct number of the calling plug-in.
    Text text8;
    // Texts 9 and 10 are kept, not shown.
    Text text9, text10;
    // The calling plug-in's numbers.
    std::vector<Text> phoneNumbers;
    // Text 11: an app's text; text 12: a room system's address.
    Text text11, text12;
    // (label, value): a cloud contact's numbers and addresses.
    std::vector<std::pair<Text, Text>> pairs;
};

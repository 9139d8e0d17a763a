#pragma once

#include <functional>
#include <vector>

#include "Cmm/CmmString.h"

// Spelling for the compose box's context menu: the system's spell checker
// (Windows 8 and later) behind one small interface, so that the logic
// around it can be tested with a scripted checker where the system has none
// (Wine has no spell checking).
class ISpellCheckService {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~ISpellCheckService() = default;
    // Whether a checker can be used at all.
    virtual bool IsAvailable() = 0;
    // At most `limit` suggestions for `word`, in the checker's order; empty
    // when the word is spelled right or no checker can be made.
    virtual std::vector<Text> Suggest(const Text& word, size_t limit) = 0;
    // Tells the checker to accept `word`; false when it could not.
    virtual bool Ignore(const Text& word) = 0;
};

// The language to check in: `userLanguage` when `isSupported` answers yes
// for it, else "en-US" when that is supported; empty when neither is.
Cmm::CStringT<wchar_t> ChooseSpellCheckLanguage(const Cmm::CStringT<wchar_t>& userLanguage,
                                                const std::function<bool(const wchar_t*)>& isSupported);

// The system's checker: a fresh one for every request, for the user's
// language, or "en-US" when that language is not supported.
ISpellCheckService& GetSystemSpellCheckService();

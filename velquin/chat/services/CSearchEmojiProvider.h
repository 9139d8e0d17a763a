#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

class CEmojiHelper;

// What the compose box asks a suggestion provider to search.
struct EmojiQuery {
    Cmm::CStringT<wchar_t> queryText;  // the compose box's text
    int32_t caret = -1;                // -1: no caret
    int32_t mode = 0;                  // the legacy search runs for modes 1 and 2
};

// One result: a typed name in [start, end) of the searched text.
struct EmojiMatch {
    int32_t kind = 0;  // 1 a legacy shortcut, 2 a Unicode short name
    Cmm::CStringT<wchar_t> sourceText;
    Cmm::CStringT<wchar_t> matchedName;
    int32_t start = 0;
    int32_t end = 0;
};

// A provider that searches the compose box's text for something to suggest
// or replace. Search appends to the results; Reset clears them.
class CSearchSuggestionProvider {
public:
    virtual ~CSearchSuggestionProvider() = default;
    virtual void Search(const EmojiQuery& query) = 0;
    virtual void GetResults(std::vector<EmojiMatch>& out) { out = results; }
    virtual void Reset() {
        results.clear();
        searched = false;
    }
    virtual bool HasSearched() { return searched; }

protected:
    std::vector<EmojiMatch> results;
    bool searched = false;
};

// Finds emoji short names (":name:", ":)") typed in the compose box when the
// Unicode set is loaded, else the legacy shortcuts just before the caret.
// `helper` is borrowed (null: the chat UI manager's).
class CSearchEmojiProvider : public CSearchSuggestionProvider {
public:
    explicit CSearchEmojiProvider(CEmojiHelper* helper = nullptr) : helper_(helper) {}
    ~CSearchEmojiProvider() override = default;
    void Search(const EmojiQuery& query) override;

    void SearchShortNames(const EmojiQuery& query, CEmojiHelper& helper);
    void SearchLegacyShortcuts(const EmojiQuery& query, CEmojiHelper& helper);

private:
    CEmojiHelper* Helper() const;
    CEmojiHelper* helper_;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Finds the two phone-number expressions of chat texts in time linear in the
// text. Both are searched with the matches a backtracking ECMAScript engine
// gives (leftmost start, first alternative that succeeds, greedy counts), but
// each (expression step, text position) is decided once per text, so a long
// run of digits costs a few steps per character instead of thousands.
// Borrows `text` for its own lifetime. UI thread only.
class PhoneNumberMatcher {
public:
    enum Pattern { kGrouped = 0, kPlain = 1 };

    // `blankSeparates`: a blank may separate digit groups, as in chat
    // texts; template texts take only "-" and tabs.
    explicit PhoneNumberMatcher(const std::wstring& text, bool blankSeparates = true);

    // The first match of `pattern` starting at `from` or later, as a search
    // whose text begins at `from` finds it (no character before `from` is
    // seen); false when there is none.
    bool Search(Pattern pattern, size_t from, size_t& start, size_t& length);

    // The ECMAScript expression each pattern stands for.
    static const wchar_t* Expression(Pattern pattern, bool blankSeparates = true);

private:
    struct Program;
    // One pattern's answers, shared by the matchers of a thread: an entry
    // belongs to the matcher whose stamp it carries, so a new text starts
    // with none without clearing (or allocating) the table every time.
    struct Memo {
        std::vector<uint32_t> stamp;  // matcher the entry belongs to, 0 none
        std::vector<int32_t> at;      // position the entry holds
        std::vector<int32_t> result;  // match end from there, -1 no match
    };
    static Memo& SharedMemo(Pattern pattern);

    int Run(const Program& program, Memo& memo, int node, size_t pos);
    bool IsWordAt(size_t pos) const;

    const std::wstring& text_;
    std::vector<uint8_t> classes_;   // per character: bit 0 digit, bit 1 word
    std::vector<size_t> ends_;       // positions where a match can end
    uint32_t stamp_ = 0;
    size_t searchFrom_ = 0;
    bool blankSeparates_ = true;
};

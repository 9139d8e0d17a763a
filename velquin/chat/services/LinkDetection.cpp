#include "chat/services/LinkDetection.h"

#include <algorithm>
#include <cwctype>
#include <regex>
#include <string>
#include <vector>

#include "UIlib.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/services/CTextMsgEmojiParser.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// The two phone patterns, compiled once for the life of the process.
const std::wregex& PhonePatternA() {
    static const std::wregex pattern(
        L"(?:(\\((?:(?:[+]\\d{1,4})|(?:\\d{1,4}))\\)|(?:(?:[+]\\d{1,4})|(?:\\d{1,4})))[- \\t]?)?"
        L"(?:(\\(0\\)[- \\t]?\\d{1,4}|(?:\\(\\d{1,5}\\)|\\d{1,5}))[- \\t]?)?"
        L"((?:\\d{3,4}(?:[- \\t]?\\d{3,5}){1,2}|\\d{2,3}(?:[- \\t]?\\d{2,3}){2,3})|\\d{6,12})\\b(?![\\d\\/])",
        std::regex::ECMAScript);
    return pattern;
}

const std::wregex& PhonePatternB() {
    static const std::wregex pattern(L"(?:\\b\\d{9,11}|(?:\\d{3}[- \\t]\\d{3,4}[- \\t]\\d{3,4}))\\b(?![\\d\\/])",
                                     std::regex::ECMAScript);
    return pattern;
}

// Searches the phone patterns without letting the regular-expression engine
// walk every position of a long text. Every match of either pattern is at
// most 33 characters long and ends after a digit that is followed by a
// character that is neither a word character nor "/" (its "\b(?![\d\/])").
// So only the starts within that reach before such an end can match, and
// each start is tried once, anchored, on a short window. The matches are
// the ones a plain search from the same position finds.
class PhoneMatcher {
public:
    explicit PhoneMatcher(const std::wstring& text) : text_(text) {
        const std::regex_traits<wchar_t> traits;
        const wchar_t d[] = L"d";
        const wchar_t w[] = L"w";
        const auto digit = traits.lookup_classname(d, d + 1);
        const auto word = traits.lookup_classname(w, w + 1);
        const size_t length = text.size();
        for (size_t end = 1; end <= length; ++end) {
            if (!traits.isctype(text[end - 1], digit)) continue;
            if (end < length && (traits.isctype(text[end], word) || text[end] == L'/')) continue;
            ends_.push_back(end);
        }
    }

    // The first match of `pattern` that starts at `from` or later, as a
    // search beginning at `from` finds it.
    bool Search(const std::wregex& pattern, size_t from, size_t& start, size_t& length) const {
        size_t next = from;
        for (auto it = std::upper_bound(ends_.begin(), ends_.end(), from); it != ends_.end(); ++it) {
            const size_t end = *it;
            for (size_t p = std::max(next, end > kLongestMatch ? end - kLongestMatch : 0); p < end; ++p) {
                if (MatchAt(pattern, p, from, length)) {
                    start = p;
                    return true;
                }
            }
            next = end;
        }
        return false;
    }

private:
    static const size_t kLongestMatch = 40;
    static const size_t kWindow = kLongestMatch + 8;

    bool MatchAt(const std::wregex& pattern, size_t p, size_t from, size_t& length) const {
        auto first = text_.begin() + p;
        auto last = text_.begin() + std::min(p + kWindow, text_.size());
        // At the search's own start there is no character before it, as for
        // a search that begins there.
        auto flags = std::regex_constants::match_continuous;
        if (p > from) flags |= std::regex_constants::match_prev_avail;
        std::wsmatch match;
        if (!std::regex_search(first, last, match, pattern, flags)) return false;
        length = static_cast<size_t>(match.length(0));
        return length > 0;
    }

    const std::wstring& text_;
    std::vector<size_t> ends_;
};

const wchar_t kUrlPunctuation[] = L"$-_.+!*'(),#%;/?:@&={}|\\^~[]`";

bool IsUrlCharacter(wchar_t c) {
    if (c <= 32 || c > 127) return false;
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) return true;
    return wcschr(kUrlPunctuation, c) != nullptr;
}

// Punctuation that may be dropped from the end of an address ("/" never is).
bool IsTrailingCandidate(wchar_t c) { return c < 128 && std::iswpunct(c) && c != L'/'; }

void FormatAsLink(DuiLib::CRichEditUI* edit, int start, int end) {
    edit->SetSel(start, end);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    edit->GetSelectionCharFormat(format);
    format.dwMask = CFM_COLOR | CFM_LINK;
    format.dwEffects &= ~CFE_AUTOCOLOR;
    format.dwEffects |= CFE_LINK;
    format.crTextColor = RGB(0x0C, 0x63, 0xCE);
    edit->SetSelectionCharFormat(format);
    edit->SetSel(-1, -1);
}

// How many characters at the end of the address [start, end) are trailing
// punctuation: only when the address ends at a blank, ".", ",", ";" or a
// character above 127 (not at the end of the text). "/" stays; ")" stays
// when it closes a "(" of the address.
int CountTrailingPunctuation(const WideText& text, int start, int end) {
    const wchar_t after = end < text.GetLength() ? text[end] : 0;
    if (!(after == L' ' || after == L'.' || after == L',' || after == L';' || after > 127)) return 0;
    // The walk below can only pass punctuation. For that run the brackets
    // still open before each character are counted once, front to back, so
    // a long run of ")" costs one pass, not one scan of the address per ")".
    int runStart = end;
    while (runStart > std::max(start - 1, 0) && IsTrailingCandidate(text[runStart - 1])) --runStart;
    std::vector<int> openBefore(end - runStart);
    int open = CountOpenParentheses(text, start, runStart);
    for (int i = runStart; i < end; ++i) {
        openBefore[i - runStart] = open;
        open = CountOpenParentheses(text, i, i + 1, open);
    }
    int dropped = 0;
    for (int i = end - 1; i >= start - 1 && i >= 0; --i) {
        const wchar_t c = text[i];
        if (!IsTrailingCandidate(c)) break;
        // IsParenthesisOpen (text, start, i), from the counts above.
        if (c == L')' && openBefore[i - runStart] > 0) break;
        ++dropped;
    }
    return dropped;
}

// The address that starts at `start`, as [start, end) without its trailing
// punctuation; false when there is none.
bool LinkRangeAt(const WideText& text, int start, std::pair<int, int>& range) {
    const int length = text.GetLength();
    if (start < 0 || start > length) return false;
    const int found = FindUrlEnd(text.c_str() + start, length - start);
    const int end = found < 0 ? length : start + found;
    if (start > end) return false;
    range = {start, end - CountTrailingPunctuation(text, start, end)};
    return true;
}

void CollectPhoneMatches(const PhoneMatcher& matcher, const std::wregex& pattern, const std::wstring& text,
                         size_t length, bool skipAfterDigit, std::vector<std::pair<int, int>>& out) {
    size_t pos = 0;
    size_t start = 0;
    size_t matched = 0;
    while (pos < length && matcher.Search(pattern, pos, start, matched)) {
        pos = start + matched;
        if (skipAfterDigit && start > 0 && std::iswdigit(text[start - 1])) continue;
        out.push_back({static_cast<int>(start), static_cast<int>(start + matched)});
    }
}

}  // namespace

bool FindPhoneNumbers(const WideText& text, int* matchA, int* matchB, WideText* digits) {
    const std::wstring s = text.str() + L" ";
    const size_t length = text.size();
    const PhoneMatcher matcher(s);
    auto wholeText = [&](const std::wregex& pattern) {
        size_t start = 0;
        size_t matched = 0;
        return matcher.Search(pattern, 0, start, matched) && start == 0 && matched == length ? 1 : 0;
    };
    const int a = wholeText(PhonePatternA());
    const int b = wholeText(PhonePatternB());
    if (digits) {
        std::wstring kept;
        for (wchar_t c : text.str()) {
            if (!wcschr(L"- \t.()", c)) kept += c;
        }
        *digits = kept;
    }
    if (matchA) *matchA = a;
    if (matchB) *matchB = b;
    return a || b;
}

int FindUrlEnd(const wchar_t* text, int length) {
    for (int i = 0; i < length; ++i) {
        if (!IsUrlCharacter(text[i])) return i;
    }
    return -1;
}

int FindUrlEnd(const WideText& text) { return FindUrlEnd(text.c_str(), text.GetLength()); }

void HighlightLinksAndPhones(DuiLib::CRichEditUI* edit) {
    if (!edit) return;
    MarkedRangeSet marked;
    HighlightLinks(edit, marked);
    HighlightPhoneNumbers(edit, marked);
}

std::vector<std::pair<int, int>> FindLinkRanges(const WideText& text) {
    std::vector<std::pair<int, int>> ranges;
    if (text.IsEmpty()) return ranges;
    WideText lower = text + L" ";
    lower.MakeLower();
    const CTextMsgEmojiParser parser;
    std::vector<WideText> pieces;
    parser.SplitAddressList(lower, pieces);
    const std::vector<WideText> prefixes = {L"https:/", L"http:/"};
    int offset = 0;
    for (const WideText& piece : pieces) {
        WideText pieceLower = piece;
        pieceLower.MakeLower();
        std::vector<EmojiRange> found;
        parser.FindWordsAll(pieceLower, prefixes, found);
        parser.ShiftRanges(found, offset);
        std::pair<int, int> range;
        for (const EmojiRange& at : found) {
            if (LinkRangeAt(text, at.start, range)) ranges.push_back(range);
        }
        offset += piece.GetLength();
    }
    return ranges;
}

std::vector<std::pair<int, int>> FindPhoneRanges(const WideText& text) {
    std::vector<std::pair<int, int>> ranges;
    if (text.IsEmpty()) return ranges;
    const std::wstring s = text.str() + L" ";
    const size_t length = text.size();
    const PhoneMatcher matcher(s);
    CollectPhoneMatches(matcher, PhonePatternA(), s, length, true, ranges);
    CollectPhoneMatches(matcher, PhonePatternB(), s, length, false, ranges);
    return ranges;
}

void HighlightLinks(DuiLib::CRichEditUI* edit, MarkedRangeSet& marked) {
    if (!edit) return;
    // Links are kept as (start, last character).
    for (const auto& range : FindLinkRanges(WideText(edit->GetText().GetData()))) {
        if (marked.insert({range.first, range.second - 1}).second) FormatAsLink(edit, range.first, range.second);
    }
}

void HighlightPhoneNumbers(DuiLib::CRichEditUI* edit, MarkedRangeSet& marked) {
    if (!edit) return;
    const WideText text(edit->GetText().GetData());
    for (const auto& range : FindPhoneRanges(text)) {
        if (range.first < 0 || range.second > text.GetLength() || range.first >= range.second) continue;
        if (marked.insert(range).second) FormatAsLink(edit, range.first, range.second);
    }
}

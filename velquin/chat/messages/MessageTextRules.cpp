#include "chat/messages/MessageTextRules.h"

#include <algorithm>
#include <cwctype>
#include <regex>

#include "UIlib.h"

int CountOpenParentheses(const Cmm::CStringT<wchar_t>& text, int start, int end, int open) {
    const std::wstring& s = text.str();
    const int first = std::max(start, 0);
    const int last = std::min<int>(end, static_cast<int>(s.size()));
    for (int i = first; i < last; ++i) {
        if (s[i] == L'(') ++open;
        if (s[i] == L')' && open > 0) --open;
    }
    return open;
}

bool IsParenthesisOpen(const Cmm::CStringT<wchar_t>& text, int start, int index) {
    return CountOpenParentheses(text, start, index) > 0;
}

bool IsParenthesisOpen(DuiLib::CRichEditUI* edit, int start, int index) {
    if (!edit) return false;
    return IsParenthesisOpen(Cmm::CStringT<wchar_t>(edit->GetText().GetData()), start, index);
}

Cmm::CStringT<wchar_t> RawMarkupRun(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> run = L"{r}";
    int from = 0;
    for (int at; (at = text.FindIndex(L"{/r}", from)) >= 0; from = at + 1) {
        // The brace closes this raw run; the rest starts the next one.
        run += text.Mid(from, at + 1 - from);
        run += L"{/r}{r}";
    }
    run += text.Mid(from);
    run += L"{/r}";
    return run;
}

bool IsHappyBirthdayText(const Cmm::CStringT<wchar_t>& text) {
    // Every message that arrives is asked: a text without "birthday" in any
    // letter case cannot match, and finding that is much cheaper than the
    // regular expression.
    static const wchar_t kWord[] = L"birthday";
    const std::wstring& s = text.str();
    auto sameLetter = [](wchar_t a, wchar_t b) { return std::towlower(a) == b; };
    if (std::search(s.begin(), s.end(), kWord, kWord + 8, sameLetter) == s.end()) return false;
    // The library's default grammar, ignoring case, as the senders test it.
    static const std::wregex pattern(L"\\bhappy[ \\t]birthday\\b", std::regex::ECMAScript | std::regex::icase);
    return std::regex_search(s, pattern);
}

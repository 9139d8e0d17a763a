#include "chat/services/LinkDetection.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "UIlib.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/PhoneNumberMatcher.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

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

void CollectPhoneMatches(PhoneNumberMatcher& matcher, PhoneNumberMatcher::Pattern pattern, const std::wstring& text,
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
    PhoneNumberMatcher matcher(s);
    auto wholeText = [&](PhoneNumberMatcher::Pattern pattern) {
        size_t start = 0;
        size_t matched = 0;
        return matcher.Search(pattern, 0, start, matched) && start == 0 && matched == length ? 1 : 0;
    };
    const int a = wholeText(PhoneNumberMatcher::kGrouped);
    const int b = wholeText(PhoneNumberMatcher::kPlain);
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

std::vector<std::pair<int, int>> FindLinkRanges(const WideText& text, bool firstPerPiece) {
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
            if (!LinkRangeAt(text, at.start, range)) continue;
            ranges.push_back(range);
            if (firstPerPiece) break;
        }
        offset += piece.GetLength();
    }
    return ranges;
}

std::vector<std::pair<int, int>> FindPhoneRanges(const WideText& text, bool blankSeparates, bool skipAfterDigit) {
    std::vector<std::pair<int, int>> ranges;
    if (text.IsEmpty()) return ranges;
    const std::wstring s = text.str() + L" ";
    const size_t length = text.size();
    PhoneNumberMatcher matcher(s, blankSeparates);
    CollectPhoneMatches(matcher, PhoneNumberMatcher::kGrouped, s, length, skipAfterDigit, ranges);
    CollectPhoneMatches(matcher, PhoneNumberMatcher::kPlain, s, length, false, ranges);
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

Cmm::CStringT<wchar_t> PreviewLinkOf(const Cmm::CStringT<wchar_t>& link) {
    Cmm::CStringT<wchar_t> out = link;
    while (!out.IsEmpty() && out.Right(1) == L"/") out = out.Left(out.GetLength() - 1);
    if (out.GetLength() < 4 || out.Left(4).CompareNoCase(L"http") != 0) out = L"http://" + out;
    return out;
}

bool IsMeetingLink(const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& webAddress) {
    Cmm::CStringT<wchar_t> domain = webAddress;
    domain.MakeLower();
    const int scheme = domain.FindIndex(L"://");
    if (scheme >= 0) domain = domain.Mid(scheme + 3);
    while (!domain.IsEmpty() && domain.Right(1) == L"/") domain = domain.Left(domain.GetLength() - 1);
    if (domain.IsEmpty()) return false;
    Cmm::CStringT<wchar_t> lower = link;
    lower.MakeLower();
    for (const wchar_t* path : {L"/join/", L"/start/", L"/room/"}) {
        if (lower.FindIndex((domain + path).c_str()) >= 0) return true;
    }
    return false;
}

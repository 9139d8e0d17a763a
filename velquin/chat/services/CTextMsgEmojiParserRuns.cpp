// Runs as ranges and points, the plain text without them, words and e-mail
// addresses.
#include <algorithm>

#include "chat/services/CTextMsgEmojiParser.h"
#include "notify/NotifyTextUtils.h"
#include "utils/UITextUtils.h"

using WideText = CTextMsgEmojiParser::WideText;

void CTextMsgEmojiParser::FindWords(const WideText& text, const std::vector<WideText>& words,
                                    std::vector<EmojiRange>& ranges, int all) const {
    ranges.clear();
    std::vector<WideText> distinct;
    for (const WideText& word : words) {
        if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) distinct.push_back(word);
    }
    for (const WideText& word : distinct) FindWord(text, word, ranges, all);
}

void CTextMsgEmojiParser::FindWord(const WideText& text, const WideText& word, std::vector<EmojiRange>& ranges,
                                   int all) const {
    if (word.IsEmpty()) {
        ranges.push_back({0, 0});
        return;
    }
    const std::wstring& s = text.str();
    const size_t length = word.size();
    for (size_t at = s.find(word.str()); at != std::wstring::npos; at = s.find(word.str(), at + length)) {
        ranges.push_back({static_cast<int>(at), static_cast<int>(at + length)});
        if (!all) break;
    }
}

void CTextMsgEmojiParser::FindEmailAddresses(const WideText& text, std::vector<EmojiRange>& ranges) const {
    ranges.clear();
    WideText cleaned = text;
    cleaned.Trim();
    if (cleaned.IsEmpty()) return;
    for (wchar_t& c : cleaned.str()) {
        if (c == L',' || c == L';' || c == L'\r') c = L' ';
    }
    const std::wstring& s = cleaned.str();
    const WideText prefix(L"mailto:");
    int position = 0;
    WideText token;
    while (position < cleaned.GetLength()) {
        const int next = SplitNextToken(L" ", position, cleaned, token);
        if (next <= position) break;
        position = next;
        if (token.IsEmpty()) continue;
        const WideText bare = token.str().compare(0, prefix.size(), prefix.str()) == 0 ? token.Mid(prefix.GetLength())
                                                                                      : WideText();
        if (!IsValidEmailAddress(token) && !IsValidEmailAddress(bare)) continue;
        const size_t at = s.find(token.str());
        if (at != std::wstring::npos) ranges.push_back({static_cast<int>(at), static_cast<int>(at + token.size())});
    }
}

bool CTextMsgEmojiParser::RunsArePoints(const std::vector<EmojiRun>& runs) const {
    if (runs.empty()) return false;
    for (const EmojiRun& run : runs) {
        if (run.start < 0 || run.end < 0 || run.start != run.end) return false;
    }
    return true;
}

void CTextMsgEmojiParser::ShiftRuns(std::vector<EmojiRun>& runs, int delta) const {
    for (EmojiRun& run : runs) {
        run.start += delta;
        run.end += delta;
    }
}

WideText CTextMsgEmojiParser::BuildPlainText(const std::vector<EmojiRun>& runs, const WideText& text) {
    const int length = text.GetLength();
    std::vector<std::pair<int, int>> cuts;
    cuts.reserve(runs.size());
    for (const EmojiRun& run : runs) {
        const int start = std::max(0, run.start), end = std::min(length, run.end);
        if (start < end) cuts.emplace_back(start, end);
    }
    if (cuts.empty()) return text;
    std::sort(cuts.begin(), cuts.end());
    const std::wstring& s = text.str();
    std::wstring plain;
    plain.reserve(s.size());
    int kept = 0;  // the first character not yet copied or cut
    for (const auto& cut : cuts) {
        if (cut.first > kept) plain.append(s, kept, cut.first - kept);
        kept = std::max(kept, cut.second);
    }
    if (kept < length) plain.append(s, kept, std::wstring::npos);
    return WideText(plain);
}

bool CTextMsgEmojiParser::FinishRuns(std::vector<EmojiRun>& runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const EmojiRun& x, const EmojiRun& y) {
        return x.start != y.start ? x.start < y.start : x.end < y.end;
    });
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].start < runs[i - 1].end) return false;
    }
    int32_t removed = 0;
    for (EmojiRun& run : runs) {
        const int32_t length = run.end - run.start;
        if (length < 0) return false;
        run.start -= removed;
        removed += length;
        run.end = run.start;
    }
    return true;
}

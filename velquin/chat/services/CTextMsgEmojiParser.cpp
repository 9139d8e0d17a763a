#include "chat/services/CTextMsgEmojiParser.h"

#include <algorithm>

namespace {

bool IsAddressSeparator(wchar_t c) { return c == L' ' || c == L'\n' || c == L'\r' || c == L','; }

}  // namespace

void CTextMsgEmojiParser::SplitAddressList(const WideText& text, std::vector<WideText>& pieces) const {
    if (text.IsEmpty()) return;
    pieces.clear();
    const std::wstring& s = text.str();
    const size_t length = s.size();
    size_t pieceStart = 0;
    bool sawBreak = false;
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = s[i];
        if (!IsAddressSeparator(c) && c <= 0x7F) continue;
        sawBreak = true;
        size_t skipEnd = i;
        while (skipEnd < length && IsAddressSeparator(s[skipEnd])) ++skipEnd;
        if (skipEnd == length) {
            pieces.emplace_back(s.substr(pieceStart));
            return;
        }
        if (pieceStart < skipEnd) {
            pieces.emplace_back(s.substr(pieceStart, skipEnd - pieceStart));
            pieceStart = skipEnd;
        }
        // The separators just skipped need no second look.
        if (skipEnd > i) i = skipEnd - 1;
    }
    if (!sawBreak) pieces.push_back(text);
}

void CTextMsgEmojiParser::FindWordsAll(const WideText& text, const std::vector<WideText>& words,
                                       std::vector<EmojiRange>& ranges) const {
    ranges.clear();
    std::vector<WideText> distinct;
    for (const WideText& word : words) {
        if (std::find(distinct.begin(), distinct.end(), word) == distinct.end()) distinct.push_back(word);
    }
    for (const WideText& word : distinct) FindWordFrom(text, word, ranges, 0);
}

void CTextMsgEmojiParser::FindWordFrom(const WideText& text, const WideText& word, std::vector<EmojiRange>& ranges,
                                       int offset) const {
    if (word.IsEmpty()) return;
    const std::wstring& s = text.str();
    const size_t length = word.size();
    for (size_t at = s.find(word.str()); at != std::wstring::npos; at = s.find(word.str(), at + length)) {
        ranges.push_back({offset + static_cast<int>(at), offset + static_cast<int>(at + length)});
    }
}

void CTextMsgEmojiParser::ShiftRanges(std::vector<EmojiRange>& ranges, int delta) const {
    for (EmojiRange& range : ranges) {
        range.start += delta;
        range.end += delta;
    }
}

CTextMsgEmojiParser::WideText CTextMsgEmojiParser::ApplyRanges(const WideText& text, const std::vector<ChatEmojiRange>& ranges) const {
    const int length = text.GetLength();
    WideText out;
    int done = 0;
    for (const ChatEmojiRange& range : ranges) {
        if (range.code.IsEmpty() || range.start < done || range.end <= range.start || range.end > length) continue;
        out += text.Mid(done, range.start - done);
        out += range.code;
        done = range.end;
    }
    out += text.Mid(done, length - done);
    return out;
}

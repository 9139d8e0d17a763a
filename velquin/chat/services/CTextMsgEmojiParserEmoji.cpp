// The parses that need the emoji sets: for display, for sending, with the
// compose box's copied emoji, as short names, and the emoji spans.
#include <cstdint>
#include <string>
#include <utility>

#include "chat/services/CEmojiHelper.h"
#include "chat/services/CTextMsgEmojiParser.h"

using WideText = CTextMsgEmojiParser::WideText;

namespace {

const int kLegacyType = CEmojiItem::kLegacy;
const int kUnicodeType = CEmojiItem::kUnicode;

EmojiRun MakeRun(int32_t start, int32_t end, int32_t type, intptr_t ref, const WideText& runText) {
    EmojiRun run;
    run.start = start;
    run.end = end;
    run.type = type;
    run.ref = ref;
    run.runText = runText;
    return run;
}

// The text an item stands for in a message: a legacy item's code units, a
// Unicode item's emoji text.
WideText EmojiItemText(IEmojiItem* item) {
    if (!item) return WideText();
    const int type = item->GetType();
    if (type == kUnicodeType) return item->GetEmojiText();
    if (type != kLegacyType) return WideText();
    std::wstring text;
    for (uint32_t unit : item->GetCodeUnits()) text += static_cast<wchar_t>(unit);
    return WideText(text);
}

// Every occurrence of each item's text as a run, `ref` from `refOf`. Most
// texts hold none of the items' first units: one pass tells.
template <typename RefOf>
void AddRunsOfItems(const CTextMsgEmojiParser& parser, const WideText& text, const std::vector<IEmojiItem*>& items,
                    RefOf refOf, std::vector<EmojiRun>& runs) {
    std::vector<std::pair<IEmojiItem*, WideText>> wanted;
    wanted.reserve(items.size());
    std::wstring firstUnits;
    for (IEmojiItem* item : items) {
        WideText itemText = EmojiItemText(item);
        if (itemText.IsEmpty()) continue;
        if (firstUnits.find(itemText.str()[0]) == std::wstring::npos) firstUnits += itemText.str()[0];
        wanted.emplace_back(item, std::move(itemText));
    }
    if (text.str().find_first_of(firstUnits) == std::wstring::npos) return;
    std::vector<EmojiRange> ranges;
    for (const auto& entry : wanted) {
        ranges.clear();
        parser.FindWordFrom(text, entry.second, ranges, 0);
        for (const EmojiRange& r : ranges) {
            runs.push_back(MakeRun(r.start, r.end, entry.first->GetType(), refOf(entry.first), entry.first->GetText()));
        }
    }
}

// Calls `found` (position, length, item) for each emoji of the Unicode set
// in `text`, left to right. A match never looks past the longest emoji, so
// the helper is handed only that much of the text.
template <typename Found>
void ForEachUnicodeEmoji(const WideText& text, Found found) {
    CEmojiHelper* helper = GetEmojiHelper();
    const int limit = helper ? helper->GetUnicodeSet().maxEmojiTextLength : 0;
    if (limit <= 0) return;
    const std::wstring& s = text.str();
    const int length = text.GetLength();
    // Most units of a message start no emoji: each ASCII one is asked once.
    uint8_t asciiStarts[128] = {};  // 0 not asked yet, 1 may start one, 2 cannot
    WideText window;
    for (int pos = 0; pos < length;) {
        const wchar_t unit = s[pos];
        if (unit < 128) {
            uint8_t& starts = asciiStarts[unit];
            if (!starts) starts = helper->CanStartEmoji(unit) ? 1 : 2;
            if (starts == 2) {
                ++pos;
                continue;
            }
        }
        window.str().assign(s, pos, limit);
        int count = 0;
        IEmojiItem* item = nullptr;
        if (!helper->MatchEmojiAtStart(window, count, &item) || count <= 0) {
            ++pos;
            continue;
        }
        found(pos, count, item);
        pos += count;
    }
}

}  // namespace

void CTextMsgEmojiParser::AddLegacyRuns(const WideText& text, std::vector<EmojiRun>& runs) const {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return;
    // The second set has no items; the legacy characters are private-use
    // code points, so every occurrence is an emoji.
    AddRunsOfItems(*this, text, helper->GetLegacySet(), [](IEmojiItem* item) -> intptr_t { return item->GetId(); },
                   runs);
}

void CTextMsgEmojiParser::AddEmbeddedRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                          std::vector<EmojiRun>& runs) const {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return;
    const int32_t length = text.GetLength();
    WideText code;
    for (const EmojiRunInfo& e : embedded) {
        IEmojiItem* item = helper->GetEmojiBySetAndId(e.setIndex, e.id);
        // A picture whose positions are unknown, outside the text or no
        // longer over its emoji's characters stands for nothing.
        if (!item || e.start < 0 || e.end < e.start || e.end > length) continue;
        if (!helper->GetEmojiCodeText(e.setIndex, e.id, code)) continue;
        if (text.str().compare(e.start, e.end - e.start, code.str()) != 0) continue;
        runs.push_back(MakeRun(e.start, e.end, item->GetType(), e.id, item->GetText()));
    }
}

void CTextMsgEmojiParser::AddUnicodeRuns(const WideText& text, std::vector<EmojiRun>& runs) const {
    ForEachUnicodeEmoji(text, [&runs](int pos, int count, IEmojiItem* item) {
        if (item) {
            runs.push_back(MakeRun(pos, pos + count, item->GetType(), reinterpret_cast<intptr_t>(item),
                                   item->GetImagePath()));
        }
    });
}

bool CTextMsgEmojiParser::ParseForDisplay(const WideText& text, std::vector<EmojiRun>& runs, WideText& plain) const {
    runs.clear();
    AddLegacyRuns(text, runs);
    AddUnicodeRuns(text, runs);
    plain = BuildPlainText(runs, text);
    return FinishRuns(runs);
}

bool CTextMsgEmojiParser::BuildEmojiRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                         std::vector<EmojiRun>& runs, WideText& plain) const {
    runs.clear();
    AddEmbeddedRuns(text, embedded, runs);
    AddUnicodeRuns(text, runs);
    plain = BuildPlainText(runs, text);
    FinishRuns(runs);
    return true;
}

void CTextMsgEmojiParser::FindLegacyEmojiRuns(const WideText& text, std::vector<EmojiRun>& runs) const {
    runs.clear();
    AddLegacyRuns(text, runs);
}

void CTextMsgEmojiParser::FindEmojiRunsWithMap(const WideText& text, const std::set<IEmojiItem*>& emoji,
                                               std::vector<EmojiRun>& runs) const {
    runs.clear();
    // A copied legacy emoji is in the text as its code units (the item's own
    // text is a free text, empty as the sets load it); Unicode ones are the
    // scan's.
    std::vector<IEmojiItem*> items;
    for (IEmojiItem* item : emoji) {
        if (item && item->GetType() != kUnicodeType) items.push_back(item);
    }
    AddRunsOfItems(*this, text, items,
                   [](IEmojiItem* item) -> intptr_t { return item->GetType() == kLegacyType ? item->GetId() : 0; },
                   runs);
    AddUnicodeRuns(text, runs);
}

void CTextMsgEmojiParser::CollectEmojiRuns(const WideText& text, const std::vector<EmojiRunInfo>& embedded,
                                           std::vector<EmojiRun>& runs) const {
    AddEmbeddedRuns(text, embedded, runs);
    AddUnicodeRuns(text, runs);
}

void CTextMsgEmojiParser::InsertShortNames(WideText& plain, const std::vector<EmojiRun>& runs) const {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return;
    int32_t offset = 0;
    for (const EmojiRun& run : runs) {
        if (run.start != run.end || run.start < 0) continue;
        IEmojiItem* item = nullptr;
        if (run.type == kLegacyType) {
            item = helper->GetEmojiBySetAndId(0, static_cast<int>(run.ref));
        } else if (run.type == kUnicodeType) {
            item = reinterpret_cast<IEmojiItem*>(run.ref);
        }
        if (!item) continue;
        const WideText name = item->GetShortName();
        const int32_t at = run.start + offset;
        if (at <= plain.GetLength()) plain.str().insert(static_cast<size_t>(at), name.str());
        offset += name.GetLength();
    }
}

void CTextMsgEmojiParser::ReplaceEmojiWithShortNames(WideText& text) const {
    std::vector<EmojiRun> runs;
    WideText plain;
    ParseForDisplay(text, runs, plain);
    if (!RunsArePoints(runs)) return;
    InsertShortNames(plain, runs);
    text = plain;
}

void CTextMsgEmojiParser::ReplaceEmojiWithShortNamesEx(WideText& text, const std::vector<EmojiRunInfo>& embedded) const {
    std::vector<EmojiRun> runs;
    WideText plain;
    BuildEmojiRuns(text, embedded, runs, plain);
    if (!RunsArePoints(runs)) return;
    InsertShortNames(plain, runs);
    text = plain;
}

bool CTextMsgEmojiParser::FindEmojiSpans(const WideText& text, std::vector<EmojiRange>& ranges) const {
    ranges.clear();
    ForEachUnicodeEmoji(text, [&ranges](int pos, int count, IEmojiItem*) {
        if (!ranges.empty() && ranges.back().end == pos - 1) {
            ranges.back().end = pos + count - 1;
        } else {
            ranges.push_back({pos, pos + count - 1});
        }
    });
    return true;
}

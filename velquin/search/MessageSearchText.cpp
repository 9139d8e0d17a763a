#include "search/MessageSearchText.h"

#include <algorithm>
#include <cwctype>

namespace messagesearch {

namespace {

const wchar_t* const kCut = L"...";
constexpr int32_t kCutLength = 3;

int32_t Utf8Length(wchar_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return 2;  // half of a 4-byte pair
    if (unit > 0x7FF) return 3;
    if (unit > 0x7F) return 2;
    return 1;
}

Text Middle(const Text& text, int32_t from, int32_t count) {
    const int32_t length = text.GetLength();
    from = std::max(0, std::min(from, length));
    count = std::max(0, std::min(count, length - from));
    return Text(text.c_str() + from, count);
}

}  // namespace

Text MakeSnippet(const Text& text, SearchRanges& ranges, int32_t& flag) {
    const int32_t length = text.GetLength();
    if (length <= kSnippetWindow || ranges.empty()) return text;
    const int32_t start = ranges.front().first;
    const int32_t end = ranges.front().second;
    const int32_t matched = end - start + 1;
    const int32_t pad = (kSnippetWindow - matched) / 2;
    if (pad > 0) {
        Text snippet;
        int32_t shift = 0, lowest = 0, highest = 0;
        if (start - pad < 0) {
            snippet = Middle(text, 0, kSnippetWindow);
            snippet += kCut;
            flag = kCutAfter;
            highest = snippet.GetLength() - kCutLength;
        } else if (start - pad + kSnippetWindow < length) {
            snippet = kCut;
            snippet += Middle(text, start - pad, kSnippetWindow);
            snippet += kCut;
            shift = start - pad - kCutLength;
            lowest = kCutLength;
            flag = kCutBoth;
            highest = snippet.GetLength() - kCutLength;
        } else {
            // The window reaches the end: nothing is cut after it.
            snippet = kCut;
            snippet += Middle(text, length - kSnippetWindow, kSnippetWindow);
            shift = length - kSnippetWindow - kCutLength;
            lowest = kCutLength;
            flag = kCutBefore;
            highest = snippet.GetLength();
        }
        SearchRanges moved;
        moved.reserve(ranges.size());
        for (const auto& range : ranges) {
            const int32_t a = std::max(lowest, std::min(highest, range.first - shift));
            const int32_t b = std::max(lowest, std::min(highest, range.second - shift));
            if (a < b) moved.emplace_back(a, b);
        }
        ranges.swap(moved);
        return snippet;
    }
    // The match alone fills the window.
    const int32_t taken = std::max(0, std::min(matched, length - start));
    Text snippet = Middle(text, start, taken);
    std::pair<int32_t, int32_t> only(start, end);
    if (start >= 1) {
        snippet = Text(kCut) + snippet;
        flag = kCutBefore;
        only = std::make_pair(kCutLength, matched + 2);
    }
    if (start + taken < length) {
        snippet += kCut;
        flag = flag == kCutBefore ? kCutBoth : kCutAfter;
    }
    only.second = std::min(only.second, snippet.GetLength());
    ranges.assign(1, only);
    return snippet;
}

int32_t Utf8OffsetToUtf16Index(const wchar_t* chars, int32_t count, int32_t offset) {
    if (offset <= 0 || !chars) return 0;
    int32_t bytes = 0;
    int32_t units = 0;
    while (units < count) {
        bytes += Utf8Length(chars[units]);
        ++units;
        if (bytes >= offset) break;
    }
    return units;
}

SearchRanges HitRangesInText(const Text& text, const SearchRangeList& ranges, bool utf8) {
    const int32_t units = text.GetLength();
    if (!utf8) return ClampRangesToText(SearchRanges(ranges.begin(), ranges.end()), units);
    int32_t bytes = 0;
    for (int32_t i = 0; i < units; ++i) bytes += Utf8Length(text.c_str()[i]);
    SearchRanges converted;
    for (const auto& range : ClampRangesToText(SearchRanges(ranges.begin(), ranges.end()), bytes)) {
        const int32_t a = Utf8OffsetToUtf16Index(text.c_str(), units, range.first);
        const int32_t b = Utf8OffsetToUtf16Index(text.c_str(), units, range.second);
        if (a < b) converted.emplace_back(a, b);
    }
    return converted;
}

SearchRanges FindKeywordRanges(const Text& body, const Text& keyword) {
    SearchRanges found;
    const int32_t size = keyword.GetLength();
    if (size == 0) return found;
    std::wstring lowBody = body.str();
    std::wstring lowKey = keyword.str();
    for (auto& c : lowBody) c = static_cast<wchar_t>(std::towlower(c));
    for (auto& c : lowKey) c = static_cast<wchar_t>(std::towlower(c));
    size_t from = 0;
    for (size_t at; (at = lowBody.find(lowKey, from)) != std::wstring::npos; from = at + lowKey.size())
        found.emplace_back(static_cast<int32_t>(at), static_cast<int32_t>(at) + size);
    return found;
}

ServerMessageSearchParams BuildServerPageParams(const ServerPageInput& input) {
    ServerMessageSearchParams params;
    params.keyword = input.keyword;
    params.pageSize = kServerPageSize;
    params.pageNumber = input.sortOrder == 2 ? input.previousPage + 1 : 1;
    if (!input.channelKey.IsEmpty()) {
        SearchScopeEntry scope;
        if (input.channelIsGroup) {
            scope.kind = 1;
            scope.groupId = input.channelKey;
        } else {
            scope.kind = 2;
            scope.flag = 1;
            scope.personId = input.channelKey;
        }
        params.scopes.push_back(scope);
    }
    params.senderId = input.senderKey;
    std::copy(std::begin(input.cursor), std::end(input.cursor), std::begin(params.cursor));
    params.pageFlag = input.currentSortOrder == 2 ? 0 : input.pageFlag;
    params.sortOrder = input.sortOrder;
    return params;
}

}  // namespace messagesearch

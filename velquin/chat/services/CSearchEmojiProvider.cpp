#include "chat/services/CSearchEmojiProvider.h"

#include <string>

#include "chat/services/CEmojiHelper.h"

CEmojiHelper* CSearchEmojiProvider::Helper() const { return helper_ ? helper_ : GetEmojiHelper(); }

void CSearchEmojiProvider::Search(const EmojiQuery& query) {
    CEmojiHelper* helper = Helper();
    if (helper && helper->IsEmojiSetLoaded()) {
        SearchShortNames(query, *helper);
    } else if (helper) {
        SearchLegacyShortcuts(query, *helper);
    }
}

void CSearchEmojiProvider::SearchShortNames(const EmojiQuery& query, CEmojiHelper& helper) {
    searched = true;
    const std::wstring& text = query.queryText.str();
    const int maxLen = helper.GetMaxShortNameLength();
    size_t pos = text.find(L':');
    while (pos != std::wstring::npos && !text.empty()) {
        const size_t next = text.find(L':', pos + 1);
        const bool closedAt = next != std::wstring::npos;
        bool closed = closedAt;
        const size_t close = closedAt ? next : text.size() - 1;
        const size_t len = close - pos;
        IEmojiItem* item = nullptr;
        if (len > 1 && (item = helper.FindEmojiByShortName(Cmm::CStringT<wchar_t>(text.substr(pos, 2)))) != nullptr) {
            results.push_back({2, query.queryText, item->GetShortName(), static_cast<int32_t>(pos),
                               static_cast<int32_t>(pos + 2)});
        } else if (static_cast<int>(len) <= maxLen - 1 &&
                   (item = helper.FindEmojiByShortName(Cmm::CStringT<wchar_t>(text.substr(pos, len + 1)))) !=
                       nullptr) {
            results.push_back({2, query.queryText, item->GetShortName(), static_cast<int32_t>(pos),
                               static_cast<int32_t>(close + 1)});
            closed = false;
        }
        if (close + 1 >= text.size()) break;
        pos = closed ? close : text.find(L':', close + 1);
    }
}

void CSearchEmojiProvider::SearchLegacyShortcuts(const EmojiQuery& query, CEmojiHelper& helper) {
    const std::wstring& text = query.queryText.str();
    if (text.empty() || query.caret < 0 || query.caret > static_cast<int32_t>(text.size()) ||
        (query.mode != 1 && query.mode != 2)) {
        return;
    }
    searched = true;
    size_t caret = static_cast<size_t>(query.caret);
    // Where `code` ends right at the caret or one space before it (then the
    // character before the caret is that space); npos when it does not.
    auto endingAtCaret = [&](const std::wstring& code, bool spaceOnly) {
        if (code.empty() || code.size() > caret) return std::wstring::npos;
        const size_t at = text.rfind(code, caret - code.size());
        if (at == std::wstring::npos) return at;
        const size_t end = at + code.size();
        const bool endsAtCaret = !spaceOnly && end == caret;
        const bool oneSpaceBefore = end + 1 == caret && text[caret - 1] == L' ';
        return endsAtCaret || oneSpaceBefore ? at : std::wstring::npos;
    };
    for (bool found = true; found;) {
        found = false;
        for (IEmojiItem* item : helper.GetLegacySet()) {
            const std::wstring name = item->GetShortName().str();
            size_t at = endingAtCaret(name, false);
            size_t length = name.size();
            // A shortcut typed without its closing colon counts once a space
            // follows it (":smile" and a space).
            if (at == std::wstring::npos && name.size() > 2 && name.back() == L':') {
                length = name.size() - 1;
                at = endingAtCaret(name.substr(0, length), true);
            }
            if (at == std::wstring::npos) continue;
            results.push_back({1, query.queryText, item->GetShortName(), static_cast<int32_t>(at),
                               static_cast<int32_t>(at + length)});
            caret = at;
            found = true;
            break;
        }
    }
}

#include "chat/conversation/panel/MessageLinkRules.h"

#include "Cmm/CmmConvert.h"

using Text = Cmm::CStringT<wchar_t>;

bool IsLinkInSelection(const Text& text, long selStart, long selEnd, const Text& link) {
    const int at = link.IsEmpty() ? -1 : text.FindIndex(link.c_str());
    if (at < 0) return false;
    const long end = at + link.GetLength();
    return selStart < end && selEnd > at && selStart < selEnd;
}

Text MailtoLinkOf(const Text& address) {
    Text encoded = Cmm::UTF82W(Cmm::A2URL(Cmm::W2UTF8(address)));
    encoded.Replace(L"+", L"%20");
    return L"mailto:" + encoded;
}

int LastMentionCovering(const std::vector<ChatMention>& mentions, long selStart, long selEnd) {
    int found = -1;
    for (size_t i = 0; i < mentions.size(); ++i)
        if (mentions[i].start <= selStart && mentions[i].end >= selEnd) found = static_cast<int>(i);
    return found;
}

namespace {

Text WithoutSlash(const Text& word) { return !word.IsEmpty() && word[0] == L'/' ? word.Mid(1) : word; }

}  // namespace

bool IsRobotCommandWord(const Text& commandName, const Text& word) {
    const Text name = WithoutSlash(commandName), typed = WithoutSlash(word);
    return !name.IsEmpty() && !typed.IsEmpty() && typed.CompareNoCase(name) == 0;
}

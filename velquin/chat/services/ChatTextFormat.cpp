#include "chat/services/ChatTextFormat.h"

#include <cwchar>

#include "Cmm/CmmFileName.h"
#include "host/IQumoMessenger.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

const int kYesterdayString = 2634;
const int kTodayString = 5114;

// Now and yesterday (the calendar day of now minus 86,400 seconds).
void NowAndYesterday(Cmm::CTime& now, Cmm::CTime& yesterday) {
    const int64_t seconds = Cmm::Time::Now().ToTimeT();
    now = Cmm::CTime(seconds);
    yesterday = Cmm::CTime(seconds - 86400);
}

}  // namespace

ChatText FormatFileSize(uint64_t size) {
    ChatText text;
    if (size == 0) return L"0 byte";
    const float kb = static_cast<float>(static_cast<double>(size) / 1024.0);
    if (kb >= 0 && kb < 1) {
        text.Format(L"%d bytes", static_cast<int>(size));
        return text;
    }
    const float mb = kb / 1024;
    if (mb > 0 && mb < 1) {
        text.Format(L"%0.2f KB", kb);
        return text;
    }
    const float gb = mb / 1024;
    if (gb > 0 && gb < 1) {
        text.Format(L"%0.2f MB", mb);
    } else {
        text.Format(L"%0.2f GB", gb);
    }
    return text;
}

void FormatMessageTime(const int64_t* time, ChatText& out) {
    out.Empty();
    if (!time) return;
    const Cmm::CTime when(*time);
    const ChatText clock = when.Format(IsLocale24HourClock() ? L"%#H:%M" : L"%#I:%M %p");
    Cmm::CTime now;
    Cmm::CTime yesterday;
    NowAndYesterday(now, yesterday);
    ChatText prefix;
    if (IsSameDay(when, now)) {
        out = clock;
        return;
    }
    if (when.GetYear() != now.GetYear()) {
        prefix = when.Format(L"%m/%d/%Y");
    } else if (IsSameDay(when, yesterday)) {
        prefix = LoadResString(kYesterdayString);
    } else {
        prefix = when.Format(L"%m/%d");
    }
    out = prefix + L" " + clock;
}

ChatText& FormatRelativeDate(ChatText& out, const Cmm::CTime& time, int* isToday, int* isYesterday) {
    Cmm::CTime now;
    Cmm::CTime yesterday;
    NowAndYesterday(now, yesterday);
    if (IsSameDay(time, now)) {
        out = LoadResString(kTodayString);
        if (isToday) *isToday = 1;
    } else if (IsSameDay(time, yesterday)) {
        out = LoadResString(kYesterdayString);
        if (isYesterday) *isYesterday = 1;
    } else {
        out = time.Format(L"%x");
    }
    return out;
}

void FormatElapsedTime(uint32_t count, ChatText& out) {
    if (count > 59) {
        const uint32_t larger = count / 60;
        const uint32_t rest = count % 60;
        if (rest != 0) {
            ChatText number;
            out = LoadResString(12010);
            number.Format(L"%d", static_cast<int>(larger));
            out.Replace(L"%1", number);
            number.Format(L"%d", static_cast<int>(rest));
            out.Replace(L"%2", number);
        } else {
            out.Format(LoadResString(12009), static_cast<int>(larger));
        }
    } else if (count == 1) {
        out = LoadResString(12011);
    } else {
        out.Format(LoadResString(12008), static_cast<int>(count));
    }
}

void TruncateWithEllipsis(ChatText& text) {
    if (text.GetLength() > 32) text = text.Left(32) + L"...";
}

void SanitizeFileName(ChatText& name) {
    static const wchar_t kReserved[] = L"\\/:*?\"<>|";
    for (const wchar_t* c = kReserved; *c; ++c) {
        const wchar_t from[2] = {*c, 0};
        name.Replace(from, L"-");
    }
}

void MakeUniqueFileName(ChatText& path) {
    const int dot = path.ReverseFind(L'.');
    const ChatText stem = dot < 0 ? path : path.Left(dot);
    const ChatText extension = dot < 0 ? ChatText() : path.Mid(dot);
    for (int n = 1; Cmm::CFileName(path).IsExists(); ++n) {
        path.Format(L"%s(%d)%s", stem.c_str(), n, extension.c_str());
    }
}

ChatText& EmojiCodeToText(ChatText& out, const ChatText& code) {
    out.Empty();
    const wchar_t* p = code.c_str();
    const wchar_t* const end = p + code.GetLength();
    while (p < end) {
        wchar_t* next = nullptr;
        const unsigned long value = std::wcstoul(p, &next, 16);
        if (value >= 0x10000 && value <= 0x10FFFF) {
            out += static_cast<wchar_t>((value >> 10) + 0xD7C0);
            out += static_cast<wchar_t>((value & 0x3FF) | 0xDC00);
        } else if (value <= 0xFFFF) {
            out += static_cast<wchar_t>(value);
        }
        // One separator follows every number; an unreadable one reads as 0
        // and is passed over with its character.
        p = (next == p ? p : next) + 1;
    }
    return out;
}

ChatText& BuildMemberNamesText(ChatText& out, const std::vector<ChatText>& jids,
                               const std::vector<ChatText>& keywords) {
    const size_t kMostNames = 8;
    out.Empty();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return out;
    // The members still to write, with their names (read once; none when
    // the messenger does not know the member).
    struct Member {
        ChatText name;
        bool known;
    };
    std::vector<Member> members;
    members.reserve(jids.size());
    for (const ChatText& jid : jids) {
        IHostBuddy* buddy = messenger->FindBuddy(jid, 0, 0);
        members.push_back(buddy ? Member{buddy->GetDisplayName(), true} : Member{ChatText(), false});
    }
    size_t written = 0;
    auto write = [&](size_t index) {
        if (members[index].known) {
            if (written) out += L", ";
            out += members[index].name;
            ++written;
        }
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(index));
    };
    for (const ChatText& keyword : keywords) {
        if (written >= kMostNames) break;
        size_t found = members.size();
        for (size_t i = 0; i < members.size() && found == members.size(); ++i) {
            if (members[i].known && members[i].name.CompareNoCase(keyword.GetString()) == 0) found = i;
        }
        for (size_t i = 0; i < members.size() && found == members.size(); ++i) {
            if (members[i].known && keyword.FindIndex(members[i].name.GetString(), 0) >= 0) found = i;
        }
        if (found < members.size()) write(found);
    }
    while (written < kMostNames && !members.empty()) {
        size_t smallest = 0;
        for (size_t i = 1; i < members.size(); ++i) {
            if (members[i].name.Compare(members[smallest].name.GetString()) < 0) smallest = i;
        }
        write(smallest);
    }
    if (!members.empty()) out += L"...";
    return out;
}

std::vector<ChatText>& SplitCommaSeparated(ChatText text, std::vector<ChatText>& out) {
    out.clear();
    int start = 0;
    while (start <= text.GetLength() && !text.IsEmpty()) {
        int comma = text.FindIndex(L",", start);
        if (comma < 0) comma = text.GetLength();
        ChatText piece = text.Mid(start, comma - start);
        piece.Trim();
        if (!piece.IsEmpty()) out.push_back(piece);
        start = comma + 1;
    }
    return out;
}

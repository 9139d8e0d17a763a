#include "chat/messages/robot/RobotActions.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

bool IsBlank(wchar_t c) { return c >= 1 && c <= 32; }

Text TrimBlanks(const Text& text) {
    int start = 0;
    int end = text.GetLength();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return text.Mid(start, end - start);
}

bool StartsWithNoCase(const Text& text, int at, const wchar_t* word) {
    const Text part = text.Mid(at, static_cast<int>(wcslen(word)));
    return part.GetLength() == static_cast<int>(wcslen(word)) && part.CompareNoCase(word) == 0;
}

// Reads over the arguments of "keyword(...)" between `at` and the final
// ")" (at `close`).
class ArgumentReader {
public:
    ArgumentReader(const Text& text, int at, int close) : text_(text), at_(at), close_(close) {}

    void SkipBlanks() {
        while (at_ < close_ && IsBlank(text_[at_])) ++at_;
    }
    void SkipBlanksAndQuotes() {
        while (at_ < close_ && (IsBlank(text_[at_]) || text_[at_] == L'\'')) ++at_;
    }
    // A decimal number; 0 when none (or one too long to be 1 or 2).
    int ReadNumber() {
        int value = 0;
        int digits = 0;
        for (; at_ < close_ && text_[at_] >= L'0' && text_[at_] <= L'9'; ++at_, ++digits)
            if (digits < 6) value = value * 10 + (text_[at_] - L'0');
        return digits <= 6 ? value : 0;
    }
    bool Take(const wchar_t* word) {
        if (!StartsWithNoCase(text_, at_, word) || at_ + static_cast<int>(wcslen(word)) > close_) return false;
        at_ += static_cast<int>(wcslen(word));
        return true;
    }
    wchar_t Peek() const { return at_ < close_ ? text_[at_] : 0; }
    void Step() {
        if (at_ < close_) ++at_;
    }
    int Position() const { return at_; }
    void MoveTo(int at) { at_ = at; }
    Text Rest() const { return text_.Mid(at_, close_ - at_); }

private:
    const Text& text_;
    int at_;
    int close_;
};

bool IsHttpUrl(const Text& url) {
    return StartsWithNoCase(url, 0, L"http://") || StartsWithNoCase(url, 0, L"https://");
}

// "(" ... ")" after the keyword and blanks; the reader stands past "(".
bool OpenArguments(const Text& action, int keywordLength, int& open) {
    open = keywordLength;
    while (open < action.GetLength() && IsBlank(action[open])) ++open;
    return open < action.GetLength() - 1 && action[open] == L'(' && action[action.GetLength() - 1] == L')';
}

RobotAction ParseMessageAction(const Text& action, int keywordLength, RobotActionKind kind) {
    RobotAction parsed;
    int open = 0;
    if (!OpenArguments(action, keywordLength, open)) return parsed;
    ArgumentReader reader(action, open + 1, action.GetLength() - 1);
    const int start = reader.Position();
    reader.SkipBlanksAndQuotes();
    const int mode = reader.ReadNumber();
    reader.SkipBlanksAndQuotes();
    if (reader.Peek() == L',') reader.Step();
    else reader.MoveTo(start);
    reader.SkipBlanks();
    if (mode != 1 && mode != 2) return parsed;
    parsed.kind = kind;
    parsed.mode = mode;
    parsed.text = StripRobotQuotes(reader.Rest());
    return parsed;
}

RobotAction ParseHttpAction(const Text& action, int keywordLength) {
    RobotAction parsed;
    int open = 0;
    if (!OpenArguments(action, keywordLength, open)) return parsed;
    ArgumentReader reader(action, open + 1, action.GetLength() - 1);
    reader.SkipBlanksAndQuotes();
    RobotActionKind kind = RobotActionKind::None;
    if (reader.Take(L"get")) kind = RobotActionKind::HttpGet;
    else if (reader.Take(L"post")) kind = RobotActionKind::HttpPost;
    else return parsed;
    reader.SkipBlanksAndQuotes();
    reader.Step();  // the comma
    reader.SkipBlanks();
    const Text url = StripRobotQuotes(reader.Rest());
    if (!IsHttpUrl(url)) return parsed;
    parsed.kind = kind;
    parsed.text = url;
    return parsed;
}

}  // namespace

Text StripRobotQuotes(const Text& text) {
    Text trimmed = TrimBlanks(text);
    const int length = trimmed.GetLength();
    if (length >= 2 && trimmed[0] == trimmed[length - 1] && (trimmed[0] == L'\'' || trimmed[0] == L'"'))
        return TrimBlanks(trimmed.Mid(1, length - 2));
    return trimmed;
}

RobotAction ParseRobotAction(const Text& source) {
    const Text action = TrimBlanks(source);
    if (StartsWithNoCase(action, 0, L"sendMsg")) return ParseMessageAction(action, 7, RobotActionKind::SendMessage);
    if (StartsWithNoCase(action, 0, L"copyMsg")) return ParseMessageAction(action, 7, RobotActionKind::CopyMessage);
    if (StartsWithNoCase(action, 0, L"sendHttpMsg")) return ParseHttpAction(action, 11);
    return RobotAction();
}

void SplitUrlQuery(const Text& url, Text& base, std::map<Text, Text>& fields, const RobotQueryDecoder& decode) {
    fields.clear();
    const int question = url.FindIndex(L"?");
    if (question < 0) {
        base = url;
        return;
    }
    base = url.Left(question);
    const Text query = url.Mid(question + 1);
    const int length = query.GetLength();
    int at = 0;
    while (at < length) {
        const int equals = query.FindIndex(L"=", at);
        const int amp = query.FindIndex(L"&", at);
        // A pair without "=" ends the list.
        if (equals < 0 || (amp >= 0 && amp < equals)) return;
        const Text name = query.Mid(at, equals - at);
        Text value = query.Mid(equals + 1, amp < 0 ? -1 : amp - equals - 1);
        Text decoded;
        if (decode && decode(value, decoded)) value = decoded;
        fields.emplace(name, value);
        if (amp < 0) return;
        at = amp + 1;
        if (at >= length - 1) return;
    }
}

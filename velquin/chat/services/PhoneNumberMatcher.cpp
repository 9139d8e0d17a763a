#include "chat/services/PhoneNumberMatcher.h"

#include <algorithm>
#include <functional>
#include <regex>

namespace {

enum NodeKind : uint8_t { kClass, kSplit, kBoundary, kNotDigitOrSlash, kAccept };
enum CharClass : uint8_t { kDigit, kSeparator, kPlus, kOpen, kClose, kZero };

const uint8_t kIsDigit = 1;
const uint8_t kIsWord = 2;

// Every match of either expression is at most 33 characters long.
const size_t kLongestMatch = 40;
const size_t kMemoRing = 64;

const wchar_t kGroupedExpression[] =
    L"(?:(\\((?:(?:[+]\\d{1,4})|(?:\\d{1,4}))\\)|(?:(?:[+]\\d{1,4})|(?:\\d{1,4})))[- \\t]?)?"
    L"(?:(\\(0\\)[- \\t]?\\d{1,4}|(?:\\(\\d{1,5}\\)|\\d{1,5}))[- \\t]?)?"
    L"((?:\\d{3,4}(?:[- \\t]?\\d{3,5}){1,2}|\\d{2,3}(?:[- \\t]?\\d{2,3}){2,3})|\\d{6,12})\\b(?![\\d\\/])";
const wchar_t kPlainExpression[] = L"(?:\\b\\d{9,11}|(?:\\d{3}[- \\t]\\d{3,4}[- \\t]\\d{3,4}))\\b(?![\\d\\/])";
// The same two with "-" and tab as the only separators.
const wchar_t kGroupedNoBlankExpression[] =
    L"(?:(\\((?:(?:[+]\\d{1,4})|(?:\\d{1,4}))\\)|(?:(?:[+]\\d{1,4})|(?:\\d{1,4})))[-\\t]?)?"
    L"(?:(\\(0\\)[-\\t]?\\d{1,4}|(?:\\(\\d{1,5}\\)|\\d{1,5}))[-\\t]?)?"
    L"((?:\\d{3,4}(?:[-\\t]?\\d{3,5}){1,2}|\\d{2,3}(?:[-\\t]?\\d{2,3}){2,3})|\\d{6,12})\\b(?![\\d\\/])";
const wchar_t kPlainNoBlankExpression[] = L"(?:\\b\\d{9,11}|(?:\\d{3}[-\\t]\\d{3,4}[-\\t]\\d{3,4}))\\b(?![\\d\\/])";

}  // namespace

// One expression as steps: a step tests a character or an assertion and
// goes on to `next`; a split tries `next` first and `alt` when that fails,
// which is how alternatives, optional parts and greedy counts backtrack.
struct PhoneNumberMatcher::Program {
    struct Node {
        NodeKind kind;
        CharClass cls;
        int next;
        int alt;
    };
    std::vector<Node> nodes;
    int start = 0;

    // A part of an expression: given where to go after it, its first step.
    using Part = std::function<int(int)>;

    int Add(NodeKind kind, CharClass cls, int next, int alt) {
        nodes.push_back({kind, cls, next, alt});
        return static_cast<int>(nodes.size()) - 1;
    }
    Part Char(CharClass cls) {
        return [this, cls](int k) { return Add(kClass, cls, k, -1); };
    }
    Part Assert(NodeKind kind) {
        return [this, kind](int k) { return Add(kind, kDigit, k, -1); };
    }
    Part Seq(std::vector<Part> parts) {
        return [parts](int k) {
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) k = (*it)(k);
            return k;
        };
    }
    Part Alt(Part first, Part second) {
        return [this, first, second](int k) {
            const int a = first(k);
            const int b = second(k);
            return Add(kSplit, kDigit, a, b);
        };
    }
    Part Opt(Part body) { return Repeat(body, 0, 1); }
    // body{min,max}, greedy: the optional copies nest, (body (body)?)?.
    Part Repeat(Part body, int min, int max) {
        return [this, body, min, max](int k) {
            int c = k;
            for (int i = min; i < max; ++i) {
                const int taken = body(c);
                c = Add(kSplit, kDigit, taken, k);
            }
            for (int i = 0; i < min; ++i) c = body(c);
            return c;
        };
    }
    Part Digits(int min, int max) { return Repeat(Char(kDigit), min, max); }

    void Finish(Part whole) { start = whole(Add(kAccept, kDigit, -1, -1)); }

    static const Program& Grouped();
    static const Program& Plain();
};

const PhoneNumberMatcher::Program& PhoneNumberMatcher::Program::Grouped() {
    static const Program program = [] {
        Program p;
        const Part sep = p.Opt(p.Char(kSeparator));
        const Part code = p.Alt(p.Seq({p.Char(kPlus), p.Digits(1, 4)}), p.Digits(1, 4));
        const Part country = p.Seq({p.Alt(p.Seq({p.Char(kOpen), code, p.Char(kClose)}), code), sep});
        const Part trunk = p.Seq({p.Char(kOpen), p.Char(kZero), p.Char(kClose), sep, p.Digits(1, 4)});
        const Part area = p.Seq(
            {p.Alt(trunk, p.Alt(p.Seq({p.Char(kOpen), p.Digits(1, 5), p.Char(kClose)}), p.Digits(1, 5))), sep});
        const Part blocks = p.Alt(p.Seq({p.Digits(3, 4), p.Repeat(p.Seq({sep, p.Digits(3, 5)}), 1, 2)}),
                                  p.Seq({p.Digits(2, 3), p.Repeat(p.Seq({sep, p.Digits(2, 3)}), 2, 3)}));
        const Part number = p.Alt(blocks, p.Digits(6, 12));
        p.Finish(p.Seq({p.Opt(country), p.Opt(area), number, p.Assert(kBoundary), p.Assert(kNotDigitOrSlash)}));
        return p;
    }();
    return program;
}

const PhoneNumberMatcher::Program& PhoneNumberMatcher::Program::Plain() {
    static const Program program = [] {
        Program p;
        const Part sep = p.Char(kSeparator);
        const Part run = p.Seq({p.Assert(kBoundary), p.Digits(9, 11)});
        const Part grouped = p.Seq({p.Digits(3, 3), sep, p.Digits(3, 4), sep, p.Digits(3, 4)});
        p.Finish(p.Seq({p.Alt(run, grouped), p.Assert(kBoundary), p.Assert(kNotDigitOrSlash)}));
        return p;
    }();
    return program;
}

const wchar_t* PhoneNumberMatcher::Expression(Pattern pattern, bool blankSeparates) {
    if (!blankSeparates) return pattern == kGrouped ? kGroupedNoBlankExpression : kPlainNoBlankExpression;
    return pattern == kGrouped ? kGroupedExpression : kPlainExpression;
}

PhoneNumberMatcher::PhoneNumberMatcher(const std::wstring& text, bool blankSeparates)
    : text_(text), classes_(text.size()), blankSeparates_(blankSeparates) {
    // Digits and word characters as the regular-expression library sees
    // them; the library is asked only about characters above ASCII.
    static const std::regex_traits<wchar_t> traits;
    static const wchar_t d[] = L"d";
    static const wchar_t w[] = L"w";
    static const auto digit = traits.lookup_classname(d, d + 1);
    static const auto word = traits.lookup_classname(w, w + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        uint8_t bits = 0;
        if (c < 128) {
            if (c >= L'0' && c <= L'9') bits = kIsDigit | kIsWord;
            else if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_') bits = kIsWord;
        } else {
            if (traits.isctype(c, digit)) bits |= kIsDigit;
            if (traits.isctype(c, word)) bits |= kIsWord;
        }
        classes_[i] = bits;
    }
    // A match ends after a digit followed by neither a word character nor "/".
    for (size_t end = 1; end <= text.size(); ++end) {
        if (!(classes_[end - 1] & kIsDigit)) continue;
        if (end < text.size() && ((classes_[end] & kIsWord) || text[end] == L'/')) continue;
        ends_.push_back(end);
    }
    // A new stamp forgets every earlier matcher's answers; when the stamps
    // run out the tables start afresh.
    static thread_local uint32_t lastStamp = 0;
    if (++lastStamp == 0) {
        for (Pattern pattern : {kGrouped, kPlain}) {
            Memo& memo = SharedMemo(pattern);
            std::fill(memo.stamp.begin(), memo.stamp.end(), 0);
        }
        lastStamp = 1;
    }
    stamp_ = lastStamp;
}

PhoneNumberMatcher::Memo& PhoneNumberMatcher::SharedMemo(Pattern pattern) {
    static thread_local Memo memos[2];
    Memo& memo = memos[pattern == kGrouped ? 0 : 1];
    if (memo.stamp.empty()) {
        const size_t size = (pattern == kGrouped ? Program::Grouped() : Program::Plain()).nodes.size() * kMemoRing;
        memo.stamp.assign(size, 0);
        memo.at.assign(size, -1);
        memo.result.assign(size, -1);
    }
    return memo;
}

bool PhoneNumberMatcher::IsWordAt(size_t pos) const {
    return pos >= searchFrom_ && pos < classes_.size() && (classes_[pos] & kIsWord);
}

// The end of the first match from step `node` at `pos` in the expression's
// order of trying, or -1. Splits remember their answer per position, except
// at the search's own start, where "\b" sees no character before it.
int PhoneNumberMatcher::Run(const Program& program, Memo& memo, int node, size_t pos) {
    for (;;) {
        const Program::Node& n = program.nodes[node];
        switch (n.kind) {
        case kAccept:
            return static_cast<int>(pos);
        case kClass: {
            if (pos >= text_.size()) return -1;
            const wchar_t c = text_[pos];
            bool ok = false;
            switch (n.cls) {
            case kDigit: ok = (classes_[pos] & kIsDigit) != 0; break;
            case kSeparator: ok = c == L'-' || c == L'\t' || (c == L' ' && blankSeparates_); break;
            case kPlus: ok = c == L'+'; break;
            case kOpen: ok = c == L'('; break;
            case kClose: ok = c == L')'; break;
            case kZero: ok = c == L'0'; break;
            }
            if (!ok) return -1;
            ++pos;
            node = n.next;
            break;
        }
        case kBoundary: {
            const bool before = pos > 0 && IsWordAt(pos - 1);
            if (before == IsWordAt(pos)) return -1;
            node = n.next;
            break;
        }
        case kNotDigitOrSlash:
            if (pos < text_.size() && ((classes_[pos] & kIsDigit) || text_[pos] == L'/')) return -1;
            node = n.next;
            break;
        case kSplit: {
            const bool remember = pos != searchFrom_;
            const size_t slot = static_cast<size_t>(node) * kMemoRing + pos % kMemoRing;
            if (remember && memo.stamp[slot] == stamp_ && memo.at[slot] == static_cast<int32_t>(pos))
                return memo.result[slot];
            int end = Run(program, memo, n.next, pos);
            if (end < 0) end = Run(program, memo, n.alt, pos);
            if (remember) {
                memo.stamp[slot] = stamp_;
                memo.at[slot] = static_cast<int32_t>(pos);
                memo.result[slot] = end;
            }
            return end;
        }
        }
    }
}

bool PhoneNumberMatcher::Search(Pattern pattern, size_t from, size_t& start, size_t& length) {
    const Program& program = pattern == kGrouped ? Program::Grouped() : Program::Plain();
    Memo& memo = SharedMemo(pattern);
    searchFrom_ = from;
    // Only starts within a match's length before a possible end can match;
    // each is tried once, in text order.
    size_t next = from;
    for (auto it = std::upper_bound(ends_.begin(), ends_.end(), from); it != ends_.end(); ++it) {
        const size_t end = *it;
        for (size_t p = std::max(next, end > kLongestMatch ? end - kLongestMatch : 0); p < end; ++p) {
            const int found = Run(program, memo, program.start, p);
            if (found > static_cast<int>(p)) {
                start = p;
                length = static_cast<size_t>(found) - p;
                return true;
            }
        }
        next = end;
    }
    return false;
}

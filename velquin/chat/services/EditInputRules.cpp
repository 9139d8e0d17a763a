#include "chat/services/EditInputRules.h"

#include <algorithm>

EditChangeKind ClassifyEditChange(EditChangeFacts& f) {
    if (f.objectsBefore - f.objectsInSelection < f.objectsAfter) return kEditObjectInserted;
    if ((f.c < f.a && f.a == f.b) || (f.a == f.c && f.a < f.b)) return kEditDeleted;
    if (f.a == f.b && f.b == f.c && f.n < f.p) {
        f.b += f.p - f.n;  // forward delete: the caret stays, the text after it went
        return kEditDeleted;
    }
    if (f.a < f.c) return f.a + f.n == f.c + f.p ? kEditInserted : kEditReplaced;
    return kEditUnchanged;
}

void SortMentionTokens(MentionTokenList& tokens) {
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const MentionToken& x, const MentionToken& y) { return x.start < y.start; });
}

void ShiftMentionTokens(MentionTokenList& tokens, int32_t delta, int32_t from) {
    for (MentionToken& token : tokens) {
        if (token.start < from) continue;
        token.start += delta;
        token.end += delta;
    }
}

void ShiftMentionsForChange(MentionTokenList& tokens, EditChangeKind kind, int32_t a, int32_t b, int32_t c) {
    switch (kind) {
    case kEditDeleted:
    case kEditInserted:
    case kEditObjectInserted:
        ShiftMentionTokens(tokens, c - b, b);
        break;
    case kEditReplaced: {
        const int32_t m = b - a < 2 ? 1 : b - a;
        ShiftMentionTokens(tokens, (c - m) - a, a);
        break;
    }
    default:
        break;
    }
}

MentionTokenList TakeTouchedMentions(MentionTokenList& tokens, int32_t b, int32_t c) {
    SortMentionTokens(tokens);
    MentionTokenList touched;
    for (auto it = tokens.begin(); it != tokens.end();) {
        if (it->start > b) break;
        const bool hit = (it->start < b && b <= it->end) || (it->start <= c && c < it->end) ||
                         (c < it->start && it->end < b);
        if (hit) {
            touched.push_back(*it);
            it = tokens.erase(it);
        } else {
            ++it;
        }
    }
    return touched;
}

void ForgetReplacedMentions(MentionTokenList& tokens, int32_t a, int32_t b, int32_t c) {
    TakeTouchedMentions(tokens, b, c);
    for (;;) {
        auto it = std::find_if(tokens.begin(), tokens.end(), [a, b](const MentionToken& t) {
            return (t.start <= a && a <= t.end) || (a <= t.start && t.end <= b - 1) ||
                   (t.start <= b - 1 && b - 1 <= t.end);
        });
        if (it == tokens.end()) break;
        tokens.erase(it);
    }
}

bool ChangeEntersMention(MentionTokenList& tokens, int32_t a, int32_t b) {
    SortMentionTokens(tokens);
    for (const MentionToken& t : tokens) {
        if (t.start >= b) break;
        if ((t.start < b && b < t.end) || (t.start < a && a < t.end)) return true;
    }
    return false;
}

bool IsInsideMention(const MentionTokenList& tokens, int32_t i) {
    return std::any_of(tokens.begin(), tokens.end(),
                       [i](const MentionToken& t) { return t.start <= i && i < t.end; });
}

namespace {

// One range when text left ([q, p) is gone, d < 0); false when no rule
// applied.
bool ShiftRangeForRemoval(StyleRange& r, int32_t p, int32_t q, int32_t d, bool join, bool& pending) {
    if (r.start == q && join) {
        r.end = r.end > p - 1 ? r.end + d : q;
        pending = true;
        return true;
    }
    if (q <= r.start && r.end <= p) {
        r.start = -1;
        return true;
    }
    if (r.start <= q && q <= r.end && r.end <= p) {
        r.end = q - 1;
        return true;
    }
    if (q <= r.start && r.start < p && p <= r.end) {
        r.start = q;
        r.end += d;
        return true;
    }
    return false;
}

void ShiftRange(StyleRange& r, int32_t p, int32_t d, bool carried, bool pending) {
    if (r.start == r.end && d > 0 && p >= r.start) {
        // Text arriving before a one-character range moves it like any other
        // (below); at or right after it, the range grows.
        if (p == r.start) r.end += d - 1;
        else if (p == r.start + 1) r.end += pending ? d - 1 : d;
    } else if (p == r.start + 1) {
        r.end += d;
    } else if (p <= r.start) {
        r.start += d;
        r.end += d;
    } else if (p <= r.end + 1) {
        if (d < 0 || carried) r.end += d;
        if (r.end < r.start) r.start = -1;
    }
}

}  // namespace

void ShiftStylesForMove(FontStyleMap& styles, int32_t p, int32_t q, bool join, const StyleCarry& carries,
                        bool& pending) {
    const int32_t d = q - p;
    for (auto& kind : styles) {
        StyleRangeList ranges = kind.second;
        const bool carried = kind.first >= 1 && kind.first <= 4 && carries.kind[kind.first];
        for (StyleRange& r : ranges) {
            if (r.start < 0) continue;  // dead ranges stay as they are
            if (d < 0 && ShiftRangeForRemoval(r, p, q, d, join, pending)) continue;
            ShiftRange(r, p, d, carried, pending);
        }
        kind.second = ranges;
    }
}

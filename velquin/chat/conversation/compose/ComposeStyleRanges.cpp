#include "chat/conversation/compose/ComposeStyleRanges.h"

#include <algorithm>

#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"

void ClipTextStyleRanges(const Cmm::CStringT<wchar_t>& text, TextStyleMap& styles) {
    const int32_t n = static_cast<int32_t>(text.GetLength());
    for (auto kind = styles.begin(); kind != styles.end();) {
        StyleRangeList& ranges = kind->second;
        ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                    [n](const StyleRange& r) {
                                        return r.start >= n || r.start < 0 || r.end < 0 || r.end < r.start;
                                    }),
                     ranges.end());
        for (StyleRange& r : ranges)
            if (r.end >= n && n > 0) r.end = n - 1;
        kind = ranges.empty() ? styles.erase(kind) : std::next(kind);
    }
}

void ClipMentionRanges(const Cmm::CStringT<wchar_t>& text, std::vector<ComposeMention>& mentions) {
    const int32_t n = static_cast<int32_t>(text.GetLength());
    mentions.erase(std::remove_if(mentions.begin(), mentions.end(),
                                  [n](const ComposeMention& m) {
                                      return m.start >= n || m.last >= n || m.start < 0 || m.last < 0;
                                  }),
                   mentions.end());
}

namespace {

// Moves [start, last] that lies at or after `position` left by `delta`;
// false when it does not fit any more (it would start before 0 or end
// before its start). Ends are inclusive, so a one-character range stays.
bool MoveRangeLeft(int32_t& start, int32_t& last, int delta) {
    const int32_t newStart = start - delta;
    if (newStart < 0 || last - delta < newStart) return false;
    start = newStart;
    last -= delta;
    return true;
}

}  // namespace

int ShiftMentionRangesAt(std::vector<ComposeMention>& mentions, int delta, int position) {
    mentions.erase(std::remove_if(mentions.begin(), mentions.end(),
                                  [delta, position](ComposeMention& m) {
                                      if (m.last <= position) return false;
                                      if (m.start < position) return true;
                                      return !MoveRangeLeft(m.start, m.last, delta);
                                  }),
                   mentions.end());
    return delta;
}

void ShiftStyleRangesAt(TextStyleMap& styles, int delta, int position) {
    for (auto& kind : styles) {
        StyleRangeList& ranges = kind.second;
        StyleRangeList gone;
        for (StyleRange& r : ranges) {
            if (r.end <= position || r.start < position) continue;
            const StyleRange before = r;
            if (!MoveRangeLeft(r.start, r.end, delta)) gone.push_back(before);
        }
        // A range that no longer fits takes its duplicates along.
        for (const StyleRange& g : gone) ranges.erase(std::remove(ranges.begin(), ranges.end(), g), ranges.end());
    }
}

int ShiftMentionRanges(int delta, CChatInputBoxHelper* controller, int position) {
    ISessionEditInputHandler* handler = controller ? controller->GetInputHandler() : nullptr;
    if (!handler) return delta;
    std::vector<ComposeMention> mentions;
    handler->GetMentions(mentions);
    ShiftMentionRangesAt(mentions, delta, position);
    handler->SetMentions(mentions);
    return delta;
}

void ShiftStyleRanges(CChatInputBoxHelper* controller, int delta, int position) {
    ISessionEditInputHandler* handler = controller ? controller->GetInputHandler() : nullptr;
    if (!handler) return;
    TextStyleMap styles;
    handler->GetFontStyles(styles);
    ShiftStyleRangesAt(styles, delta, position);
    handler->SetFontStyles(styles);
}

void CollectEmojiObjects(CChatInputBoxHelper* controller, const std::vector<int32_t>& ids,
                         std::vector<EmojiRunInfo>& out, const Cmm::CStringT<wchar_t>& text) {
    out.clear();
    CEmojiHelper* emoji = GetEmojiHelper();
    ISessionEditInputHandler* handler = controller ? controller->GetInputHandler() : nullptr;
    if (!emoji || !handler) return;
    const int32_t length = static_cast<int32_t>(text.GetLength());
    for (int32_t id : ids) {
        EmbeddedObjectInfo object;
        if (!handler->FindEmbeddedObject(id, object)) continue;
        const int setIndex = EmojiSetFromType(object.kind);
        if (setIndex < 0) continue;
        // Legacy and second-set pictures keep their emoji id as the item.
        EmojiRunInfo run;
        run.start = object.valueA;
        run.end = object.valueB;
        run.setIndex = setIndex;
        run.id = static_cast<int32_t>(object.item);
        if (!emoji->GetEmojiCodeText(setIndex, run.id, run.characters)) continue;
        IEmojiItem* item = emoji->GetEmojiBySetAndId(setIndex, run.id);
        if (!item) continue;
        run.name = item->GetShortName();
        if (run.end <= length) out.push_back(run);
    }
}

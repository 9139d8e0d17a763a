#include "chat/conversation/panel/ComposeSendRuns.h"

#include <algorithm>

namespace {

using Text = Cmm::CStringT<wchar_t>;

// What the rich edit's text holds in place of an embedded object.
constexpr wchar_t kObjectCharacter = 0xFFFC;

// Where each box character of [from, to) starts in the run and how many
// run characters it takes (0 for a left-out object).
class RunPositions {
public:
    RunPositions(int32_t from, int32_t to) : from_(from), start_(std::max(to - from, 0)), length_(start_.size(), 1) {}

    void SetLength(int32_t boxPos, int32_t length) { length_[boxPos - from_] = length; }
    void Finish() {
        int32_t at = 0;
        for (size_t i = 0; i < start_.size(); ++i) {
            start_[i] = at;
            at += length_[i];
        }
    }
    int32_t StartOf(int32_t boxPos) const { return start_[boxPos - from_]; }

    // The run's inclusive range for the box's inclusive [first, last], cut
    // to the run; false when nothing of it is left.
    bool Map(int32_t first, int32_t last, int32_t& outStart, int32_t& outEnd) const {
        const int32_t to = from_ + static_cast<int32_t>(start_.size());
        first = std::max(first, from_);
        last = std::min(last, to - 1);
        while (first <= last && length_[first - from_] == 0) ++first;
        while (last >= first && length_[last - from_] == 0) --last;
        if (first > last) return false;
        outStart = start_[first - from_];
        outEnd = start_[last - from_] + length_[last - from_] - 1;
        return true;
    }

private:
    int32_t from_;
    std::vector<int32_t> start_;
    std::vector<int32_t> length_;
};

ComposeRun BuildRun(const Text& boxText, int32_t from, int32_t to, const std::vector<ComposeObject>& objects,
                    const std::vector<ComposeMention>& mentions, const FontStyleMap& styles) {
    ComposeRun run;
    run.boxEnd = to;
    RunPositions map(from, to);
    auto object = objects.begin();
    for (int32_t p = from; p < to; ++p) {
        while (object != objects.end() && object->position < p) ++object;
        const bool isObject = object != objects.end() && object->position == p;
        if (!isObject) {
            // An object's character whose object could not be had is left
            // out like an object of unknown kind.
            if (boxText[p] == kObjectCharacter) {
                map.SetLength(p, 0);
            } else {
                run.text += boxText[p];
            }
            continue;
        }
        if (object->kind != ComposeObject::kEmoji || object->text.IsEmpty()) {
            map.SetLength(p, 0);
            continue;
        }
        map.SetLength(p, object->text.GetLength());
        run.text += object->text;
    }
    map.Finish();
    for (const ComposeObject& o : objects) {
        if (o.position < from || o.position >= to || o.kind != ComposeObject::kEmoji || o.text.IsEmpty()) continue;
        run.emojiObjectIds.push_back(o.objectId);
        if (!o.listed) continue;
        ChatEmojiRange entry = o.emoji;
        entry.start = map.StartOf(o.position);
        entry.end = entry.start + o.text.GetLength() - 1;
        run.emoji.push_back(entry);
    }
    for (const ComposeMention& m : mentions) {
        if (m.start < from || m.last >= to || m.start > m.last) continue;
        ChatMention mention;
        mention.jid = m.id;
        mention.mentionKind = m.type;
        if (map.Map(m.start, m.last, mention.start, mention.end)) run.mentions.push_back(mention);
    }
    for (const auto& kind : styles) {
        StyleRangeList ranges;
        for (const StyleRange& r : kind.second) {
            StyleRange moved;
            if (r.start >= 0 && r.end >= r.start && map.Map(r.start, r.end, moved.start, moved.end))
                ranges.push_back(moved);
        }
        if (!ranges.empty()) run.styles[kind.first] = ranges;
    }
    return run;
}

}  // namespace

std::vector<ComposeSegment> SplitComposeContent(const Text& boxText, std::vector<ComposeObject> objects,
                                                const std::vector<ComposeMention>& mentions,
                                                const FontStyleMap& styles) {
    const int32_t length = boxText.GetLength();
    std::sort(objects.begin(), objects.end(),
              [](const ComposeObject& a, const ComposeObject& b) { return a.position < b.position; });
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [length](const ComposeObject& o) { return o.position < 0 || o.position >= length; }),
                  objects.end());
    std::vector<ComposeSegment> segments;
    int32_t from = 0;
    auto addRun = [&](int32_t to) {
        if (to <= from) return;
        ComposeSegment segment;
        segment.run = BuildRun(boxText, from, to, objects, mentions, styles);
        if (!segment.run.text.IsEmpty()) segments.push_back(segment);
    };
    for (const ComposeObject& o : objects) {
        if (o.kind != ComposeObject::kPicture) continue;
        addRun(o.position);
        ComposeSegment picture;
        picture.picture = true;
        picture.objectId = o.objectId;
        picture.position = o.position;
        segments.push_back(picture);
        from = o.position + 1;
    }
    addRun(length);
    return segments;
}

std::vector<ChatMention> ToChatMentions(const std::vector<ComposeMention>& mentions) {
    std::vector<ChatMention> out;
    for (const ComposeMention& m : mentions) out.push_back(ChatMention{m.id, m.start, m.last, m.type});
    return out;
}

void ClipMentionRanges(std::vector<ChatMention>& mentions, int32_t length) {
    mentions.erase(std::remove_if(mentions.begin(), mentions.end(),
                                  [length](const ChatMention& m) {
                                      return m.start < 0 || m.end < m.start || m.end >= length;
                                  }),
                   mentions.end());
}

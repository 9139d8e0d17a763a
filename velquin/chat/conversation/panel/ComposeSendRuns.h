#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/ChatMention.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/FontStyleRanges.h"
#include "chat/services/ISessionEditInputHandler.h"

// What the compose box holds, cut into what one send hands over: text runs
// (emoji pictures written as their code text) and the pictures between
// them. The compose box counts every embedded object as one character; a
// run counts an emoji as all the characters of its code, so mentions, style
// ranges and emoji positions are moved into each run's own positions.

// One embedded object of the box at its character position.
struct ComposeObject {
    enum Kind { kUnknown = 0, kEmoji = 1, kPicture = 2 };
    int32_t position = 0;
    Kind kind = kUnknown;
    int32_t objectId = 0;  // the object's user value (the handler's id)
    // An emoji: the text it is sent as and its entry of the sent record
    // (positions filled per run).
    Cmm::CStringT<wchar_t> text;
    ChatEmojiRange emoji;
    bool listed = false;  // whether the emoji goes into the record's emoji list
};

// One text run: ready for the send, positions its own (ends inclusive).
struct ComposeRun {
    Cmm::CStringT<wchar_t> text;
    std::vector<ChatMention> mentions;
    FontStyleMap styles;
    std::vector<ChatEmojiRange> emoji;
    std::vector<int32_t> emojiObjectIds;  // the handler's ids of the run's emoji
    int32_t boxEnd = 0;                   // the box position just after the run
};

// A run, or a picture (`objectId` at `position` of the box).
struct ComposeSegment {
    bool picture = false;
    ComposeRun run;
    int32_t objectId = 0;
    int32_t position = 0;
};

// Cuts `boxText` (the box's text, one character per object) by `objects`
// (any order). Text between two pictures is one run even when it holds
// emoji; an object of unknown kind is left out with its character, and so
// is an object character with no object at its position. A run
// of blanks alone is kept (the send decides); an empty run is not made.
// Mentions go to the run that holds them whole; style ranges are cut at the
// run's bounds.
std::vector<ComposeSegment> SplitComposeContent(const Cmm::CStringT<wchar_t>& boxText,
                                                std::vector<ComposeObject> objects,
                                                const std::vector<ComposeMention>& mentions,
                                                const FontStyleMap& styles);

// The handler's mentions as a sent record's mentions, same positions.
std::vector<ChatMention> ToChatMentions(const std::vector<ComposeMention>& mentions);
// Drops mentions that do not lie inside a text of `length` characters.
void ClipMentionRanges(std::vector<ChatMention>& mentions, int32_t length);

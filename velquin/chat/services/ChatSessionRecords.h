#pragma once

#include <cstdint>
#include <vector>

#include "chat/services/ChatMessageItem.h"

// Records the chat session service's callers pass in and get back.

// What the profile card shows of a contact (or of the user).
struct BuddyProfileRecord {
    ChatText jid;
    ChatText name;
    ChatText idA;
    ChatText idB;
    ChatText email;
    int32_t status = 0;
    int32_t flagA = 0;
    int32_t flagB = 0;
    ChatText title;
    int32_t presence = 0;
    int32_t hasAvatar = 0;
    int32_t flagE = 0;
    ChatText sortName;
};

// The caller's three integers of a send of another kind.
struct MessageKindArgs {
    int32_t values[3] = {0, 0, 1};
    // The picture's encoded preview handed to the messenger; empty: none.
    std::vector<uint8_t> previewBytes;
};

// An edited message made ready for the messenger.
struct MessageEditRecord {
    ChatText sessionId;
    ChatText body;
    ChatText secondText;
    IHostEmojiCollector* emojiCollector = nullptr;  // the messenger's
    std::vector<ChatText> mentionedJids;
    std::vector<ChatMention> mentions;
    FontStyleMap fontStyles;
    int32_t mentionAll = 0;
};

// A group to create: kind 0 a chat group, 1 a private one.
// A group chat or channel to create: `kind` 0 private, 1 public; for a
// private one `count` above 0 lets people of other organizations in.
// `errorText` receives the messenger's error ("1": the name is in use).
struct GroupCreateRequest {
    ChatText name;
    int32_t kind = 0;
    int32_t count = 0;
    std::vector<ChatText> members;
    int32_t valueA = 0;
    int32_t valueB = 0;
    ChatText errorText;
};

// A channel to create; `errorText` receives the messenger's error.
struct ChannelCreateRequest {
    ChatText name;
    std::vector<ChatText> members;
    int32_t value = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    ChatText errorText;
};

// What notification 281 carries: whether a message of a session is now
// time-marked.
struct SessionTimeMarkRecord {
    uint8_t marked = 0;
    ChatText sessionId;
    int64_t timeMs = 0;
};

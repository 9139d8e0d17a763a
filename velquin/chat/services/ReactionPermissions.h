#pragma once

// True when the user may react to messages: without a messenger, or when the
// messenger does not switch reactions off. Every reaction control offers
// reacting only while this holds.
bool IsEmojiReactionAllowed();

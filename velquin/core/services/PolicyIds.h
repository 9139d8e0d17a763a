#pragma once

// The policy ids the module reads, writes or watches in the policy store
// (Cmm/CmmPolicy.h, Cmm/QPrefPolicy.h). The ids are the store's and never
// change; the value's kind (boolean, int32, text) is given per id.
namespace PolicyId {

constexpr int ChatToasts = 18;             // boolean: false closes the chat toasts
constexpr int DirectShareRestricted = 42;  // boolean: direct sharing is refused
constexpr int HostTextsLocked = 62;        // boolean: the host texts' prompt offers only to decline
constexpr int ChatFeatureBlocked = 74;     // boolean: the account's chat feature is off
constexpr int EmojiSkinTone = 146;         // int32: the skin tone's index plus one, 0 for none
constexpr int ChatListTheme = 160;         // int32: the chat list's theme
constexpr int CodeSnippets = 161;          // boolean: code snippets may be sent
constexpr int ChatThreads = 162;           // int32: threads enabled (high word) and the chat setting (low word)
constexpr int ShortcutsReset = 189;        // the shortcuts go back to their defaults
constexpr int FirstShortcut = 220;         // text: the first shortcut's keys; the next ones follow
constexpr int LastShortcut = 227;
constexpr int NoUpdateReminder = 229;      // boolean: the update window does not show by itself
constexpr int ToastsStay = 230;            // boolean: toasts do not close by themselves
constexpr int ToastPreview = 231;          // boolean: chat toasts show a preview of the message
constexpr int ChatTextScale = 232;         // text: the chat text's scale in percent
constexpr int RememberMe = 235;            // boolean: sign-in remembers the user

}  // namespace PolicyId

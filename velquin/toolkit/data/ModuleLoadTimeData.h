#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Constant texts and tables that exist from the module's load to its
// unload, one copy each (the subsystems named beside each use them).
namespace ModuleTexts {

using Text = Cmm::CStringT<wchar_t>;

// Mention handling (chat input, renderers, popups).
extern const Text kMentionAllKey;  // ".atall"
extern const Text kAll, kAtAll, kAt, kHash, kSlash, kSpace, kColon, kBackslash, kMailto, kCarriageReturn;
// Fallback names (window container, chat popups).
extern const Text kUntitled;
// Renderer texts.
extern const Text kEmptyContent, kLinkFontFormat, kPoweredByGiphy, kGiphyCommand, kRightArrowMark;
// Renderer colours.
extern const Text kLinkColour, kLinkColourAlt, kWhite, kBrandBlue;
// Image names and attribute templates.
extern const Text kDefaultAvatarImage, kInlineImagePlaceholder, kSipInCallImageFormat, kSipOnHoldImageFormat;
// UI font families: [0] is the preferred face, [6] the fallback.
extern const Text kFontFamilies[8];
// The font-style bar's tooltips, announcements and states.
extern const Text kBoldTip, kItalicTip, kStrikeTip, kBulletTip, kFormattingOptions;
extern const Text kBoldOn, kBoldOff, kItalicOn, kItalicOff, kStrikeOn, kStrikeOff, kBulletOn, kBulletOff;
extern const Text kPressed, kNotPressed;
// Upgrade notices (a %s for the sender), each ending with the client's
// download page.
extern const Text kGifUpgradeNotice, kNotificationUpgradeNotice;
extern const Text kClientDownloadPage;
// A window class of the notifications.
extern const Text kScreenClass;

}  // namespace ModuleTexts

// The instant-messaging shortcut keys (names of the shortcut policy).
struct ImShortcutKeyRow {
    const wchar_t* name;
};
extern const ImShortcutKeyRow kImShortcutKeys[6];

// The "TaskbarCreated" message that tells the tray to add its icon again.
// Registered on first use (not while the module is being loaded).
UINT GetTaskbarCreatedMessage();

#include "data/ModuleLoadTimeData.h"

namespace ModuleTexts {

const Text kMentionAllKey(L".atall");
const Text kAll(L"all"), kAtAll(L"@all"), kAt(L"@"), kHash(L"#"), kSlash(L"/"), kSpace(L" "), kColon(L":"),
    kBackslash(L"\\"), kMailto(L"mailto:"), kCarriageReturn(L"\r");
const Text kUntitled(L"Untitled");
const Text kEmptyContent(L"Empty content!"), kLinkFontFormat(L"{f 1}{a}%s{/a}{/f}"),
    kPoweredByGiphy(L"Powered By GIPHY"), kGiphyCommand(L"/Giphy"), kRightArrowMark(L"\u2BF0");
const Text kLinkColour(L"#0C63CE"), kLinkColourAlt(L"#0C63CE"), kWhite(L"#FFFFFF"), kBrandBlue(L"#0E71EB");
const Text kDefaultAvatarImage(L"ICON_QUMO_AVATAR.PNG"),
    kInlineImagePlaceholder(L"MARKDOWN_INLINE_IMAGE_PLACEHOLDER.PNG"),
    kSipInCallImageFormat(L"res='SIPCALL_INCALL.SVG' restype='QPIMGRES' inset='0,0,%d,0' halign='center' valign='center'"),
    kSipOnHoldImageFormat(L"res='SIPCALL_ONHOLD.SVG' restype='QPIMGRES' inset='0,0,%d,0' halign='center' valign='center'");
const Text kFontFamilies[8] = {L"Segoe UI",   L"Segoe UI Black", L"Segoe UI Light", L"Segoe UI Semibold",
                               L"Segoe UI Semilight", L"Arial", L"Tahoma", L"Segoe UI Symbol"};
const Text kBoldTip(L"Bold(Ctrl B)"), kItalicTip(L"Italic(Ctrl I)"), kStrikeTip(L"Strikethrough(Ctrl Shift X)"),
    kBulletTip(L"Bulletedlist(Ctrl Shift 8)"), kFormattingOptions(L"Formatting options");
const Text kBoldOn(L"Text made bold"), kBoldOff(L"Text made not bold"), kItalicOn(L"Text made italic"),
    kItalicOff(L"Text made not italic"), kStrikeOn(L"Strikethrough text"), kStrikeOff(L"Strikethrough text removed"),
    kBulletOn(L"Bullet point added"), kBulletOff(L"Bullet point removed");
const Text kPressed(L"pressed"), kNotPressed(L"not pressed");
const Text kClientDownloadPage(L"https://kovrano.test/download");
const Text kGifUpgradeNotice(Text(L"%s sent you a GIF image. In order to view it, please upgrade to the latest "
                                  L"version that supports GIFs: ") +
                             kClientDownloadPage);
const Text kNotificationUpgradeNotice(
    Text(L"[%s] sent a new notification. To see the message, upgrade to the latest version: ") + kClientDownloadPage);
const Text kScreenClass(L"screenClass");

}  // namespace ModuleTexts

const ImShortcutKeyRow kImShortcutKeys[6] = {{L"im_screenshothotkey"},        {L"im_switchviewmodehotkey"},
                                             {L"im_closecurrentchathotkey"},  {L"im_switchsessionuphotkey"},
                                             {L"im_switchsessiondownhotkey"}, {L"im_jumptosessionhotkey"}};

UINT GetTaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>

#include "Cmm/CmmString.h"
#include "host/TemplateTextRun.h"
#include "richedit/TextLinkInfo.h"

class CMarkdownUIRichEdit;
class CTextMsgEmojiParser;
namespace DuiLib {
class CRichEditUI;
}

// The texts of app-template messages: filling a message rich edit with a
// style or with the back-end's formatted runs, finding web links and phone
// numbers in plain text, inline pictures, measuring, and the hover
// behaviour of their links. UI thread only.

// What a registered link of a template text stands for (4 is not used).
enum TemplateLinkKind {
    kLinkUrl = 1,  // a web link of a run, or a web link or phone number found in plain text
    kLinkPhone = 2,
    kLinkEmail = 3,
    kLinkUser = 5,
    kLinkMention = 6,
    kLinkImage = 7,
};

// One link a template edit keeps: kind (TemplateLinkKind), [start, end),
// display text and target. The message rich edit's own link record.
using TemplateLinkRange = TextLinkInfo;

// The style of a whole template text.
struct TemplateTextStyle {
    Cmm::CStringT<wchar_t> color = L"#232333";
    int bold = 0;
    int italic = 0;
    int link = 0;         // non-zero: drawn in the link colour
    int highlighted = 0;  // non-zero: white on the highlight (wins over link)
};

// "#RRGGBB" (the "#" optional) as 0xFFRRGGBB; a text that is not 6 or 8
// hexadecimal digits (8: the alpha is replaced) gives the default text
// colour 0xFF232333.
uint32_t ParseArgbColor(const Cmm::CStringT<wchar_t>& text);
// The same colour as a COLORREF (0x00BBGGRR).
COLORREF ParseColorRef(const Cmm::CStringT<wchar_t>& text);
// Whether `text` is a colour template markup may carry: "#" and 6 or 8
// hexadecimal digits, or a CSS colour keyword. `argb` (may be null) gets it.
bool ParseTemplateColor(const Cmm::CStringT<wchar_t>& text, uint32_t* argb);

// Applies `style` to all of the edit's text; the selection ends collapsed at
// the end. In high contrast the text colour is left to the system. Nothing
// without an edit.
void ApplyTemplateTextStyle(CMarkdownUIRichEdit* edit, const TemplateTextStyle& style);

// Appends `runs` to the edit with their formats, registers their links,
// puts placeholders over inline pictures (listed in `images`, cleared
// first) and marks the web links and phone numbers of the result. Runs
// longer than a text row shows are cut as a text row is (the first
// characters, then an ellipsis; nothing past the cut is shown).
// `plainText` (may be null) gets the whole text as copied, a picture as its
// text. `parser` may be null. Nothing without an edit.
void RenderTemplateTextRuns(CTextMsgEmojiParser* parser, std::vector<TemplateLinkRange>* images,
                            CMarkdownUIRichEdit* edit, const std::vector<TemplateTextRun>& runs,
                            Cmm::CStringT<wchar_t>* plainText);

// Marks and registers (kind 1) the http and https links of the edit's text
// that overlap no registered link; a link before a blank, ",", ".", ";" or
// the end loses its trailing punctuation. `parser` may be null.
void DetectWebLinks(CTextMsgEmojiParser* parser, CMarkdownUIRichEdit* edit);
// The same for phone numbers, matched in linear time with the template
// texts' two expressions (TemplatePhoneRanges).
void DetectPhoneNumbers(CMarkdownUIRichEdit* edit);
// The phone numbers of a template text as [start, end): the grouped
// expression's matches, then the plain one's (they may overlap).
std::vector<std::pair<int, int>> TemplatePhoneRanges(const Cmm::CStringT<wchar_t>& text);

// Puts a picture over [start, end) of the edit: the file at `localPath`
// (scaled: alone on its line at most 360 wide, 180 when `small`; in text
// 16 high), or the placeholder picture when the path is empty. A file that
// cannot be read leaves the text as it is (false).
bool InsertTemplateImage(const Cmm::CStringT<wchar_t>& localPath, CMarkdownUIRichEdit* edit, int start, int end,
                         bool small);
// The placeholder picture over every range of `images`.
void InsertImagePlaceholders(CMarkdownUIRichEdit* edit, const std::vector<TemplateLinkRange>& images);

// Fixes the edit's size to its text laid out for `width`, insets included.
void FitRichEditToWidth(CMarkdownUIRichEdit* edit, int width);
// The distance of line `line`'s first character below the edit's top (its
// top inset included); the edit's fixed height for a line that does not
// exist. 0 without an edit.
int GetLineTop(CMarkdownUIRichEdit* edit, int line);

// "0 bytes", "%d bytes", "%0.0f KB", "%0.1f MB" or "%0.1f GB"; a negative
// count is shown as 0 bytes.
Cmm::CStringT<wchar_t> FormatTemplateFileSize(int64_t bytes);
// Whether `id` is the signed-in user's (not empty, case ignored).
bool IsSignedInUserId(const Cmm::CStringT<wchar_t>& id);
// "Segoe UI Symbol" when installed, else "Tahoma" (asked once per process).
Cmm::CStringT<wchar_t> GetSymbolFontName();

// The edit's "mouseenterlink": a user link shows that user's hover profile
// card next to it; anything else is a leave.
void OnTemplateLinkHover(CMarkdownUIRichEdit* edit);
// The edit's "mouseleavelink": the profile card hides after its delay unless
// the pointer is on it; the window's tracking tooltip stops.
void OnTemplateLinkLeave(CMarkdownUIRichEdit* edit);
// The rectangle (paint-window client coordinates) of the link's last
// character on the line under the pointer; empty without an edit.
RECT GetLinkRect(CMarkdownUIRichEdit* edit, const TemplateLinkRange& link);

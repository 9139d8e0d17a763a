// Template texts: colours, the style of a whole text, sizes and the small
// helpers the template renderers share.
#include "chat/messages/template/TemplateRichText.h"

#include <richedit.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <unordered_map>

#include "UIlib.h"
#include "chat/messages/robot/RobotRichText.h"
#include "chat/services/CChatSessionService.h"
#include "data/ModuleLoadTimeData.h"
#include "richedit/CMarkdownUIRichEdit.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const uint32_t kDefaultTextArgb = 0xFF232333u;

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

int ScaleOf(DuiLib::CControlUI* control) {
    DuiLib::CPaintManagerUI* manager = control ? control->GetManager() : nullptr;
    return manager && manager->GetScaleFactor() ? static_cast<int>(manager->GetScaleFactor()) : 100;
}

}  // namespace

bool ParseTemplateColor(const Text& text, uint32_t* argb) {
    // A CSS colour keyword stands for its value (the robot cards' table).
    Text named;
    if (LookupRobotNamedColor(text, named)) return ParseTemplateColor(named, argb);
    // Otherwise only "#" and 6 or 8 hexadecimal digits: text from outside
    // must not smuggle anything else into a colour.
    const int length = text.GetLength();
    if ((length != 7 && length != 9) || text[0] != L'#') return false;
    uint32_t value = 0;
    for (int i = 1; i < length; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return false;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    if (argb) *argb = 0xFF000000u | (value & 0x00FFFFFFu);
    return true;
}

uint32_t ParseArgbColor(const Text& text) {
    uint32_t argb = kDefaultTextArgb;
    return ParseTemplateColor(text, &argb) ? argb : kDefaultTextArgb;
}

COLORREF ParseColorRef(const Text& text) {
    const uint32_t argb = ParseArgbColor(text);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

void ApplyTemplateTextStyle(CMarkdownUIRichEdit* edit, const TemplateTextStyle& style) {
    if (!edit) return;
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BOLD | CFM_ITALIC;
    format.dwEffects = (style.bold ? CFE_BOLD : 0) | (style.italic ? CFE_ITALIC : 0);
    if (!DuiLib::HighContrastSupportAndModeON()) {
        const Text& colour = style.highlighted ? ModuleTexts::kWhite
                             : style.link      ? ModuleTexts::kLinkColour
                                               : style.color;
        format.dwMask |= CFM_COLOR;
        format.crTextColor = ParseColorRef(colour);
    }
    edit->SetSelAll();
    edit->SetSelectionCharFormat(format);
    edit->SetSel(-1, -1);
}

namespace {

// The last natural size measured for an edit: a card is laid out several
// times while a list settles, at the same width, and wrapping the text again
// each time is most of its layout. The text (with its pictures' places) and
// the font tell whether it still holds; the formats are set with the text.
struct FitMeasure {
    std::weak_ptr<int> life;
    int textWidth = -1;
    int font = 0;
    std::wstring text;
    SIZE size{0, 0};
};

SIZE MeasuredNaturalSize(CMarkdownUIRichEdit* edit, int textWidth) {
    static std::unordered_map<const void*, FitMeasure> measures;
    std::wstring text = edit->GetTextRange(0, edit->GetTextLength()).GetData();
    FitMeasure& known = measures[edit];
    if (!known.life.expired() && known.life.lock() == edit->GetLifeToken().lock() && known.textWidth == textWidth &&
        known.font == edit->GetFont() && known.text == text)
        return known.size;
    // Edits gone leave their entries: dropped now and then.
    if (measures.size() > 4096)
        for (auto it = measures.begin(); it != measures.end();) it = it->second.life.expired() ? measures.erase(it) : ++it;
    FitMeasure& entry = measures[edit];
    entry.life = edit->GetLifeToken();
    entry.textWidth = textWidth;
    entry.font = edit->GetFont();
    entry.text = std::move(text);
    entry.size = GetRichEditNaturalSize(edit, textWidth);
    return entry.size;
}

}  // namespace

void FitRichEditToWidth(CMarkdownUIRichEdit* edit, int width) {
    if (!edit) return;
    const RECT inset = edit->GetInset();
    const int scale = ScaleOf(edit);
    // Measured in pixels for the text area the insets leave.
    const int textWidth = std::max<int>(0, width - inset.left - inset.right) * scale / 100;
    const SIZE size = MeasuredNaturalSize(edit, textWidth);
    const int fitWidth = size.cx * 100 / scale + inset.left + inset.right;
    const int fitHeight = size.cy * 100 / scale + inset.top + inset.bottom;
    if (edit->GetFixedWidth() != fitWidth) edit->SetFixedWidth(fitWidth);
    if (edit->GetFixedHeight() != fitHeight) edit->SetFixedHeight(fitHeight);
}

int GetLineTop(CMarkdownUIRichEdit* edit, int line) {
    if (!edit) return 0;
    const int first = line >= 0 ? edit->LineIndex(line) : -1;
    if (first < 0) return edit->GetFixedHeight();
    const int textTop = edit->GetPos().top + edit->GetInset(true).top;
    const int top = edit->GetCharPos(first).y - textTop;
    if (top < 0) return edit->GetFixedHeight();
    return top * 100 / ScaleOf(edit);
}

Text FormatTemplateFileSize(int64_t bytes) {
    if (bytes <= 0) return L"0 bytes";
    const float k = static_cast<float>(bytes) / 1024.0f;
    const float m = k / 1024.0f;
    const float g = m / 1024.0f;
    wchar_t buffer[64] = {};
    if (k < 1.0f) swprintf(buffer, 64, L"%d bytes", static_cast<int>(bytes));
    else if (m < 1.0f) swprintf(buffer, 64, L"%0.0f KB", k);
    else if (g < 1.0f) swprintf(buffer, 64, L"%0.1f MB", m);
    else swprintf(buffer, 64, L"%0.1f GB", g);
    return buffer;
}

bool IsSignedInUserId(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (id.IsEmpty() || !service) return false;
    Text me;
    service->GetMyJid(me);
    return !me.IsEmpty() && me.CompareNoCase(id.c_str()) == 0;
}

Text GetSymbolFontName() {
    // The symbol face is looked for once per process.
    static const bool installed = [] {
        bool found = false;
        if (HDC context = ::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr)) {
            LOGFONTW wanted = {};
            wanted.lfCharSet = DEFAULT_CHARSET;
            lstrcpynW(wanted.lfFaceName, ModuleTexts::kFontFamilies[7].c_str(), LF_FACESIZE);
            ::EnumFontFamiliesExW(
                context, &wanted,
                [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
                    *reinterpret_cast<bool*>(seen) = true;
                    return 0;
                },
                reinterpret_cast<LPARAM>(&found), 0);
            ::DeleteDC(context);
        }
        return found;
    }();
    return installed ? ModuleTexts::kFontFamilies[7] : ModuleTexts::kFontFamilies[6];
}

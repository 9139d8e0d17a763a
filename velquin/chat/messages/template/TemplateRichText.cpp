#include "chat/messages/template/TemplateRichText.h"

#include "richedit/CMarkdownUIRichEdit.h"

uint32_t ParseArgbColor(const Cmm::CStringT<wchar_t>&) { return 0xFF232333u; }
COLORREF ParseColorRef(const Cmm::CStringT<wchar_t>&) { return RGB(0x23, 0x23, 0x33); }
bool ParseTemplateColor(const Cmm::CStringT<wchar_t>&, uint32_t*) { return false; }
void ApplyTemplateTextStyle(CMarkdownUIRichEdit*, const TemplateTextStyle&) {}
void RenderTemplateTextRuns(CTextMsgEmojiParser*, std::vector<TemplateLinkRange>*, CMarkdownUIRichEdit*,
                            const std::vector<TemplateTextRun>&, Cmm::CStringT<wchar_t>*) {}
void DetectWebLinks(CTextMsgEmojiParser*, CMarkdownUIRichEdit*) {}
void DetectPhoneNumbers(CMarkdownUIRichEdit*) {}
std::vector<std::pair<int, int>> TemplatePhoneRanges(const Cmm::CStringT<wchar_t>&) { return {}; }
bool InsertTemplateImage(const Cmm::CStringT<wchar_t>&, CMarkdownUIRichEdit*, int, int, bool) { return false; }
void InsertImagePlaceholders(CMarkdownUIRichEdit*, const std::vector<TemplateLinkRange>&) {}
void FitRichEditToWidth(CMarkdownUIRichEdit*, int) {}
int GetLineTop(CMarkdownUIRichEdit*, int) { return 0; }
Cmm::CStringT<wchar_t> FormatTemplateFileSize(int64_t) { return L"0 bytes"; }
bool IsSignedInUserId(const Cmm::CStringT<wchar_t>&) { return false; }
Cmm::CStringT<wchar_t> GetSymbolFontName() { return L"Tahoma"; }
void OnTemplateLinkHover(CMarkdownUIRichEdit*) {}
void OnTemplateLinkLeave(CMarkdownUIRichEdit*) {}
RECT GetLinkRect(CMarkdownUIRichEdit*, const TemplateLinkRange&) { return RECT{0, 0, 0, 0}; }

#include "chat/messages/template/TemplateEditPool.h"

#include <richedit.h>

#include <new>

#include "chat/messages/list/CMessageRichEditPool.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace {

TemplateEditSource* g_source = nullptr;  // the innermost, UI thread only
// A new accessibility object's role, which a link value changes.
constexpr DWORD kDefaultAccRole = 0x2B;

}  // namespace

std::shared_ptr<CMessageRichEditPool> TemplateEditPoolOf(CListUIEx* list) {
    return CMessageRichEditPool::ForList(list, L"template");
}

TemplateEditSource::TemplateEditSource(std::shared_ptr<CMessageRichEditPool> pool)
    : pool_(std::move(pool)), outer_(g_source) {
    g_source = this;
}

TemplateEditSource::~TemplateEditSource() { g_source = outer_; }

CMarkdownUIRichEdit* TemplateEditSource::Take() {
    auto make = []() -> DuiLib::CRichEditUI* { return new (std::nothrow) CMarkdownUIRichEdit(); };
    if (!g_source || !g_source->pool_) return static_cast<CMarkdownUIRichEdit*>(make());
    // The template pool holds nothing but template edits. A kept one is
    // hidden until it joins a layout again.
    auto* edit = static_cast<CMarkdownUIRichEdit*>(g_source->pool_->Take(make));
    if (edit) edit->SetInternVisible(true);
    return edit;
}

void TemplateEditSource::GiveBack(CMarkdownUIRichEdit* edit) {
    if (!edit) return;
    edit->SetManager(nullptr, nullptr, false);
    GiveBackTemplateEdit(g_source ? g_source->pool_.get() : nullptr, edit);
}

void GiveBackTemplateEdit(CMessageRichEditPool* pool, CMarkdownUIRichEdit* edit) {
    if (!edit) return;
    if (!pool) {
        delete edit;
        return;
    }
    edit->ClearLinkRanges();
    edit->ownerHandler = nullptr;
    edit->clearTooltipOnCursor = true;
    edit->SetToolTip(L"");
    edit->SetBkImage(L"");
    edit->SetInset(RECT{0, 0, 0, 0});
    edit->SetFixedWidth(0);
    edit->SetFixedHeight(0);
    edit->SetVisible(true);
    edit->SetKeyboardEnabled(true);
    edit->SetOutlineFocus(false);
    if (DuiLib::CAccProxy* proxy = edit->GetAccProxyObject()) proxy->SetAccRole(kDefaultAccRole);
    // The text's formats go with it; the edit's own format comes back.
    edit->SetText(L"");
    CHARFORMAT2W plain = {};
    plain.cbSize = sizeof(plain);
    plain.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_LINK | CFM_BACKCOLOR | CFM_UNDERLINETYPE;
    plain.dwEffects = CFE_AUTOBACKCOLOR;
    plain.bUnderlineType = CFU_UNDERLINENONE;
    edit->SetSelAll();
    edit->SetSelectionCharFormat(plain);
    if (edit->GetFont() != -1) edit->SetFont(-1);
    edit->SetTextColor(edit->GetTextColor());
    pool->Give(edit);
}

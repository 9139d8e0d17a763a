#include "chat/messages/renderers/CTextMsgLinkPreviewUI.h"

#include <algorithm>

#include "chat/messages/renderers/LinkPreviewRules.h"
#include "controls/CChatImageUI.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const UINT kCardLayout = 758;
const wchar_t kMask[] = L"res='round_mask_12.svg' restype='QPIMGRES' corner='12,12,12,12' ";

}  // namespace

CTextMsgLinkPreviewUI::CTextMsgLinkPreviewUI(DuiLib::CPaintManagerUI* manager, CTextMsgItemUI* owner) : owner_(owner) {
    // With the manager first, the card finds its parts before it joins a
    // window.
    DuiLib::CVerticalLayoutUI::SetManager(manager, nullptr, false);
    DuiLib::CDialogBuilder builder;
    builder.Create(kCardLayout, L"xml", this, manager, this);
    FindParts();
}

CTextMsgLinkPreviewUI::~CTextMsgLinkPreviewUI() {
    if (textContainer_) textContainer_->OnEvent -= DuiLib::MakeDelegate(this, &CTextMsgLinkPreviewUI::OnTextContainerEvent);
}

void CTextMsgLinkPreviewUI::FindParts() {
    previewMain_ = FindSubControl(L"link_preview_main");
    imageContainer_ = FindSubControl(L"link_preview_img_container");
    image_ = dynamic_cast<CChatImageUI*>(FindSubControl(L"link_preview_img"));
    textContainer_ = FindSubControl(L"link_preview_text_container");
    title_ = dynamic_cast<DuiLib::CRichEditUI*>(FindSubControl(L"link_preview_title"));
    description_ = dynamic_cast<DuiLib::CRichEditUI*>(FindSubControl(L"link_preview_content"));
    siteIcon_ = dynamic_cast<CChatImageUI*>(FindSubControl(L"link_preview_icon"));
    tagLine_ = FindSubControl(L"link_preview_tag");
}

DuiLib::CControlUI* CTextMsgLinkPreviewUI::GetSiteIcon() const { return siteIcon_; }

void CTextMsgLinkPreviewUI::DoInit() {
    if (initialized_) return;
    initialized_ = true;
    FindParts();
    if (textContainer_) textContainer_->OnEvent += DuiLib::MakeDelegate(this, &CTextMsgLinkPreviewUI::OnTextContainerEvent);
    maskImage_ = kMask;
}

// A resized text part fits its title and description again.
bool CTextMsgLinkPreviewUI::OnTextContainerEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_WINDOWSIZE) FitTexts();
    return false;
}

DuiLib::CControlUI* CTextMsgLinkPreviewUI::CreateControl(LPCTSTR pstrClass) {
    if (pstrClass && wcscmp(pstrClass, L"ChatImage") == 0) return new CChatImageUI(GetHostAppAPISlot23FromUI());
    return nullptr;
}

void CTextMsgLinkPreviewUI::Fill(const ns_im_crawler::CrawlRecord& record) {
    preview_ = record;
    if (title_) title_->SetText(linkpreview::ShownCardText(record.title).c_str());
    if (description_) description_->SetText(linkpreview::ShownCardText(record.description).c_str());
    if (tagLine_) tagLine_->SetText(record.siteName.c_str());
    if (siteIcon_ && !record.secondAssetPath.IsEmpty()) {
        siteIcon_->SetVisible(true);
        siteIcon_->SetScaledImagePath(record.secondAssetPath.c_str());
    }
    if (image_ && imageContainer_ && !record.firstAssetPath.IsEmpty()) {
        image_->SetScaledImagePath(record.firstAssetPath.c_str());
        imageContainer_->SetVisible(true);
        hasImage_ = true;
    }
    FitTexts();
}

// The title as high as its lines; the description's bottom inset takes what
// its text leaves of its height.
void CTextMsgLinkPreviewUI::FitTexts() {
    // Until the card is measured the title has no width: fitted then, a long
    // title would break at every character (seconds for thousands of them).
    if (title_ && title_->GetFixedWidth() > 0) {
        const RECT inset = title_->GetInset(true);
        const int width = std::max<int>(1, title_->GetFixedWidth(true) - inset.left - inset.right);
        if (title_->GetTextLength() > 0)
            title_->SetFixedHeight(title_->GetFitContentSize(width).cy + inset.top + inset.bottom, false);
    }
    if (description_) {
        const RECT at = description_->GetPos();
        const int height = at.bottom - at.top;
        if (height <= 0) return;
        RECT inset = description_->GetInset(true);
        const int width = std::max<int>(1, (at.right - at.left) - inset.left - inset.right);
        const int content = description_->GetTextLength() > 0 ? description_->GetFitContentSize(width).cy : 0;
        inset.bottom = std::max(0, height - content - static_cast<int>(inset.top));
        description_->SetInset(inset, false);
    }
}

SIZE CTextMsgLinkPreviewUI::Measure(int availableWidth) {
    if (!previewMain_ || !imageContainer_ || !image_ || !textContainer_ || !title_ || !description_ || !siteIcon_ ||
        !tagLine_)
        return SIZE{0, 0};
    const linkpreview::CardGeometry g = linkpreview::LayoutCard(availableWidth, hasImage_);
    // Wide: the text beside the picture; narrow: under it.
    const bool wide = g.text.cy == g.card.cy;
    SetFixedWidth(g.card.cx);
    SetFixedHeight(g.card.cy);
    imageContainer_->SetVisible(hasImage_);
    imageContainer_->SetFixedXY(SIZE{0, 0});
    imageContainer_->SetFixedWidth(g.image.cx);
    imageContainer_->SetFixedHeight(g.image.cy);
    textContainer_->SetFixedXY(wide ? SIZE{g.image.cx, 0} : SIZE{0, g.image.cy});
    textContainer_->SetFixedWidth(g.text.cx);
    textContainer_->SetFixedHeight(g.text.cy);
    if (hasImage_) {
        SIZE picture = {};
        image_->GetDisplaySize(picture);
        const int one = Scale(1);
        const RECT box = {one, one, Scale(g.image.cx) - one, Scale(g.image.cy) - one};
        const RECT fitted = linkpreview::FitPicture(picture, box);
        image_->SetFixedXY(SIZE{fitted.left, fitted.top}, false);
        image_->SetFixedWidth(fitted.right - fitted.left, false);
        image_->SetFixedHeight(fitted.bottom - fitted.top, false);
    }
    auto* texts = dynamic_cast<DuiLib::CContainerUI*>(textContainer_);
    const RECT inset = texts ? texts->GetInset() : RECT{};
    title_->SetFixedWidth(std::max<int>(1, g.text.cx - inset.left - inset.right));
    FitTexts();
    const RECT padding = GetPadding(true);
    return SIZE{GetFixedWidth(true) + padding.left + padding.right, GetFixedHeight(true) + padding.top + padding.bottom};
}

void CTextMsgLinkPreviewUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT meet;
    const RECT card = GetPos();
    if (!::IntersectRect(&meet, &card, &rcPaint)) return;
    DuiLib::CVerticalLayoutUI::DoPaint(hDC, rcPaint);
    if (!imageContainer_ || !imageContainer_->IsVisible() || maskImage_.IsEmpty()) return;
    const RECT box = imageContainer_->GetPos();
    if (::IntersectRect(&meet, &box, &rcPaint)) DrawImage(hDC, maskImage_.c_str());
}

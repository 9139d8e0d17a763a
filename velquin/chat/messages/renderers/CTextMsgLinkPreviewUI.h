#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "host/ILinkCrawler.h"

class CChatImageUI;
class CTextMsgItemUI;

// The preview card of a web link below a text message's bubble (layout
// 758): picture, title, description, site icon and tag line. Wide (566 x
// 180, picture left) when the row has room, else narrow (325 wide, picture
// on top). The row's preview container owns the card. UI thread only.
class CTextMsgLinkPreviewUI : public DuiLib::CVerticalLayoutUI, public DuiLib::IDialogBuilderCallback {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Builds layout 758 into the card; `owner` is the row the card belongs
    // to (borrowed; may be null).
    CTextMsgLinkPreviewUI(DuiLib::CPaintManagerUI* manager, CTextMsgItemUI* owner);
    ~CTextMsgLinkPreviewUI() override;
    CTextMsgLinkPreviewUI(const CTextMsgLinkPreviewUI&) = delete;
    CTextMsgLinkPreviewUI& operator=(const CTextMsgLinkPreviewUI&) = delete;

    LPCTSTR GetClass() const override { return L"TextMsgLinkPreviewUI"; }
    void DoInit() override;
    // Shows a link's preview record: title, description (its first 1023
    // characters), tag line, and the icon and picture when their files are
    // named.
    void Fill(const ns_im_crawler::CrawlRecord& record);
    // Sizes the card's parts for `availableWidth` and answers the card's
    // size with its paddings; (0, 0) when a part is missing.
    SIZE Measure(int availableWidth);
    // The picture's corners are rounded by a mask drawn over the card.
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    // "ChatImage" makes the card's pictures.
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

    void SetLink(const Text& link) { link_ = link; }
    const Text& GetLink() const { return link_; }
    CTextMsgItemUI* GetOwner() const { return owner_; }
    const ns_im_crawler::CrawlRecord& GetPreview() const { return preview_; }
    bool HasImage() const { return hasImage_; }
    DuiLib::CControlUI* GetTitle() const { return title_; }
    DuiLib::CControlUI* GetDescription() const { return description_; }
    DuiLib::CControlUI* GetTagLine() const { return tagLine_; }
    DuiLib::CControlUI* GetSiteIcon() const;
    DuiLib::CControlUI* GetImageContainer() const { return imageContainer_; }
    DuiLib::CControlUI* GetTextContainer() const { return textContainer_; }

private:
    void FindParts();
    bool OnTextContainerEvent(void* param);
    void FitTexts();

    ns_im_crawler::CrawlRecord preview_;
    CTextMsgItemUI* owner_;
    DuiLib::CControlUI* previewMain_ = nullptr;
    DuiLib::CControlUI* imageContainer_ = nullptr;
    CChatImageUI* image_ = nullptr;
    DuiLib::CControlUI* textContainer_ = nullptr;
    DuiLib::CRichEditUI* title_ = nullptr;
    DuiLib::CRichEditUI* description_ = nullptr;
    CChatImageUI* siteIcon_ = nullptr;
    DuiLib::CControlUI* tagLine_ = nullptr;
    Text link_;
    Text maskImage_;
    bool hasImage_ = false;
    bool initialized_ = false;
};

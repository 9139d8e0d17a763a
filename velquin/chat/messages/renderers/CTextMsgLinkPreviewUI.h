#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "host/ILinkCrawler.h"

class CTextMsgItemUI;

// The preview card of a web link below a text message's bubble: picture,
// title, description, site icon and tag line. Until link previews come the
// card keeps the record and the link it was given and measures nothing
// (0 x 0), so a row that asks for one lays out as without it. UI thread only.
class CTextMsgLinkPreviewUI : public DuiLib::CVerticalLayoutUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // `owner` is the row the card belongs to (borrowed; may be null).
    CTextMsgLinkPreviewUI(DuiLib::CPaintManagerUI* manager, CTextMsgItemUI* owner) : manager_(manager), owner_(owner) {}

    LPCTSTR GetClass() const override { return L"TextMsgLinkPreviewUI"; }
    // Shows a link's preview record.
    void Fill(const ns_im_crawler::CrawlRecord& record) {
        preview_ = record;
        link_ = record.url;
    }
    // The card's size within `availableWidth`.
    SIZE Measure(int /*availableWidth*/) const { return SIZE{0, 0}; }

    CTextMsgItemUI* GetOwner() const { return owner_; }
    DuiLib::CPaintManagerUI* GetCardManager() const { return manager_; }
    const Text& GetLink() const { return link_; }
    const ns_im_crawler::CrawlRecord& GetPreview() const { return preview_; }

private:
    DuiLib::CPaintManagerUI* manager_;
    CTextMsgItemUI* owner_;
    ns_im_crawler::CrawlRecord preview_;
    Text link_;
};

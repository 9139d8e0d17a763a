#pragma once

#include <cstdint>

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "chat/messages/template/CTemplateInlineImages.h"
#include "controls/CAppTemplateContentUI.h"

class CMarkdownUIRichEdit;

// The footer's time: `milliseconds` since 1970-01-01 UTC as the local time
// of that instant, "%m/%d/%Y %I:%M %p". Empty for 0, a negative time or one
// past what the calendar can show.
Cmm::CStringT<wchar_t> FormatTemplateFooterTime(int64_t milliseconds);

// A sub-body's footer (layout 851): an icon and one line of text with the
// template's time, as formatted runs when the back end has them. UI thread
// only.
class CAppTemplateFooterItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 851 into itself; both are borrowed.
    CAppTemplateFooterItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Leaves the pending icon and picture downloads.
    ~CAppTemplateFooterItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // The available width; the line's height, or 0 without the edit shown.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    // Fills the line and asks for the icon; nothing without the icon or the
    // edit control.
    void SetFooter(const TemplateFooterInfo& footer);
    // The text shown: the footer text and the formatted time.
    const Text& GetFooterText() const { return m_footerText; }

    // Element base.
    void GetReadableText(Text& text) override;
    void BindToMessageItem() override;

    // The URL downloader's callbacks (context: the item).
    static void OnIconDownloaded(void* item, const Text& localPath, const DownloadInfo& info, const Text& url,
                                 const Text& requestId);
    static void OnImageDownloaded(void* item, const Text& localPath, const DownloadInfo& info, const Text& url,
                                  const Text& requestId);

    DuiLib::CControlUI* GetIcon() const { return m_footerIcon; }
    CMarkdownUIRichEdit* GetEdit() const { return m_footerEdit; }
    const Text& GetPendingIconRequest() const { return m_pendingIconRequest; }
    const CTemplateInlineImages& GetInlineImages() const { return m_inlineImages; }

    Text m_footerText;
    int m_richMode = 0;
    Text m_renderedPlainText;

private:
    void InitControls();
    void ShowPlainFooterText();
    // Shows the icon when `localPath` holds a picture.
    void ShowFooterIcon(const Text& localPath);
    bool OnControlNotify(void* param);

    CTemplateInlineImages m_inlineImages;
    DuiLib::CControlUI* m_footerIcon = nullptr;     // "footer_icon"
    CMarkdownUIRichEdit* m_footerEdit = nullptr;    // "edit_footer_info"
    Text m_pendingIconRequest;
};

#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "chat/services/CDownloadFileByUrlMgr.h"
#include "controls/CAppTemplateContentUI.h"

// The box a card's preview is drawn into (logical pixels).
constexpr int kTemplatePreviewWidth = 278;
constexpr int kTemplatePreviewHeight = 162;

// Fits a picture of `width` x `height` into the preview box: the part of
// the picture shown (`source`) and where it goes in the box (`dest`). A
// picture too wide or too tall for the box's shape is cut to its central
// band; a small one is drawn unscaled in the middle. An empty picture gives
// empty rectangles.
void FitTemplatePreview(int width, int height, RECT& source, RECT& dest);

// One attachment card (layout 813): preview, file icon, name, description,
// size; a click opens the attachment's URL through the chat page's shell
// request. UI thread only.
class CAppTemplateAttachmentItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 813 into itself; both are borrowed.
    CAppTemplateAttachmentItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Stops waiting for the preview's download.
    ~CAppTemplateAttachmentItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // 278 logical pixels wide; 66 high plus the preview when shown.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    // Hover shows the download hint; a release of the button opens the
    // attachment (once per 500 ms).
    void DoEvent(DuiLib::TEventUI& event) override;

    // Fills the card once from the element (the host's, read now only);
    // nothing without the name, description and size labels. A card
    // without a name is hidden.
    void SetAttachment(ns_qumo_messager::IMessageTemplateAttachments* element);
    // Shows the picture at `localPath` over the card; an empty path or a
    // file that is no picture leaves the card without preview.
    void ShowPreview(const Text& localPath);
    // With `on`, the size line adds the download word and the download mark
    // shows.
    void ShowDownloadHint(bool on);
    // Hands the attachment's URL to the window's shell request; the chat
    // page opens it through the module's one opener. False when nothing was
    // posted.
    bool OpenAttachment();

    // The URL downloader's callback (context: the card).
    static void OnImageDownloaded(void* card, const Text& localPath, const DownloadInfo& info, const Text& url,
                                  const Text& requestId);

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;

    DuiLib::CButtonUI* GetPreviewButton() const { return m_previewButton; }
    DuiLib::CContainerUI* GetBodyContainer() const { return m_bodyContainer; }
    DuiLib::CControlUI* GetFileIcon() const { return m_fileIcon; }
    DuiLib::CLabelUI* GetFileNameLabel() const { return m_fileNameLabel; }
    DuiLib::CLabelUI* GetFileSizeLabel() const { return m_fileSizeLabel; }
    DuiLib::CLabelUI* GetDescriptionLabel() const { return m_descriptionLabel; }
    DuiLib::CControlUI* GetDownloadIcon() const { return m_downloadIcon; }
    const Text& GetPendingPreviewRequest() const { return m_pendingPreviewRequest; }
    // Whether the card shows while its header is expanded: a file without
    // a name never does.
    bool ShowsWhenExpanded() const { return !m_unnamed; }

    Text m_fileName;
    Text m_description;
    Text m_openUrl;
    Text m_sizeText;

private:
    void InitControls();
    bool OnControlNotify(void* param);
    void ReadName(ns_qumo_messager::IMessageTemplateAttachments* element, ns_qumo_messager::IMessageTemplateFile* file);
    void ReadDescription(ns_qumo_messager::IMessageTemplateFile* file);
    void ReadSize(ns_qumo_messager::IMessageTemplateAttachments* element);
    void UpdateFileIcon();
    void RequestPreview(ns_qumo_messager::IMessageTemplateAttachments* element);
    void HidePreview();

    DuiLib::CButtonUI* m_previewButton = nullptr;        // "attachment_preview"
    DuiLib::CContainerUI* m_bodyContainer = nullptr;     // "container_attachment_body"
    DuiLib::CControlUI* m_fileIcon = nullptr;            // "dattachment_icon"
    DuiLib::CLabelUI* m_fileNameLabel = nullptr;         // "txt_file_name"
    DuiLib::CLabelUI* m_fileSizeLabel = nullptr;         // "txt_file_size"
    DuiLib::CLabelUI* m_descriptionLabel = nullptr;      // "txt_file_description"
    DuiLib::CControlUI* m_downloadIcon = nullptr;        // "icon_ready_to_download"
    Text m_pendingPreviewRequest;
    bool m_unnamed = false;
};

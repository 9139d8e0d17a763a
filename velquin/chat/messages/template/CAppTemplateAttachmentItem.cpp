#include "chat/messages/template/CAppTemplateAttachmentItem.h"

#include <cmath>
#include <cwchar>

#include "chat/messages/MessageTextRules.h"
#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/messages/template/TemplateStyleReading.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatFileTransferManager.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

using namespace ns_qumo_messager;

namespace {

constexpr UINT kCardLayout = 813;
constexpr int kCardBodyHeight = 66;
constexpr int kStringDownload = 33157;
constexpr int kFileIconSize = 100;
constexpr double kPreviewRatio = 1.7160494;  // 278 / 162
const wchar_t kRoundBody[] =
    L"res='message_item_round_rect.svg' restype='QPIMGRES' source='0,0,380,70' corner='12,12,12,12'";
const wchar_t kBodyUnderPreview[] =
    L"res='message_item_round_rect.svg' restype='QPIMGRES' source='0,35,380,70' corner='0,0,12,12'";

using Text = Cmm::CStringT<wchar_t>;

// A styled text of the back end (name, description); false without one.
bool ReadStyledText(IMessageTemplateText* source, Text& text, TemplateTextStyle& style) {
    if (!source) return false;
    text = L"Empty content!";
    if (!source->GetText(text) || text.IsEmpty()) return false;
    ReadTemplateStyle(source->GetStyle(), style);
    return true;
}

// The label markup of an outside text: the colour only when it is one
// (else `fallback`), the text raw, so nothing in it becomes a tag.
Text StyledMarkup(const Text& text, const TemplateTextStyle& style, const wchar_t* fallback) {
    uint32_t argb = 0;
    Text color(fallback);
    if (ParseTemplateColor(style.color, &argb)) color.Format(L"#%06X", static_cast<unsigned>(argb & 0xFFFFFF));
    Text markup = L"{c " + color + L"}" + RawMarkupRun(text) + L"{/c}";
    if (style.italic) markup = L"{i}" + markup + L"{/i}";
    return (style.bold ? L"{f 3}" : L"{f 2}") + markup + L"{/f}";
}

// Ends with ".ext", case ignored.
bool EndsWithExtension(const Text& name, const Text& extension) {
    const Text suffix = L"." + extension;
    return name.GetLength() >= suffix.GetLength() &&
           name.Right(suffix.GetLength()).CompareNoCase(suffix.c_str()) == 0;
}

}  // namespace

void FitTemplatePreview(int width, int height, RECT& source, RECT& dest) {
    source = RECT{0, 0, 0, 0};
    dest = RECT{0, 0, 0, 0};
    if (width <= 0 || height <= 0) return;
    const int boxW = kTemplatePreviewWidth;
    const int boxH = kTemplatePreviewHeight;
    const double w = width;
    const double h = height;
    const RECT centred{(boxW - width) / 2, (boxH - height) / 2, (boxW + width) / 2, (boxH + height) / 2};
    if (w / h <= kPreviewRatio) {
        if (width >= boxW) {
            source = RECT{0, static_cast<int>((h - w / kPreviewRatio) / 2), width,
                          static_cast<int>((h + w / kPreviewRatio) / 2)};
            dest = RECT{0, 0, boxW, boxH};
        } else if (height < boxH) {
            source = RECT{0, 0, width, height};
            dest = centred;
        } else {
            source = RECT{0, (height - boxH) / 2, width, (height + boxH) / 2};
            dest = RECT{(boxW - width) / 2, 0, (boxW + width) / 2, boxH};
        }
    } else if (height < boxH) {
        if (width < boxW) {
            source = RECT{0, 0, width, height};
            dest = centred;
        } else {
            source = RECT{(width - boxW) / 2, 0, (width + boxW) / 2, height};
            dest = RECT{0, (boxH - height) / 2, boxW, (boxH + height) / 2};
        }
    } else {
        source = RECT{static_cast<int>((w - h * kPreviewRatio) / 2), 0, static_cast<int>((w + h * kPreviewRatio) / 2),
                      height};
        dest = RECT{0, 0, boxW, boxH};
    }
}

CAppTemplateAttachmentItem::CAppTemplateAttachmentItem(DuiLib::CPaintManagerUI* manager,
                                                       DuiLib::IDialogBuilderCallback* callback) {
    BuildTemplateLayout(kCardLayout, manager, callback, this);
    // Found now: the sub-body fills the card before it joins a window.
    InitControls();
}

CAppTemplateAttachmentItem::~CAppTemplateAttachmentItem() {
    if (m_pendingPreviewRequest.IsEmpty()) return;
    if (CChatFileTransferManager* transfers = GetChatFileTransferManager())
        transfers->downloads.RemoveCallback(m_pendingPreviewRequest, &CAppTemplateAttachmentItem::OnImageDownloaded,
                                            this);
}

LPCTSTR CAppTemplateAttachmentItem::GetClass() const { return L"AppTemplateAttachmentItem"; }

LPVOID CAppTemplateAttachmentItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateAttachmentItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateAttachmentItem::DoInit() {
    CAppTemplateContentElementUI::DoInit();
    InitControls();
}

void CAppTemplateAttachmentItem::InitControls() {
    if (m_fileNameLabel) return;
    auto find = [this](const wchar_t* name, const wchar_t* kind) -> void* {
        DuiLib::CControlUI* control = FindTemplateControl(this, name);
        return control ? control->GetInterface(kind) : nullptr;
    };
    m_previewButton = static_cast<DuiLib::CButtonUI*>(find(L"attachment_preview", L"Button"));
    m_bodyContainer = static_cast<DuiLib::CContainerUI*>(find(L"container_attachment_body", L"Container"));
    m_fileIcon = FindTemplateControl(this, L"dattachment_icon");
    m_fileNameLabel = static_cast<DuiLib::CLabelUI*>(find(L"txt_file_name", L"Label"));
    m_fileSizeLabel = static_cast<DuiLib::CLabelUI*>(find(L"txt_file_size", L"Label"));
    m_descriptionLabel = static_cast<DuiLib::CLabelUI*>(find(L"txt_file_description", L"Label"));
    m_downloadIcon = FindTemplateControl(this, L"icon_ready_to_download");
    const Text download = LoadResString(kStringDownload);
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(m_previewButton), m_downloadIcon}) {
        if (!control) continue;
        control->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateAttachmentItem::OnControlNotify);
        if (DuiLib::CAccProxy* acc = control->GetAccProxyObject()) acc->SetAccDisplayName(download.c_str());
    }
    if (m_previewButton) m_previewButton->SetFixedHeight(kTemplatePreviewHeight);
}

SIZE CAppTemplateAttachmentItem::EstimateSize(SIZE, bool bScaled) {
    int height = kCardBodyHeight;
    if (m_previewButton && m_previewButton->IsVisible()) height += m_previewButton->GetFixedHeight();
    SIZE size{kTemplatePreviewWidth, height};
    if (bScaled && m_pManager) size = SIZE{m_pManager->ScalePixel(size.cx), m_pManager->ScalePixel(size.cy)};
    return size;
}

void CAppTemplateAttachmentItem::DoEvent(DuiLib::TEventUI& event) {
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER: ShowDownloadHint(true); break;
    case DuiLib::UIEVENT_MOUSELEAVE: ShowDownloadHint(false); break;
    case DuiLib::UIEVENT_MOUSEMOVE:
    // The parts of the card ask their parent for the cursor too.
    case DuiLib::UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    case DuiLib::UIEVENT_BUTTONUP:
        if (IsDoubleClickTooFast()) return;
        OpenAttachment();
        break;
    default: break;
    }
    CAppTemplateContentElementUI::DoEvent(event);
}

void CAppTemplateAttachmentItem::SetAttachment(IMessageTemplateAttachments* element) {
    if (!element || !m_fileNameLabel || !m_descriptionLabel || !m_fileSizeLabel) return;
    if (IMessageTemplateFile* file = element->GetFile()) {
        ReadName(element, file);
        ReadDescription(file);
    }
    ReadSize(element);
    element->GetUrl(m_openUrl);
    UpdateFileIcon();
    RequestPreview(element);
}

void CAppTemplateAttachmentItem::ReadName(IMessageTemplateAttachments* element, IMessageTemplateFile* file) {
    Text name;
    TemplateTextStyle style;
    style.color = L"#232333";
    style.bold = 1;
    if (!ReadStyledText(file->GetName(), name, style)) {
        m_unnamed = true;
        SetVisible(false);
        return;
    }
    // Shown without direction controls that could turn its type around.
    name = NameForDisplay(name);
    Text extension;
    if (element->GetExtension(extension) && !extension.IsEmpty() && !EndsWithExtension(name, extension))
        name += L"." + extension;
    m_fileName = name;
    m_fileNameLabel->SetShowHtml(true);
    m_fileNameLabel->SetText(StyledMarkup(name, style, L"#232333").c_str());
    SetVisible(true);
}

void CAppTemplateAttachmentItem::ReadDescription(IMessageTemplateFile* file) {
    TemplateTextStyle style;
    style.color = L"#747487";
    if (!ReadStyledText(file->GetDescription(), m_description, style)) {
        m_description.Empty();
        m_descriptionLabel->SetVisible(false);
        return;
    }
    m_descriptionLabel->SetShowHtml(true);
    m_descriptionLabel->SetText(StyledMarkup(m_description, style, L"#747487").c_str());
    if (!m_descriptionLabel->IsVisible()) m_descriptionLabel->SetVisible(true);
}

// A negative size is no size: the card shows none rather than "0 bytes".
void CAppTemplateAttachmentItem::ReadSize(IMessageTemplateAttachments* element) {
    int64_t bytes = 0;
    if (!element->GetFileSize(bytes) || bytes < 0) {
        m_sizeText.Empty();
        m_fileSizeLabel->SetVisible(false);
        return;
    }
    m_sizeText = FormatTemplateFileSize(bytes);
    if (!m_sizeText.IsEmpty()) ShowDownloadHint(false);
    m_fileSizeLabel->SetVisible(true);
}

void CAppTemplateAttachmentItem::UpdateFileIcon() {
    if (!m_fileIcon) return;
    Text icon;
    if (CChatDataManager* data = GetChatDataManager()) data->GetFileIconAttr(icon, m_fileName, kFileIconSize);
    m_fileIcon->SetBkImage(icon.c_str());
}

void CAppTemplateAttachmentItem::RequestPreview(IMessageTemplateAttachments* element) {
    Text url;
    if (!element->GetPreviewUrl(url) || url.IsEmpty()) {
        if (m_previewButton) m_previewButton->SetVisible(false);
        return;
    }
    CChatFileTransferManager* transfers = GetChatFileTransferManager();
    if (!m_pendingPreviewRequest.IsEmpty() || !transfers) return;
    const Text path = transfers->downloads.RequestDownload(m_pendingPreviewRequest, url,
                                                           &CAppTemplateAttachmentItem::OnImageDownloaded, this, 0, 0,
                                                           Text(), 0);
    // A file already at hand answers at once; no callback comes for it.
    if (!path.IsEmpty()) m_pendingPreviewRequest.Empty();
    ShowPreview(path);
}

void CAppTemplateAttachmentItem::OnImageDownloaded(void* card, const Text& localPath, const DownloadInfo& info,
                                                   const Text&, const Text&) {
    auto* self = static_cast<CAppTemplateAttachmentItem*>(card);
    if (!self || !info.finished) return;
    self->m_pendingPreviewRequest.Empty();
    if (info.result == 0 && !localPath.IsEmpty()) self->ShowPreview(localPath);
}

void CAppTemplateAttachmentItem::HidePreview() {
    m_bodyContainer->SetBkImage(kRoundBody);
    m_previewButton->SetVisible(false);
}

void CAppTemplateAttachmentItem::ShowPreview(const Text& localPath) {
    if (!m_previewButton || !m_bodyContainer) return;
    DuiLib::TImageInfo* image = localPath.IsEmpty() ? nullptr : DuiLib::CRenderEngine::LoadImage(localPath.c_str());
    if (!image) {
        HidePreview();
        return;
    }
    const int width = image->nX;
    const int height = image->nY;
    DuiLib::CRenderEngine::FreeImage(image);
    m_bodyContainer->SetBkImage(kBodyUnderPreview);
    RECT source, dest;
    FitTemplatePreview(width, height, source, dest);
    Text look;
    look.Format(L"file='%s' source='%d,%d,%d,%d' dest='%d,%d,%d,%d' antialiasing='false' ", localPath.c_str(),
                source.left, source.top, source.right, source.bottom, dest.left, dest.top, dest.right, dest.bottom);
    m_previewButton->SetNormalImage(look.c_str());
    m_previewButton->SetVisible(true);
    if (m_pParent) m_pParent->NeedUpdate();
    Text name;
    if (!m_fileName.IsEmpty()) name += m_fileName + L",";
    if (!m_sizeText.IsEmpty()) name += m_sizeText + L",";
    if (DuiLib::CAccProxy* acc = m_previewButton->GetAccProxyObject()) acc->SetAccDisplayName(name.c_str());
}

void CAppTemplateAttachmentItem::ShowDownloadHint(bool on) {
    if (!m_fileSizeLabel || !m_downloadIcon) return;
    if (on) {
        const Text download = LoadResString(kStringDownload);
        m_fileSizeLabel->SetText((m_sizeText.IsEmpty() ? download : m_sizeText + L" - " + download).c_str());
        m_fileSizeLabel->SetVisible(true);
    } else {
        m_fileSizeLabel->SetText(m_sizeText.c_str());
        if (m_sizeText.IsEmpty()) m_fileSizeLabel->SetVisible(false);
    }
    m_downloadIcon->SetVisible(on);
}

bool CAppTemplateAttachmentItem::OpenAttachment() {
    // The receiver (the chat page) opens it through the module's opener, as
    // a web or mail address only: the URL is the app's, never a local path.
    return PostShellRequest(GetManager(), m_openUrl, kShellRequestAddress);
}

bool CAppTemplateAttachmentItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return false;
    if (msg->pSender != m_previewButton && msg->pSender != m_downloadIcon) return true;
    if (msg->sType == L"click") {
        if (!IsDoubleClickTooFast()) OpenAttachment();
    } else if (msg->sType == L"setfocus") {
        EnsureVisibleInListLater();
    }
    return true;
}

// The plain texts, not the labels' markup: a screen reader reads words.
void CAppTemplateAttachmentItem::GetReadableText(Text& text) {
    text.Empty();
    if (m_fileNameLabel) text += m_fileName + L" ";
    if (m_fileSizeLabel) text += Text(m_fileSizeLabel->GetText().GetData()) + L" ";
    if (m_descriptionLabel) text += m_description;
    text += L".\r\n";
}

void CAppTemplateAttachmentItem::EnableKeyboardAccess(bool on) {
    if (m_previewButton) m_previewButton->SetKeyboardEnabled(on);
    if (m_downloadIcon) m_downloadIcon->SetKeyboardEnabled(on);
    ShowDownloadHint(on);
}

bool CAppTemplateAttachmentItem::HasKeyboardFocus() { return m_previewButton && m_previewButton->IsFocused(); }

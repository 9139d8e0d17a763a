#include "chat/messages/template/CAppTemplateFooterItem.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "Cmm/CmmTime.h"
#include "chat/messages/template/AppTemplateLayout.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/TemplateShownText.h"
#include "chat/services/CAppTemplateMsgParser.h"
#include "chat/services/CChatFileTransferManager.h"
#include "richedit/CMarkdownUIRichEdit.h"

using namespace ns_qumo_messager;

namespace {

constexpr UINT kFooterLayout = 851;
// The last second the calendar conversion takes (year 3000); later times
// would come out as 1970.
constexpr int64_t kLastCalendarSecond = 32535215999LL;

bool IsShown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

}  // namespace

Cmm::CStringT<wchar_t> FormatTemplateFooterTime(int64_t milliseconds) {
    if (milliseconds <= 0) return Cmm::CStringT<wchar_t>();
    const int64_t seconds = milliseconds / 1000;
    if (seconds > kLastCalendarSecond) return Cmm::CStringT<wchar_t>();
    // The wall-clock time of the instant, daylight-saving time included.
    return Cmm::CTime(seconds).Format(L"%m/%d/%Y %I:%M %p");
}

CAppTemplateFooterItem::CAppTemplateFooterItem(DuiLib::CPaintManagerUI* manager,
                                               DuiLib::IDialogBuilderCallback* callback) {
    BuildTemplateLayout(kFooterLayout, manager, callback, this);
    // Found now: the sub-body fills the footer before it joins a window.
    InitControls();
}

CAppTemplateFooterItem::~CAppTemplateFooterItem() {
    CChatFileTransferManager* transfers = GetChatFileTransferManager();
    if (transfers && !m_pendingIconRequest.IsEmpty())
        transfers->downloads.RemoveCallback(m_pendingIconRequest, &CAppTemplateFooterItem::OnIconDownloaded, this);
    m_inlineImages.Cancel(&CAppTemplateFooterItem::OnImageDownloaded, this);
    if (m_footerEdit) m_footerEdit->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateFooterItem::OnControlNotify);
}

LPCTSTR CAppTemplateFooterItem::GetClass() const { return L"AppTemplateFooterItem"; }

LPVOID CAppTemplateFooterItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AppTemplateFooterItem") == 0) return this;
    return CAppTemplateContentElementUI::GetInterface(pstrName);
}

void CAppTemplateFooterItem::DoInit() {
    CAppTemplateContentElementUI::DoInit();
    InitControls();
}

void CAppTemplateFooterItem::InitControls() {
    if (m_footerEdit) return;
    m_footerIcon = FindTemplateControl(this, L"footer_icon");
    m_footerEdit = dynamic_cast<CMarkdownUIRichEdit*>(FindTemplateControl(this, L"edit_footer_info"));
    if (!m_footerEdit) return;
    m_footerEdit->SetEventMask(m_footerEdit->GetEventMask() | ENM_LINK);
    m_footerEdit->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateFooterItem::OnControlNotify);
}

void CAppTemplateFooterItem::SetFooter(const TemplateFooterInfo& footer) {
    if (!m_footerIcon || !m_footerEdit) return;
    const Text timeText = FormatTemplateFooterTime(footer.time);
    // One blank between the text and the time, only when both are there.
    m_footerText = footer.text;
    if (!m_footerText.IsEmpty() && !timeText.IsEmpty()) m_footerText += L" ";
    m_footerText += timeText;

    TemplateTextRuns runs;
    if (footer.subBody && footer.subBody->ParseFooterMarkdown(runs) && !runs.empty()) {
        if (!timeText.IsEmpty()) {
            TemplateTextRun time;
            time.text = Text(L" ") + timeText;
            runs.push_back(time);
        }
        m_richMode = 1;
        std::vector<TemplateLinkRange> images;
        RenderTemplateTextRuns(GetTextParser(), &images, m_footerEdit, runs, &m_renderedPlainText);
        m_inlineImages.Assign(images);
        if (m_inlineImages.Request(m_footerEdit, false, &CAppTemplateFooterItem::OnImageDownloaded, this))
            RelayoutParent();
    } else {
        ShowPlainFooterText();
    }

    m_footerIcon->SetVisible(false);
    CChatFileTransferManager* transfers = GetChatFileTransferManager();
    if (footer.iconUrl.IsEmpty() || !m_pendingIconRequest.IsEmpty() || !transfers) return;
    Text requestId;
    const Text path = transfers->downloads.RequestDownload(requestId, footer.iconUrl,
                                                           &CAppTemplateFooterItem::OnIconDownloaded, this, 0, 0,
                                                           Text(), 0);
    if (path.IsEmpty()) m_pendingIconRequest = requestId;
    ShowFooterIcon(path);
}

void CAppTemplateFooterItem::ShowPlainFooterText() {
    {
        TemplateEditFill fill(m_footerEdit);
        m_footerEdit->SetText(ShownTemplateText(m_footerText).c_str());
    }
    DetectWebLinks(GetTextParser(), m_footerEdit);
    DetectPhoneNumbers(m_footerEdit);
}

void CAppTemplateFooterItem::ShowFooterIcon(const Text& localPath) {
    if (localPath.IsEmpty() || !m_footerIcon) return;
    DuiLib::TImageInfo* image = DuiLib::CRenderEngine::LoadImage(localPath.c_str());
    if (!image) return;
    DuiLib::CRenderEngine::FreeImage(image);
    m_footerIcon->SetBkImage(localPath.c_str());
    m_footerIcon->SetVisible(true);
    // The line is narrower now, so it may wrap: the card measures the
    // footer again.
    RelayoutParent();
}


void CAppTemplateFooterItem::OnIconDownloaded(void* item, const Text& localPath, const DownloadInfo& info,
                                              const Text&, const Text&) {
    auto* self = static_cast<CAppTemplateFooterItem*>(item);
    if (!self || !info.finished) return;
    self->m_pendingIconRequest.Empty();
    if (info.result == 0) self->ShowFooterIcon(localPath);
}

void CAppTemplateFooterItem::OnImageDownloaded(void* item, const Text& localPath, const DownloadInfo& info,
                                               const Text& url, const Text& requestId) {
    auto* self = static_cast<CAppTemplateFooterItem*>(item);
    if (self && self->m_inlineImages.OnDownloaded(self->m_footerEdit, false, localPath, info, url, requestId))
        self->RelayoutParent();
}

SIZE CAppTemplateFooterItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    // The edit is fitted in logical units; the layout asks in pixels.
    const int width = bScaled ? Unscale(szAvailable.cx) : szAvailable.cx;
    int height = 0;
    if (m_footerIcon && IsShown(m_footerEdit)) {
        const RECT padding = m_footerIcon->GetPadding();
        int textWidth = width;
        if (m_footerIcon->IsVisible()) textWidth -= m_footerIcon->GetFixedWidth() + padding.left + padding.right;
        FitRichEditToWidth(m_footerEdit, textWidth);
        height = std::max<int>(m_footerEdit->GetFixedHeight(),
                          m_footerIcon->GetFixedHeight() + padding.top + padding.bottom);
    }
    return SIZE{szAvailable.cx, bScaled ? Scale(height) : height};
}

bool CAppTemplateFooterItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return false;
    if (msg->pSender == m_footerEdit) {
        if (msg->sType == L"mouseenterlink") OnTemplateLinkHover(m_footerEdit);
        else if (msg->sType == L"mouseleavelink") OnTemplateLinkLeave(m_footerEdit);
    }
    return true;
}

void CAppTemplateFooterItem::GetReadableText(Text& text) {
    text.Empty();
    if (!m_footerEdit) return;
    // The whole text: the edit shows the first characters of a long one.
    text += m_richMode ? m_renderedPlainText : m_footerText;
    text += L".\r\n";
}

void CAppTemplateFooterItem::BindToMessageItem() {
    auto* item = dynamic_cast<CAppTemplateMsgItemUI*>(m_ownerItem);
    if (!item || !m_footerEdit) return;
    // The item's link actions see the line's context menu and link clicks.
    auto* actions = static_cast<CTemplateLinkActions*>(item);
    m_footerEdit->SetMessageFilterHook(actions);
    m_footerEdit->ownerHandler = actions;
}

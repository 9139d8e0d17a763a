// The robot card: its sections, measuring and painting. The buttons, the "..."
// menu and the actions are in CRobotMsgSubItemActions.cpp.
#include "chat/messages/robot/CRobotMsgSubItem.h"

#include <tinyxml.h>

#include <algorithm>
#include <cwchar>

#include "CHighContrastStateProvider.h"
#include "Cmm/CmmConvert.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/RobotOverflowMenu.h"
#include "chat/services/CChatFileTransferManager.h"
#include "controls/ChatImageBuffers.h"
#include "shell/ExternalOpener.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// Fonts and budgets (UTF-16 units) of the card's sections.
const wchar_t kTitleFont[] = L"2";
const wchar_t kTextFont[] = L"12";
const wchar_t kFooterFont[] = L"1";
const unsigned kTitleBudget = 128;
const unsigned kSummaryBudget = 1024;
const unsigned kBodyBudget = 2048;
const unsigned kFooterBudget = 100;
const int kMinWidth = 345;
const int kMaxWidth = 575;
const int kTextMargin = 75;
const int kIconMaxHeight = 23;

DuiLib::CControlUI* CALLBACK MatchName(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<const wchar_t*>(name) ? control : nullptr;
}

DuiLib::CControlUI* Find(DuiLib::CControlUI* root, const wchar_t* name) {
    return root->FindControl(MatchName, const_cast<wchar_t*>(name), UIFIND_ALL);
}

template <typename T>
T* FindAs(DuiLib::CControlUI* root, const wchar_t* name) {
    return dynamic_cast<T*>(Find(root, name));
}

// The element itself, or the `p` that is its first child.
const TiXmlElement* ContentOf(const TiXmlElement* element) {
    const TiXmlNode* first = element->FirstChild();
    const TiXmlElement* p = first ? first->ToElement() : nullptr;
    return p && p->ValueStr() == "p" ? p : element;
}

// Plain footer lines as markup in the footer font.
Text PlainAsMarkup(const Text& plain) { return Text(L"{f ") + kFooterFont + L"}" + RawMarkupLines(plain) + L"{/f}"; }

}  // namespace

CRobotMsgSubItem::CRobotMsgSubItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                   CRobotMsgItemUI* owner, UINT layout)
    : owner_(owner), builderManager_(manager) {
    // Built standing alone and then added: the layout's defaults (the
    // "RobotActionButton" look) reach the paint manager only so.
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* frame = builder.Create(layout, L"xml", callback, manager, nullptr);
    if (frame && !Add(frame)) delete frame;
    // The row loads the card right after placing it.
    FindNamedControls();
}

CRobotMsgSubItem::~CRobotMsgSubItem() {
    if (!pendingIconUrl_.IsEmpty()) {
        if (CChatFileTransferManager* files = GetChatFileTransferManager())
            files->downloads.RemoveCallback(iconRequestId_, &CRobotMsgSubItem::OnIconDownloaded, this);
    }
    ReleaseRobotOverflowMenu(holdsMenu_);
}

void CRobotMsgSubItem::FindNamedControls() {
    subBody_ = Find(this, L"win_subbody");
    titleArea_ = Find(this, L"win_title");
    icon_ = Find(this, L"icon");
    title_ = FindAs<DuiLib::CLabelUI>(this, L"title");
    bodyArea_ = FindAs<DuiLib::CContainerUI>(this, L"win_body");
    summary_ = FindAs<DuiLib::CLabelUI>(this, L"summary");
    desc_ = FindAs<DuiLib::CLabelUI>(this, L"desc");
    tags_ = FindAs<DuiLib::CLabelUI>(this, L"tags");
    actionArea_ = FindAs<DuiLib::CContainerUI>(this, L"win_action");
    if (labelsHooked_) return;
    labelsHooked_ = true;
    for (DuiLib::CLabelUI* label : {title_, summary_, desc_, tags_})
        if (label) label->OnNotify += DuiLib::MakeDelegate(this, &CRobotMsgSubItem::OnLabelNotify);
}

void CRobotMsgSubItem::DoInit() {
    DuiLib::CVerticalLayoutUI::DoInit();
    if (!labelsHooked_) FindNamedControls();
    SetMinWidth(kMinWidth);
    SetMaxWidth(kMaxWidth);
}

bool CRobotMsgSubItem::LoadFromXml(const TiXmlElement* root) { return ParseParts(root); }

bool CRobotMsgSubItem::ParseParts(const TiXmlElement* root) {
    if (!root) return false;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& name = child->ValueStr();
        if (name == "title") SetTitle(child);
        else if (name == "summary") SetSummary(child);
        else if (name == "body") SetBody(child);
        else if (name == "actions") SetActions(child);
    }
    return true;
}

void CRobotMsgSubItem::ShowSection(DuiLib::CLabelUI* label, const RobotRichText& text) {
    const Text& shown = text.needsMarkup ? text.markup : text.plain;
    if (!label || shown.IsEmpty()) return;
    label->SetShowHtml(text.needsMarkup);
    label->SetVisible(true);
    label->SetText(shown.c_str());
}

void CRobotMsgSubItem::SetTitle(const TiXmlElement* title) {
    if (!title || !title_) return;
    Text colour;
    const DWORD rgb = title_->GetTextColor() & 0xFFFFFF;
    if (rgb != 0) colour.Format(L"#%06X", static_cast<unsigned>(rgb));
    ShowSection(title_, ConvertRichText(title, kTitleFont, colour, kTitleBudget));
    if (!pendingIconUrl_.IsEmpty()) return;
    for (const TiXmlElement* img = ContentOf(title)->FirstChildElement("img"); img;
         img = img->NextSiblingElement("img")) {
        const char* src = img->Attribute("src");
        if (!src || !*src) continue;
        RequestIcon(Cmm::UTF82W(Cmm::CStringT<char>(src)));
        break;
    }
}

void CRobotMsgSubItem::SetSummary(const TiXmlElement* summary) {
    if (summary) ShowSection(summary_, ConvertRichText(summary, kTextFont, Text(), kSummaryBudget));
}

void CRobotMsgSubItem::SetBody(const TiXmlElement* body) {
    if (!body) return;
    AddFooters(body);
    const RobotRichText text = ConvertRichText(body, kTextFont, Text(), kBodyBudget);
    ShowSection(desc_, text);
    if (desc_ && !(text.needsMarkup ? text.markup : text.plain).IsEmpty()) descPlain_ = text.plain;
}

void CRobotMsgSubItem::AddFooters(const TiXmlElement* body) {
    if (!tags_) return;
    for (const TiXmlElement* footer = ContentOf(body)->FirstChildElement("footer"); footer;
         footer = footer->NextSiblingElement("footer")) {
        const RobotRichText text = ConvertRichText(footer, kFooterFont, Text(), kFooterBudget);
        const Text& shown = text.needsMarkup ? text.markup : text.plain;
        if (shown.IsEmpty()) continue;
        const Text previous = tags_->GetText().GetData();
        // Once one footer needs markup the whole line is markup: earlier
        // plain footers go in as raw text, so that what a payload wrote as
        // text never turns into a link or a colour.
        const bool markup = text.needsMarkup || (tags_->IsShowHtml() && !previous.IsEmpty());
        Text joined;
        if (markup) {
            if (!previous.IsEmpty()) joined = (tags_->IsShowHtml() ? previous : PlainAsMarkup(previous)) + L"{n}";
            joined += text.markup;
        } else {
            joined = previous;
            if (!joined.IsEmpty()) joined += L"\n";
            joined += text.plain;
        }
        tags_->SetShowHtml(markup);
        tags_->SetVisible(true);
        tags_->SetText(joined.c_str());
        if (!tagsPlain_.IsEmpty()) tagsPlain_ += L"\n";
        tagsPlain_ += text.plain;
    }
}

void CRobotMsgSubItem::RequestIcon(const Text& url) {
    CChatFileTransferManager* files = GetChatFileTransferManager();
    if (!files) return;
    pendingIconUrl_ = url;
    const Text path =
        files->downloads.RequestDownload(iconRequestId_, url, &CRobotMsgSubItem::OnIconDownloaded, this, 0, 0, Text(), 0);
    if (path.IsEmpty()) {
        // A start the messenger refused calls nobody back.
        if (iconRequestId_.IsEmpty()) pendingIconUrl_.Empty();
        return;
    }
    pendingIconUrl_.Empty();
    SetIconImage(path);
}

void CRobotMsgSubItem::OnIconDownloaded(void* context, const Text& path, const DownloadInfo& info, const Text&,
                                        const Text&) {
    auto* card = static_cast<CRobotMsgSubItem*>(context);
    if (!card || !info.finished) return;
    card->pendingIconUrl_.Empty();
    card->iconRequestId_.Empty();
    // The host reports any code but 0 as an error.
    if (info.result == 0) card->SetIconImage(path);
}

bool CRobotMsgSubItem::SetIconImage(const Text& path) {
    if (!icon_ || !GetManager()) return false;
    if (!iconPicture_.LoadFromFile(path.c_str()) || iconPicture_.GetHeight() <= 0) return false;
    const int height = std::min(iconPicture_.GetHeight(), kIconMaxHeight);
    // At least one pixel: a fixed width of 0 would stretch over the title.
    const int width = std::max(1, iconPicture_.GetWidth() * height / iconPicture_.GetHeight());
    iconPicture_.Resize(Scale(width), Scale(height), false);
    icon_->SetFixedWidth(width);
    icon_->SetFixedHeight(height);
    icon_->SetBkImage(L"");
    // The title line keeps no room for an icon it does not have.
    icon_->SetVisible(true);
    return true;
}

bool CRobotMsgSubItem::OnLabelNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_LINK) return true;
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(msg->pSender);
    if (!label) return true;
    const DuiLib::CDuiString link = label->GetLinkContent(static_cast<int>(msg->wParam));
    if (!link.IsEmpty()) OpenExternalAddress(Text(link.GetData()));
    return true;
}

int CRobotMsgSubItem::LabelHeightAt(DuiLib::CLabelUI* label, int width) {
    if (label->IsMultiLine()) return label->GetFitContentSize(width).cy;
    return label->EstimateSize(SIZE{width, 0}, true).cy;
}

SIZE CRobotMsgSubItem::EstimateSize(SIZE szAvailable, bool bScaled) {
    int width = bScaled ? szAvailable.cx : Scale(szAvailable.cx);
    width = std::max(std::min(width, GetMaxWidth(true)), GetMinWidth(true));
    int height = 0;
    if (GetManager() && bodyArea_ && titleArea_) {
        height = titleArea_->GetFixedHeight(true);
        if (actionArea_ && actionArea_->IsVisible()) height += actionArea_->GetFixedHeight(true);
        const RECT inset = bodyArea_->GetInset(true);
        height += inset.top + inset.bottom;
        const int textWidth = width - inset.left - inset.right - Scale(kTextMargin);
        for (DuiLib::CLabelUI* label : {summary_, desc_, tags_}) {
            if (!label || !label->IsVisible()) continue;
            if (label->GetFixedWidth(true) == textWidth) {
                height += label->GetFixedHeight(true);
            } else {
                label->SetFixedWidth(0, false);
                label->SetFixedHeight(0, false);
                const int labelHeight = LabelHeightAt(label, textWidth);
                label->SetFixedWidth(textWidth, false);
                label->SetFixedHeight(labelHeight, false);
                height += labelHeight;
            }
            const RECT padding = label->GetPadding(true);
            height += padding.top + padding.bottom;
        }
    }
    return SIZE{0, bScaled ? height : Unscale(height)};
}

void CRobotMsgSubItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT meet;
    if (!::IntersectRect(&meet, &rcPaint, &m_rcItem)) return;
    DuiLib::CVerticalLayoutUI::DoPaint(hDC, rcPaint);
    if (subBody_ && !DuiLib::CHighContrastStateProvider::IsHighContrastOn())
        DuiLib::CRenderEngine::DrawImageString(hDC, GetManager(), subBody_->GetPos(), rcPaint,
                                               L"res='ImageMessageMask.png' restype='QPIMGRES' corner='12,12,12,12' ");
    if (!icon_ || iconPicture_.IsEmpty()) return;
    const RECT iconRect = icon_->GetPos();
    // The picture was sized in pixels, as the rectangle is.
    chatimage::FixedScale pixels(100);
    if (::IntersectRect(&meet, &rcPaint, &iconRect)) iconPicture_.DrawStretched(hDC, &pixels, iconRect);
}

Text CRobotMsgSubItem::GetPlainText() {
    Text text;
    if (desc_) text += descPlain_ + L"\r\n";
    if (tags_) text += tagsPlain_ + L"\r\n";
    return text;
}

void CRobotMsgSubItem::SetKeyboardNavigable(bool navigable) {
    for (int i = 0; actionArea_ && i < actionArea_->GetCount(); ++i)
        actionArea_->GetItemAt(i)->SetKeyboardEnabled(navigable);
    for (DuiLib::CLabelUI* label : {title_, summary_, desc_, tags_})
        if (label) label->SetKeyboardEnabled(navigable);
}

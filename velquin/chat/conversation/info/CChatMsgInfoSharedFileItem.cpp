// The shared-file row: its controls, what it shows of the file and how it
// looks while hovered or selected. Clicks, commands, menus and transfers are
// in CChatMsgInfoSharedFileItemActions.cpp.
#include "chat/conversation/info/CChatMsgInfoSharedFileItem.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/ChatTextFormat.h"
#include "controls/AccessibilityNames.h"
#include "controls/RichEditStyles.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"
#include "search/MessageTimeText.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

constexpr DWORD kIconBackground = 0xFFFFFFFF;
constexpr DWORD kDefaultIconBackground = 0xFFB5BBC7;
constexpr int kInfoMaxWidth = 150;
constexpr int kNoMaxWidth = 9999;  // a control's own default
constexpr int kOwnerMinWidth = 24;
const wchar_t kHoverImage[] = L"res='shared_file_item_hover_bkimage.png' restype='QPIMGRES' corner='12,12,12,12' ";
const wchar_t kSelectedImage[] = L"res='list_item_selected_8.png' restype='QPIMGRES' corner='8,8,8,8' ";
const wchar_t kDefaultIcon[] =
    L"res='session_file_default_icon.png' restype='QPIMGRES' halign='center' valign='center'";

bool IsImageType(int type) { return type == 1 || type == 4 || type == 5; }

template <class T>
T* Named(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* root, const wchar_t* name) {
    return dynamic_cast<T*>(manager->FindSubControlByName(root, name));
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

}  // namespace

CChatMsgInfoSharedFileItem::CChatMsgInfoSharedFileItem(DuiLib::CPaintManagerUI* manager,
                                                       DuiLib::IDialogBuilderCallback* callback, ISharePanel* panel,
                                                       bool deferBuild)
    : CChatMsgInfoSharedMediaItem(manager, callback), builderManager_(manager), builderCallback_(callback) {
    SetSharePanel(panel);
    SetFixedHeight(kHeight);
    if (!manager) return;
    built_ = !deferBuild;
    if (!built_) return;
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager))
        Add(root);
}

CChatMsgInfoSharedFileItem::~CChatMsgInfoSharedFileItem() { HookControls(false); }

void CChatMsgInfoSharedFileItem::DoInit() {
    CChatMsgInfoSharedMediaItem::DoInit();
    // A row not built yet finds its controls when it builds them.
    if (built_) FindControls();
}

void CChatMsgInfoSharedFileItem::EnsureControls() {
    if (built_) return;
    built_ = true;
    DuiLib::CPaintManagerUI* manager = GetManager() ? GetManager() : builderManager_;
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", builderCallback_, manager);
    if (!root) return;
    // In a list the new controls are initialised as they join the row.
    Add(root);
    if (!GetManager()) return;
    FindControls();
    // What the row was filled with while it had no controls.
    if (!fileId_.IsEmpty()) {
        if (void* file = GetHostFileObjectById(fileId_)) {
            SetFileMessage(file);
            ReleaseHostFileObject(file);
        }
    }
    if (!highlightTerms.empty()) HighlightKeywords(std::vector<Text>(highlightTerms));
    if (fileBody && IsSelected()) fileBody->SetBkImage(kSelectedImage);
    ShowActionButtons(hovered_ || IsSelected());
    if (sharedInfoFixed_) UpdateSharedInfoButton();
    NeedUpdate();
}

bool CChatMsgInfoSharedFileItem::InViewAt(const RECT& rc) const {
    DuiLib::CControlUI* list = VisibilityList();
    if (!list || !IsVisible()) return false;
    const RECT area = list->GetPos();
    RECT both = {};
    return ::IntersectRect(&both, &rc, &area) != FALSE;
}

void CChatMsgInfoSharedFileItem::FindControls() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager || hooked_) return;
    fileBody = manager->FindSubControlByName(this, L"layout_file_body");
    fileIcon = Named<DuiLib::CButtonUI>(manager, this, L"file_icon");
    fileNameEdit = Named<DuiLib::CRichEditUI>(manager, this, L"re_file_name");
    ownerName = Named<DuiLib::CLabelUI>(manager, this, L"label_file_owner_name");
    timestamp = Named<DuiLib::CLabelUI>(manager, this, L"label_file_timestamp");
    ownerAndTime = Named<DuiLib::CHorizontalLayoutUI>(manager, this, L"hor_owner_and_time");
    downloadButton = Named<DuiLib::CButtonUI>(manager, this, L"button_download");
    shareButton = Named<DuiLib::CButtonUI>(manager, this, L"button_share");
    moreButton = Named<DuiLib::CButtonUI>(manager, this, L"button_more");
    infoLabel = Named<DuiLib::CLabelUI>(manager, this, L"label_file_info");
    sharedInfoButton = Named<DuiLib::CButtonUI>(manager, this, L"button_shared_info");
    downloadingBar = manager->FindSubControlByName(this, L"hor_downloading");
    progressBar = Named<DuiLib::CProgressUI>(manager, this, L"progress_file_download");
    cancelButton = Named<DuiLib::CButtonUI>(manager, this, L"btn_cancel_download");
    failedLabel = Named<DuiLib::CLabelUI>(manager, this, L"lb_download_failed");
    SetAccDisplayName(downloadButton, LoadResString(31005));
    SetAccDisplayName(shareButton, LoadResString(10503));
    SetAccDisplayName(moreButton, LoadResString(15271));
    SetAccDropDownButton(moreButton);
    SetAccDropDownButton(sharedInfoButton);
    if (infoLabel) infoLabel->SetMaxWidth(kInfoMaxWidth);
    if (sharedInfoButton) sharedInfoButton->SetText(LoadResString(33180).c_str());
    if (failedLabel) failedLabel->SetText(LoadResString(10631).c_str());
    HookControls(true);
    SetFixedHeight(kHeight);
}

void CChatMsgInfoSharedFileItem::HookControls(bool hook) {
    if (hook == hooked_) return;
    hooked_ = hook;
    auto notify = DuiLib::MakeDelegate(this, &CChatMsgInfoSharedFileItem::OnButtonNotify);
    for (DuiLib::CControlUI* control :
         {static_cast<DuiLib::CControlUI*>(fileIcon), static_cast<DuiLib::CControlUI*>(downloadButton),
          static_cast<DuiLib::CControlUI*>(shareButton), static_cast<DuiLib::CControlUI*>(moreButton),
          static_cast<DuiLib::CControlUI*>(sharedInfoButton), static_cast<DuiLib::CControlUI*>(cancelButton)}) {
        if (!control) continue;
        if (hook) control->OnNotify += notify;
        else control->OnNotify -= notify;
    }
    if (ownerAndTime) {
        auto size = DuiLib::MakeDelegate(this, &CChatMsgInfoSharedFileItem::OnOwnerAndTimeSize);
        if (hook) ownerAndTime->OnSize += size;
        else ownerAndTime->OnSize -= size;
    }
    // The info label's text or width changes: its tooltip is checked again.
    if (infoLabel) {
        auto size = DuiLib::MakeDelegate(this, &CChatMsgInfoSharedFileItem::OnInfoLabelSize);
        if (hook) infoLabel->OnSize += size;
        else infoLabel->OnSize -= size;
    }
    if (DuiLib::CControlUI* line = infoLabel ? infoLabel->GetParent() : nullptr) {
        auto size = DuiLib::MakeDelegate(this, &CChatMsgInfoSharedFileItem::OnInfoLineSize);
        if (hook) line->OnSize += size;
        else line->OnSize -= size;
    }
}

void CChatMsgInfoSharedFileItem::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    if (manager != paintManager_) UnloadThumbnail();
    paintManager_ = manager;
    CChatMsgInfoSharedMediaItem::SetManager(manager, parent, init);
}

// Filling.

void CChatMsgInfoSharedFileItem::SetFileMessage(void* fileObject) {
    if (!fileObject) return;
    CChatMsgInfoSharedMediaItem::SetFileMessage(fileObject);
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!files) return;
    HostCloudFile record;
    if (files->GetFileObjectCloudFile(fileObject, record)) {
        fileInfo_.storageKind = record.storageKind;
        fileInfo_.fileId = record.fileId;
        fileInfo_.linkUrl = record.linkUrl;
        fileInfo_.extraA = record.extraA;
        fileInfo_.extraB = record.extraB;
        fileInfo_.fileName = record.fileName;
        fileInfo_.flags = record.flags;
    }
    UpdateFileIcon(fileObject);
    int64_t size = 0;
    if (fileInfo_.storageKind != 0) {
        SetFileName(fileInfo_.fileName);
        size = fileInfo_.flags;
    } else {
        Text name;
        files->GetFileObjectName(fileObject, name);
        SetFileName(name);
        files->GetFileObjectSize(fileObject, size);
    }
    SetOwnerAndTime(fileObject);
    SetFileInfoLine(size);
    ShowActionButtons(hovered_ || IsSelected());
}

void CChatMsgInfoSharedFileItem::SetFileName(const Text& name) {
    fileName_ = name;
    if (!fileNameEdit) return;
    // A row filled again with the same name keeps its text as laid out.
    const Text shown = NameForDisplay(name);
    if (wcscmp(fileNameEdit->GetText().GetData(), shown.c_str()) != 0) fileNameEdit->SetText(shown.c_str());
}

void CChatMsgInfoSharedFileItem::UpdateFileIcon(void* fileObject) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!fileObject || !files) return;
    fileType_ = files->GetFileObjectKind(fileObject);
    if (!IsImageType(fileType_)) {
        Text icon;
        if (CChatDataManager* data = GetChatDataManager()) data->GetFileIconAttr(icon, fileName_, fileType_);
        SetThumbnailPath(icon);
        if (fileIcon && !icon.IsEmpty()) {
            fileIcon->SetBkColor(kIconBackground);
            fileIcon->SetNormalImage(icon.c_str());
        }
        return;
    }
    const Text preview = files->GetFileObjectPreviewPath(fileObject);
    if (!preview.IsEmpty()) {
        HostFileImageInfo image;
        if (!files->GetFileObjectImageInfo(fileObject, image) || !image.hasImage) return;
        if (image.previewUsable) {
            SetThumbnailPath(preview);
            return;
        }
    }
    RequestThumbnailIfWanted();
}

void CChatMsgInfoSharedFileItem::RequestThumbnailIfWanted() {
    if (!IsChanged() || !IsVisibleInList() || !sharePanel) return;
    Text requestId;
    if (!sharePanel->RequestThumbnail(fileId_, requestId)) return;
    SetTextAt(requestId, kThumbnailRequest);
    SetChanged(false);
}

void CChatMsgInfoSharedFileItem::SetOwnerAndTime(void* fileObject) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    CChatSessionService* service = GetChatSessionService();
    if (!fileObject || !files) return;
    Text me;
    if (service) service->GetMyJid(me);
    const Text owner = files->GetFileObjectOwner(fileObject);
    const Text shown = !me.IsEmpty() && owner.CompareNoCase(me.c_str()) == 0 ? LoadResString(4024)
                                                                             : GetFileOwnerName(fileObject);
    UpdateShareTime(fileObject);
    if (ownerName) ownerName->SetText(shown.c_str());
    if (timestamp) timestamp->SetText((L", " + FormatMessageTimeMs(shareTime)).c_str());
    if (ownerAndTime) ownerAndTime->NeedUpdate();
    ownerDisplayName_ = shown;
}

bool CChatMsgInfoSharedFileItem::OnOwnerAndTimeSize(void*) {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!ownerAndTime || !ownerName || !timestamp || !manager) return true;
    // In screen pixels, as the layout's width is.
    const RECT pos = ownerAndTime->GetPos();
    const int width = pos.right - pos.left;
    if (width <= 0) return true;
    const int timeWidth = timestamp->GetFixedWidth(true);
    const int ownerMin = manager->ScalePixel(kOwnerMinWidth);
    int ownerWidth = width - timeWidth;
    const bool squeezed = ownerWidth < ownerMin;
    if (squeezed) ownerWidth = ownerMin;
    ownerName->SetMaxWidth(ownerWidth, false);
    timestamp->SetMaxWidth(squeezed ? width - ownerMin : timeWidth, false);
    ApplyEllipsisTooltip(ownerName);
    ApplyEllipsisTooltip(timestamp);
    return true;
}

CChatMsgInfoSharedFileItem::Text CChatMsgInfoSharedFileItem::StorageName() const {
    Text name;
    if (CChatSessionService* service = GetChatSessionService()) service->GetStorageKindName(name, fileInfo_.storageKind);
    return name;
}

void CChatMsgInfoSharedFileItem::SetFileInfoLine(int64_t size) {
    if (!infoLabel) return;
    const Text sizeText = FormatFileSize(size < 0 ? 0 : static_cast<uint64_t>(size));
    Text line = sizeText;
    if (fileInfo_.storageKind != 0) {
        const Text storage = StorageName();
        if (!storage.IsEmpty()) {
            line = LoadResString(15321);
            line.Replace(L"@1", sizeText.c_str());
            line.Replace(L"@2", storage.c_str());
        } else {
            line = sizeText + L" " + LoadResString(15330);
        }
    }
    // The same line again (a row filled anew) keeps its tooltip and fit.
    if (wcscmp(infoLabel->GetText().GetData(), line.c_str()) == 0) return;
    infoLabel->SetText(line.c_str());
    ApplyTruncatedTooltip(this, infoLabel);
    FitInfoLine();
}

bool CChatMsgInfoSharedFileItem::OnInfoLabelSize(void*) {
    ApplyTruncatedTooltip(this, infoLabel);
    return true;
}

bool CChatMsgInfoSharedFileItem::OnInfoLineSize(void*) {
    FitInfoLine();
    return true;
}

void CChatMsgInfoSharedFileItem::FitInfoLine() {
    auto* line = infoLabel ? dynamic_cast<DuiLib::CContainerUI*>(infoLabel->GetParent()) : nullptr;
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!line || !manager) return;
    const RECT box = line->GetPos();
    const int width = box.right - box.left;
    if (width <= 0) return;  // not laid out yet: the line's size event fits it
    // What a part wants of the line, its padding included.
    auto wanted = [&](DuiLib::CControlUI* part) {
        const SIZE size = part->EstimateSize(SIZE{width, box.bottom - box.top}, true);
        const RECT padding = part->GetPadding(true);
        return static_cast<int>(std::max<LONG>(size.cx, part->GetMinWidth(true)) + padding.left + padding.right);
    };
    // The download bar and the failure line keep their room; the size and
    // the shared-in button share the rest, the size keeping at least half
    // of it when both cannot have what they want.
    DuiLib::CControlUI* button = sharedInfoButton && sharedInfoButton->GetParent() == line ? sharedInfoButton : nullptr;
    int rest = width;
    for (int i = 0; i < line->GetCount(); ++i) {
        DuiLib::CControlUI* part = line->GetItemAt(i);
        if (part == infoLabel || part == button || !part->IsVisible() || part->IsFloat()) continue;
        rest -= wanted(part);
    }
    rest = std::max(0, rest);
    const int labelWants = std::min(wanted(infoLabel), manager->ScalePixel(kInfoMaxWidth));
    const int buttonWants = button && button->IsVisible() ? wanted(button) : 0;
    int label = labelWants;
    if (labelWants + buttonWants > rest) label = std::min(labelWants, std::max(rest - buttonWants, rest / 2));
    label = std::max(0, std::min(label, manager->ScalePixel(kInfoMaxWidth)));
    infoLabel->SetMaxWidth(label, false);
    if (!button) return;
    const RECT padding = button->GetPadding(true);
    const int room = std::max(0, static_cast<int>(rest - label - padding.left - padding.right));
    if (buttonWants > 0 && buttonWants <= rest - label)
        button->SetMaxWidth(kNoMaxWidth);
    else
        button->SetMaxWidth(room, false);
}

void CChatMsgInfoSharedFileItem::HighlightKeywords(const std::vector<Text>& terms) {
    CChatMsgInfoSharedMediaItem::HighlightKeywords(terms);
    // Found in the name as it is shown.
    const std::wstring name = Lower(NameForDisplay(fileName_).c_str());
    std::vector<std::pair<int, int>> ranges;
    for (const Text& term : terms) {
        const std::wstring word = Lower(term.c_str());
        if (word.empty()) continue;
        for (size_t at = name.find(word); at != std::wstring::npos; at = name.find(word, at + word.size()))
            ranges.emplace_back(static_cast<int>(at), static_cast<int>(at + word.size()));
    }
    HighlightKeywords(ranges);
}

void CChatMsgInfoSharedFileItem::HighlightKeywords(const std::vector<std::pair<int, int>>& ranges) {
    if (fileNameEdit) HighlightRichEditRanges(ranges, fileNameEdit);
}

// Looks.

bool CChatMsgInfoSharedFileItem::IsActionable() const { return !(fileType_ == 7 && fileInfo_.storageKind == 0); }

void CChatMsgInfoSharedFileItem::SetHovered(bool hovered) {
    if (IsSelected() || !IsActionable()) return;
    hovered_ = hovered;
    if (fileBody) fileBody->SetBkImage(hovered ? kHoverImage : L"");
    ShowActionButtons(hovered);
}

bool CChatMsgInfoSharedFileItem::Select(bool select, bool triggerEvent) {
    if (select) EnsureControls();
    const bool result = CChatMsgInfoSharedMediaItem::Select(select, triggerEvent);
    if (fileBody) fileBody->SetBkImage(IsSelected() ? kSelectedImage : L"");
    ShowActionButtons(IsSelected());
    return result;
}

void CChatMsgInfoSharedFileItem::ShowActionButtons(bool show) {
    // A row without actions never shows them, selected or not.
    show = show && IsActionable();
    const bool downloadable = show && fileInfo_.storageKind == 0 && !fileId_.IsEmpty() && !IsDownloadedOrLocal();
    if (downloadButton) downloadButton->SetVisible(downloadable);
    if (shareButton) shareButton->SetVisible(show && CanShareFiles());
    if (moreButton) moreButton->SetVisible(show);
    if (sharedInfoButton && !sharedInfoFixed_) {
        std::vector<Text> sessions;
        bool mine = false;
        sharedInfoButton->SetVisible(show && !IsLocalFile() && CollectSharedSessions(sessions, mine) &&
                                     !sessions.empty());
    }
    FitInfoLine();
}

void CChatMsgInfoSharedFileItem::UpdateSharedInfoButton() {
    sharedInfoFixed_ = true;
    if (!sharedInfoButton) return;
    std::vector<Text> sessions;
    bool mine = false;
    sharedInfoButton->SetVisible(!fileId_.IsEmpty() && CollectSharedSessions(sessions, mine) && !sessions.empty());
    FitInfoLine();
}

void CChatMsgInfoSharedFileItem::ShowDownloadingBar(bool show) {
    EnsureControls();
    if (downloadingBar) downloadingBar->SetVisible(show);
    ShowActionButtons(hovered_ || IsSelected());
}

void CChatMsgInfoSharedFileItem::FocusItem(bool movingDown) {
    CChatMsgInfoSharedMediaItem::FocusItem(movingDown);
    Select(true);
    SetFocus();
}

bool CChatMsgInfoSharedFileItem::IsFocusInside() const {
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    return focus && (focus == downloadButton || focus == shareButton || focus == moreButton);
}

CChatMsgInfoSharedFileItem::Text CChatMsgInfoSharedFileItem::GetAccessibleText() const {
    // The text is the controls' own.
    const_cast<CChatMsgInfoSharedFileItem*>(this)->EnsureControls();
    Text text;
    auto add = [&text](DuiLib::CControlUI* control) {
        if (control) text += Text(control->GetText().GetData()) + L" ";
    };
    add(fileNameEdit);
    add(ownerName);
    add(timestamp);
    add(infoLabel);
    if (downloadButton && downloadButton->IsVisible()) text += LoadResString(61251);
    if (shareButton && shareButton->IsVisible() && moreButton && moreButton->IsVisible())
        text += L"," + LoadResString(61252);
    return text;
}

// Thumbnails.

DuiLib::CControlUI* CChatMsgInfoSharedFileItem::VisibilityList() const {
    DuiLib::IListOwnerUI* owner = const_cast<CChatMsgInfoSharedFileItem*>(this)->GetOwner();
    return owner ? dynamic_cast<DuiLib::CControlUI*>(owner) : GetParent();
}

void CChatMsgInfoSharedFileItem::SetPos(RECT rc, bool bNeedInvalidate) {
    if (!built_ && InViewAt(rc)) EnsureControls();
    CChatMsgInfoSharedMediaItem::SetPos(rc, bNeedInvalidate);
    OnPlaceChanged();
}

void CChatMsgInfoSharedFileItem::OnPlaceChanged() {
    if (!IsVisibleInList()) {
        ScheduleThumbnailUnload();
    } else if (!thumbnailPath_.IsEmpty() || !IsChanged()) {
        if (!thumbnailPath_.IsEmpty() && !IsThumbnailLoaded()) ScheduleThumbnailLoad();
    } else if (IsImageType(fileType_)) {
        RequestThumbnailIfWanted();
    }
}

void CChatMsgInfoSharedFileItem::OnThumbnailLoaded() {
    if (!paintManager_ || !fileIcon || thumbnailPath_.IsEmpty()) return;
    if (!IsImageType(fileType_)) {
        fileIcon->SetBkColor(kIconBackground);
        fileIcon->SetNormalImage(thumbnailPath_.c_str());
        return;
    }
    const DuiLib::TImageInfo* image = paintManager_->GetImage(thumbnailPath_.c_str());
    if (!image) return;
    const int W = fileIcon->GetFixedWidth(), H = fileIcon->GetFixedHeight();
    fileIcon->SetBkColor(kIconBackground);
    if (W == 0 || H == 0) {
        fileIcon->SetNormalImage(thumbnailPath_.c_str());
        return;
    }
    const ThumbnailCrop crop = CropThumbnail(image->nX, image->nY, W, H);
    Text attribute;
    attribute.Format(L"file='%s' source='%d,%d,%d,%d' dest='%d,%d,%d,%d' antialiasing='false' ",
                     thumbnailPath_.c_str(), crop.source.left, 0, crop.source.right, image->nY, crop.dest.left,
                     crop.dest.top, crop.dest.right, crop.dest.bottom);
    fileIcon->SetNormalImage(attribute.c_str());
}

void CChatMsgInfoSharedFileItem::OnThumbnailUnloaded() {
    if (!fileIcon) return;
    fileIcon->SetBkColor(kDefaultIconBackground);
    fileIcon->SetNormalImage(kDefaultIcon);
}

void ApplyTruncatedTooltip(DuiLib::CControlUI* control, DuiLib::CLabelUI* label) {
    DuiLib::CPaintManagerUI* manager = control ? control->GetManager() : nullptr;
    if (!label || !manager) return;
    const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, label->GetText(),
                                                           label->GetFont(), label->GetTextStyle(), 9999);
    const RECT padding = label->GetTextPadding(true);
    const RECT pos = label->GetPos();
    if (pos.right - pos.left < size.cx + padding.left + padding.right) label->SetToolTip(label->GetText());
}

int64_t GetFileSize64(const wchar_t* path) {
    WIN32_FIND_DATAW data = {};
    HANDLE found = path && *path ? ::FindFirstFileW(path, &data) : INVALID_HANDLE_VALUE;
    if (found == INVALID_HANDLE_VALUE) return 0;
    ::FindClose(found);
    return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

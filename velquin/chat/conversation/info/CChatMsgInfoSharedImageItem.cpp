#include "chat/conversation/info/CChatMsgInfoSharedImageItem.h"

#include <new>

#include "controls/AccessibilityNames.h"
#include "controls/CCircleProgressUI.h"
#include "controls/CSmallLayoutControls.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

const UINT_PTR kThumbnailLayout = 421;
const int kShareName = 10503;
const int kMoreName = 15271;
const int kThumbnailName = 61253;

}  // namespace

DuiLib::CControlUI* FindNamedControl(DuiLib::CControlUI* root, LPCTSTR name) {
    if (!root || !name) return nullptr;
    if (root->GetName() == name) return root;
    auto* box = static_cast<DuiLib::CContainerUI*>(root->GetInterface(L"Container"));
    for (int i = 0; box && i < box->GetCount(); ++i)
        if (DuiLib::CControlUI* found = FindNamedControl(box->GetItemAt(i), name)) return found;
    return nullptr;
}

const wchar_t CChatMsgInfoSharedImageItem::kWaitingImage[] =
    L"res='waiting.gif' restype='QPIMGRES' halign='center' valign='center' ";

CChatMsgInfoSharedImageItem::CChatMsgInfoSharedImageItem(DuiLib::CPaintManagerUI* manager,
                                                         DuiLib::IDialogBuilderCallback* callback, ISharePanel* panel)
    : CChatMsgInfoSharedMediaItem(manager, callback) {
    SetSharePanel(panel);
    // The picture is drawn by the element under the layout's controls.
    photo_ = new (std::nothrow) CPhotoWallElementUI();
    if (!photo_) return;
    Add(photo_);
    DuiLib::CDialogBuilder builder;
    builder.Create(kThumbnailLayout, L"xml", callback, manager, photo_);
    FindControls();
    SetThumbnailSize(0, 0);
}

CChatMsgInfoSharedImageItem::~CChatMsgInfoSharedImageItem() {
    auto notify = DuiLib::MakeDelegate(this, &CChatMsgInfoSharedImageItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {shareButton_, moreButton_, downloadFailedButton_})
        if (button) button->OnNotify -= notify;
}

LPVOID CChatMsgInfoSharedImageItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"ChatMsgInfoSharedImageItem") == 0) return this;
    if (name && wcscmp(name, L"PhotoWallElement") == 0) return photo_;
    return CChatMsgInfoSharedMediaItem::GetInterface(name);
}

void CChatMsgInfoSharedImageItem::FindControls() {
    if (itemBody_ || !photo_) return;
    itemBody_ = FindNamedControl(photo_, L"layout_item_body");
    imageActions_ = FindNamedControl(photo_, L"layout_image_actions");
    shareButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedControl(photo_, L"button_share"));
    moreButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedControl(photo_, L"button_more"));
    // The download areas, in the order the thumbnail keeps them.
    static const wchar_t* const kStateControls[] = {L"layout_download_fail", L"button_download_fail",
                                                    L"layout_downloading", L"circular_progress_download_image"};
    DuiLib::CControlUI* found[4] = {};
    for (int i = 0; i < 4; ++i) found[i] = FindNamedControl(photo_, kStateControls[i]);
    downloadFailedLayout_ = found[0];
    downloadFailedButton_ = dynamic_cast<DuiLib::CButtonUI*>(found[1]);
    downloadingLayout_ = found[2];
    progress_ = dynamic_cast<CCircleProgressUI*>(found[3]);
}

void CChatMsgInfoSharedImageItem::DoInit() {
    CChatMsgInfoSharedMediaItem::DoInit();
    FindControls();
    if (hooked_) return;
    hooked_ = true;
    SetAccDisplayName(shareButton_, LoadResString(kShareName));
    SetAccDisplayName(moreButton_, LoadResString(kMoreName));
    SetAccDisplayName(this, LoadResString(kThumbnailName));
    SetAccDropDownButton(moreButton_);
    auto notify = DuiLib::MakeDelegate(this, &CChatMsgInfoSharedImageItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {shareButton_, moreButton_, downloadFailedButton_})
        if (button) button->OnNotify += notify;
}

void CChatMsgInfoSharedImageItem::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    if (manager != paintManager_) {
        // The image belongs to the old paint manager's table.
        UnloadThumbnail();
        paintManager_ = manager;
    }
    CChatMsgInfoSharedMediaItem::SetManager(manager, parent, init);
}

void CChatMsgInfoSharedImageItem::SetPos(RECT rc, bool needInvalidate) {
    CChatMsgInfoSharedMediaItem::SetPos(rc, needInvalidate);
    if (photo_ && IsThumbnailLoaded()) {
        // The crop follows the picture element's size.
        const RECT at = photo_->GetPos();
        const SIZE size = {at.right - at.left, at.bottom - at.top};
        if (size.cx != photoSize_.cx || size.cy != photoSize_.cy) OnThumbnailLoaded();
    }
    ScheduleThumbnailByPlace();
}

void CChatMsgInfoSharedImageItem::SetVisible(bool visible) {
    CChatMsgInfoSharedMediaItem::SetVisible(visible);
    ScheduleThumbnailByPlace();
}

void CChatMsgInfoSharedImageItem::SetInternVisible(bool visible) {
    CChatMsgInfoSharedMediaItem::SetInternVisible(visible);
    ScheduleThumbnailByPlace();
}

void CChatMsgInfoSharedImageItem::ScheduleThumbnailByPlace() {
    if (!paintManager_) return;
    if (!IsVisibleInList()) {
        if (IsThumbnailLoaded()) ScheduleThumbnailUnload();
        return;
    }
    if (!GetThumbnailPath().IsEmpty() || !IsChanged())
        ScheduleThumbnailLoad();
    else
        RequestThumbnailWhenWanted();
}

void CChatMsgInfoSharedImageItem::SetThumbnailSize(int width, int height) {
    if (width == 0 && height == 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    SetFixedWidth(width);
    SetFixedHeight(height);
}

void CChatMsgInfoSharedImageItem::SetImageMessage(void* fileObject) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!itemBody_ || !fileObject || !files) return;
    // The object handed in may be stale: the host's current one counts.
    FileObject file(fileId_);
    if (!file.Get()) return;
    CChatMsgInfoSharedMediaItem::SetFileMessage(file.Get());
    int64_t size = 0;
    files->GetFileObjectSize(file.Get(), size);
    valueA_ = static_cast<int32_t>(size & 0xFFFFFFFF);
    valueB_ = static_cast<int32_t>(size >> 32);
    HostFileImageInfo image;
    if (files->GetFileObjectImageInfo(file.Get(), image) && image.hasImage) {
        const Text local = files->GetFileObjectLocalPath(file.Get());
        const Text preview = files->GetFileObjectPreviewPath(file.Get());
        if (!local.IsEmpty() && image.localUsable)
            SetThumbnailPath(local);
        else if (!preview.IsEmpty() && image.previewUsable)
            SetThumbnailPath(preview);
        else
            RequestThumbnailWhenWanted();
    }
    UpdateShareTime(file.Get());
}

void CChatMsgInfoSharedImageItem::RequestThumbnailWhenWanted() {
    // A file the host never described is not asked about.
    if (!IsChanged() || !sharePanel || fileName_.IsEmpty() || !IsVisibleInList()) return;
    Text requestId;
    if (!sharePanel->RequestThumbnail(fileId_, requestId)) return;
    SetTextAt(requestId, kThumbnailRequest);
    SetChanged(false);
}

void CChatMsgInfoSharedImageItem::OnThumbnailLoaded() {
    const Text& path = GetThumbnailPath();
    // A picture the paint manager could not take (missing or corrupt file)
    // leaves the waiting picture up.
    if (!photo_ || !itemBody_ || !paintManager_ || path.IsEmpty() || !paintManager_->GetImage(path.c_str())) return;
    itemBody_->SetBkImage(L"");
    photo_->SetPicture(path.c_str());
    const RECT at = photo_->GetPos();
    photoSize_ = {at.right - at.left, at.bottom - at.top};
}

void CChatMsgInfoSharedImageItem::OnThumbnailUnloaded() {
    if (itemBody_) itemBody_->SetBkImage(kWaitingImage);
    if (photo_) photo_->SetPicture(L"");
    photoSize_ = {0, 0};
}

HWND CChatMsgInfoSharedImageItem::PaintWindow() const {
    return paintManager_ ? paintManager_->GetPaintWindow() : nullptr;
}

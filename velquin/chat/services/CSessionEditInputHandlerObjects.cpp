// Pictures of the compose box and its part in copy, cut and paste.
#include "chat/services/CSessionEditInputHandler.h"

#include <richole.h>
#include <shellapi.h>

#include <algorithm>

#include "chat/services/CChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using DuiLib::CRichEditUI;
using Text = ISessionEditInputHandler::Text;

namespace {

constexpr int kMaxPastedFiles = 5;
constexpr int kNoticeFileTypeRefused = 10849;
constexpr int kNoticeTextTooLong = 12020;

// The bitmap an embedded object hands out (CF_BITMAP), owned by the caller;
// null when it has none.
HBITMAP ObjectBitmap(IOleObject* object) {
    if (!object) return nullptr;
    IDataObject* data = nullptr;
    if (FAILED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))) || !data) return nullptr;
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    HBITMAP bitmap = nullptr;
    if (SUCCEEDED(data->GetData(&format, &medium)) && medium.tymed == TYMED_GDI) {
        bitmap = medium.hBitmap;
        medium.hBitmap = nullptr;
        ReleaseStgMedium(&medium);
    }
    data->Release();
    return bitmap;
}

void ShowNotice(int stringId, int kind) {
    CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(stringId), kind, 3000, Text(), 0, nullptr, Text(),
                                                     0, 0);
}

// The clipboard open on a window for one scope.
class ClipboardScope {
public:
    explicit ClipboardScope(HWND window) : open_(::OpenClipboard(window) != FALSE) {}
    ~ClipboardScope() { Close(); }
    bool IsOpen() const { return open_; }
    void Close() {
        if (open_) ::CloseClipboard();
        open_ = false;
    }

private:
    bool open_;
};

}  // namespace

// The table of the handler's own pictures.

void CSessionEditInputHandler::AddEmbeddedObject(int32_t id, int32_t source, intptr_t item, int32_t kind) {
    EmbeddedObjectInfo info;
    info.id = id;
    info.source = source;
    info.kind = kind;
    info.item = item;
    embeddedObjects_.emplace(id, info);
}

bool CSessionEditInputHandler::UpdateEmbeddedObject(const EmbeddedObjectInfo& info) {
    auto it = embeddedObjects_.find(info.id);
    if (it != embeddedObjects_.end()) {
        it->second.kind = info.kind;
        it->second.item = info.item;
        it->second.valueA = info.valueA;
        it->second.valueB = info.valueB;
    }
    return false;
}

bool CSessionEditInputHandler::FindEmbeddedObject(int32_t id, EmbeddedObjectInfo& out) {
    auto it = embeddedObjects_.find(id);
    if (it == embeddedObjects_.end()) return false;
    out = it->second;
    return true;
}

bool CSessionEditInputHandler::ReadObjects(std::vector<EmbeddedObjectAt>& objects,
                                           std::vector<int32_t>& positions) const {
    objects.clear();
    positions.clear();
    if (!edit_) return false;
    for (const auto& object : edit_->GetObjectIds()) {
        positions.push_back(object.first);
        auto it = embeddedObjects_.find(static_cast<int32_t>(object.second));
        if (it != embeddedObjects_.end()) objects.push_back({it->second.kind, it->second.item, object.first});
    }
    std::sort(positions.begin(), positions.end());
    std::sort(objects.begin(), objects.end(),
              [](const EmbeddedObjectAt& x, const EmbeddedObjectAt& y) { return x.position < y.position; });
    return !objects.empty();
}

bool CSessionEditInputHandler::CanInsertPicture() {
    if (maxPictureCount_ < 0) return true;
    if (!edit_) return false;
    int32_t pictures = 0;
    for (const auto& object : edit_->GetObjectIds())
        if (!embeddedObjects_.count(static_cast<int32_t>(object.second))) ++pictures;
    return pictures < maxPictureCount_;
}

bool CSessionEditInputHandler::IsPictureSelected() const {
    if (!edit_) return false;
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    if (end - start != 1) return false;
    for (const auto& object : edit_->GetObjectIds())
        if (object.first == start) return !embeddedObjects_.count(static_cast<int32_t>(object.second));
    return false;
}

// Copy and cut.

bool CSessionEditInputHandler::Copy(Text* out, bool keep, bool skipClipboard, bool whole) {
    EmojiIdentitySet copied;
    bool knownInRange = false;
    bool result = false;
    if (edit_) {
        const Text text(edit_->GetText().GetData());
        int32_t from = 0, to = text.GetLength();
        if (!whole) {
            long start = 0, end = 0;
            edit_->GetSel(start, end);
            from = std::max<int32_t>(start, 0);
            to = std::min<int32_t>(end < 0 ? text.GetLength() : end, text.GetLength());
        }
        std::vector<EmbeddedObjectAt> objects;
        std::vector<int32_t> positions;
        const bool anyKnown = ReadObjects(objects, positions);
        knownInRange = std::any_of(objects.begin(), objects.end(), [from, to](const EmbeddedObjectAt& o) {
            return o.position >= from && o.position < to;
        });
        const Text copiedText = anyKnown ? ContentAsText(text, objects, from, to, &copied)
                                         : text.Mid(from, std::max(to - from, 0));
        if (out) {
            *out = copiedText;
        } else if (!skipClipboard) {
            Text trimmed = copiedText;
            trimmed.Trim();
            if (!trimmed.IsEmpty() || !copied.empty()) {
                result = ::OpenClipboard(paintWindow_) && CopyTextToClipboard(copiedText);
            } else {
                for (const auto& object : edit_->GetObjectIds())
                    if (object.first >= from && object.first < to) CopyObjectBitmap(object.first);
            }
        }
    }
    if (!skipClipboard && copyPasteDelegate_) {
        if (knownInRange && !copied.empty()) copyPasteDelegate_->RememberCopiedEmoji(copied);
        else if (!keep) copyPasteDelegate_->ForgetCopiedEmoji();
    }
    return result;
}

void CSessionEditInputHandler::CopyObjectBitmap(int32_t position) {
    IRichEditOle* ole = edit_->GetRichEditOle();
    if (!ole) return;
    for (LONG i = 0, n = ole->GetObjectCount(); i < n; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof(reo);
        if (FAILED(ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ))) continue;
        if (reo.cp == position) {
            if (HBITMAP bitmap = ObjectBitmap(reo.poleobj)) {
                if (::OpenClipboard(paintWindow_)) CopyBitmapToClipboard(bitmap);
                ::DeleteObject(bitmap);
            }
        }
        if (reo.poleobj) reo.poleobj->Release();
    }
    ole->Release();
}

bool CSessionEditInputHandler::CopySelection(Text* text, bool keepRememberedEmoji, bool skipClipboard,
                                             bool rememberStyles) {
    if (rememberStyles) RememberCopiedStyles();
    return Copy(text, keepRememberedEmoji, skipClipboard, false);
}

void CSessionEditInputHandler::GetPlainText(Text& out) {
    out.Empty();
    Copy(&out, false, true, true);
}

void CSessionEditInputHandler::CaptureDeletion() {
    EditChangeFacts facts = ChangeFacts();
    facts.objectsBefore = facts.objectsAfter = 0;
    if (ClassifyEditChange(facts) != kEditDeleted) return;
    deletedRangeStart_ = previousSelStart_;
    deletedRangeEnd_ = previousSelEnd_;
    deletedEmoji_.clear();
    deletedText_ = previousText_.Mid(deletedRangeStart_, deletedRangeEnd_ - deletedRangeStart_);
    const bool knownInRange = std::any_of(previousObjects_.begin(), previousObjects_.end(), [this](const EmbeddedObjectAt& o) {
        return o.position >= deletedRangeStart_ && o.position < deletedRangeEnd_;
    });
    if (knownInRange)
        deletedText_ = ContentAsText(previousText_, previousObjects_, deletedRangeStart_, deletedRangeEnd_, &deletedEmoji_);
}

bool CSessionEditInputHandler::CompleteCut() {
    if (!(0 <= deletedRangeStart_ && deletedRangeStart_ <= deletedRangeEnd_) || deletedText_.IsEmpty() ||
        !copyPasteDelegate_ || !edit_)
        return false;
    // The edit has removed the selection already, and what it held was
    // recorded as text (emoji as their text) when the deletion was seen:
    // that record is what undoing the cut, copying and redoing it would put
    // on the clipboard. Writing it leaves the box alone; Wine's rich edit
    // also brings a deleted picture back by undo without its object.
    Text trimmed = deletedText_;
    trimmed.Trim();
    if ((!trimmed.IsEmpty() || !deletedEmoji_.empty()) && ::OpenClipboard(paintWindow_))
        CopyTextToClipboard(deletedText_);
    if (!deletedEmoji_.empty()) copyPasteDelegate_->RememberCopiedEmoji(deletedEmoji_);
    else copyPasteDelegate_->ForgetCopiedEmoji();
    return true;
}

// Paste.

bool CSessionEditInputHandler::IsCopyPasteTextOnly() const {
    if (pasteTextOnly_) return true;
    CChatDataManager* data = GetChatDataManager();
    return data && data->GetAppValueA() != 0;
}

bool CSessionEditInputHandler::PasteText() { return Paste(true); }
bool CSessionEditInputHandler::PastePictures() { return Paste(false); }

bool CSessionEditInputHandler::Paste(bool textToo) {
    if (!edit_) return false;
    const bool textOnly = IsCopyPasteTextOnly();
    ClipboardScope clipboard(paintWindow_);
    if (!clipboard.IsOpen()) return false;
    Text pasted;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const wchar_t* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
                // Read no further than the block holds, terminated or not.
                const size_t units = ::GlobalSize(data) / sizeof(wchar_t);
                pasted = Text(std::wstring(text, wcsnlen(text, units)));
                ::GlobalUnlock(data);
            }
            pasted.Trim();
        }
    }
    if (pasted.IsEmpty() && !textOnly && !textToo) {
        if (::IsClipboardFormatAvailable(CF_BITMAP)) {
            if (!CanInsertPicture()) return false;
            HANDLE bitmap = ::GetClipboardData(CF_BITMAP);
            if (!bitmap) {
                ::GetClipboardData(CF_DIBV5);
                bitmap = ::GetClipboardData(CF_BITMAP);
            }
            if (bitmap) edit_->InsertBitmap(static_cast<HBITMAP>(bitmap));
        } else if (::IsClipboardFormatAvailable(CF_HDROP)) {
            if (HDROP drop = static_cast<HDROP>(::GetClipboardData(CF_HDROP))) PasteDroppedFiles(drop);
        }
    }
    clipboard.Close();
    if (!textToo || pasted.IsEmpty()) return false;
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    const int32_t position = start != end ? start : currentSelEnd_;
    const int limit = edit_->GetLimitText();
    // The clipboard's "\r\n" becomes the edit's one "\r".
    Text asEdited = pasted;
    asEdited.Replace(L"\r\n", L"\r");
    if (limit > 0 && asEdited.GetLength() > limit) {
        ShowNotice(kNoticeTextTooLong, 1);
        return false;
    }
    if (start == end) edit_->SetSel(currentSelEnd_, currentSelEnd_);
    edit_->ReplaceSel(pasted.c_str(), true);
    RestorePastedStyles(position, pasted);
    return false;
}

void CSessionEditInputHandler::PasteDroppedFiles(HDROP drop) {
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count > kMaxPastedFiles) return;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    bool refused = false;
    for (UINT i = 0; i < count; ++i) {
        // The whole path at the length the shell reports, never cut.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) continue;
        std::wstring path(length + 1, L'\0');
        path.resize(::DragQueryFileW(drop, i, &path[0], length + 1));
        const Text file(path);
        const wchar_t* dot = wcsrchr(file.c_str(), L'.');
        const wchar_t* slash = wcsrchr(file.c_str(), L'\\');
        const Text extension = dot && (!slash || dot > slash) ? Text(dot) : Text();
        // A type the host does not answer for is not shared.
        const bool allowed = host && host->IsFileTypeShareable(extension) != 0;
        if (!allowed) {
            refused = true;
            continue;
        }
        if (delegate_) delegate_->PasteFile(file);
    }
    if (refused) ShowNotice(kNoticeFileTypeRefused, 2);
}

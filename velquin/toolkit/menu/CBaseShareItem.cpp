// The shared-item row: its shared menu, texts and host file queries. The
// thumbnails are in CBaseShareItemThumbnails.cpp.
#include "menu/CBaseShareItem.h"

#include <string>

#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "shell/ExternalOpener.h"

namespace {

CSafeDrawMenu* g_shareMenu = nullptr;
int g_livingRows = 0;

void CreateShareMenu(IDrawMenuSink* firstRow) {
    g_shareMenu = new CSafeDrawMenu;
    g_shareMenu->Init(GetMainFrameHwnd(), firstRow, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14),
                      MenuSkinImage(), MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                      MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
    g_shareMenu->SetTextColors(0x000000, 0xFFFFFF);
    g_shareMenu->SetLeftMargin(24);
    g_shareMenu->SetRightMargin(24);
}

}  // namespace

CBaseShareItem::FileObject::FileObject(const Text& id) : provider_(GetHostAppAPISlot22FromUI()) {
    if (provider_ && !id.IsEmpty()) object_ = provider_->GetFileObject(id);
}

CBaseShareItem::FileObject::~FileObject() {
    if (object_) provider_->ReleaseFileObject(object_);
}

CBaseShareItem::CBaseShareItem(int kind) : kind_(kind) {
    if (g_livingRows == 0 && !g_shareMenu) CreateShareMenu(this);
    ++g_livingRows;
}

CBaseShareItem::~CBaseShareItem() {
    if (g_shareMenu) CloseShareMenu();
    if (--g_livingRows == 0 && g_shareMenu) {
        g_shareMenu->Destroy();
        delete g_shareMenu;
        g_shareMenu = nullptr;
    }
    UnloadThumbnail();
    KillTimerOf(loadTimer_);
    KillTimerOf(unloadTimer_);
}

CSafeDrawMenu* CBaseShareItem::GetShareMenu() { return g_shareMenu; }

int CBaseShareItem::GetLivingRowCount() { return g_livingRows; }

void CBaseShareItem::CloseShareMenu() {
    if (!g_shareMenu) return;
    g_shareMenu->Close();
    // No row may be called back through a menu that outlives it.
    g_shareMenu->sink = nullptr;
    g_shareMenu->CreateMenuWindow(nullptr);
}

void CBaseShareItem::SetFileId(const Text& id) {
    if (fileId_.CompareNoCase(id.c_str()) == 0) return;
    fileId_ = id;
    changed_ = true;
}

void CBaseShareItem::SetTextAt(const Text& text, int index) {
    if (index >= 0 && index < 5) texts_[index] = text;
}

CBaseShareItem::Text CBaseShareItem::GetTextAt(int index) const {
    return index >= 0 && index < 5 ? texts_[index] : Text();
}

bool CBaseShareItem::ContainsText(const Text& text) const {
    for (const Text& t : texts_)
        if (t.CompareNoCase(text.c_str()) == 0) return true;
    return false;
}

void CBaseShareItem::SetNumberPair(int32_t first, int32_t second) {
    pairFirst_ = first;
    pairSecond_ = second;
}

int64_t CBaseShareItem::GetNumberPair() const {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(pairSecond_)) << 32) |
                                static_cast<uint32_t>(pairFirst_));
}

bool CBaseShareItem::RefreshLocalFile() {
    if (fileId_.IsEmpty()) return false;
    FileObject file(fileId_);
    if (!file) return false;
    localPath_ = file->GetFileObjectLocalPath(file.Get());
    return file->GetFileObjectState(file.Get()) == 1 && !localPath_.IsEmpty() &&
           ::GetFileAttributesW(localPath_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CBaseShareItem::IsFileKindOne() {
    FileObject file(fileId_);
    return file && file->GetFileObjectKind(file.Get()) == 1;
}

bool CBaseShareItem::IsExecutableOrUnnamed() const {
    // The openers' own test: "exe", "cmd", "bat" and the system's dangerous types.
    return fileName_.IsEmpty() || !IsSafeFileToOpen(fileName_);
}

namespace {

// The copy takes the file's own name and nothing more: no folder part, no
// drive or stream, and not a name that Windows reads as the folder itself
// or its parent once it drops trailing dots and blanks.
bool IsPlainFileName(const std::wstring& name) {
    if (name.find_first_of(L"\\/:") != std::wstring::npos) return false;
    const size_t kept = name.find_last_not_of(L". ");
    return kept != std::wstring::npos;
}

}  // namespace

// A path with an apostrophe cannot be named in a DuiLib image attribute, so
// the image is shown from a copy in the conversation's data folder. An image
// attribute list (a file kind's icon: "res='...' restype=...") is no path:
// it is shown as it is, asking nothing of the file system.
CBaseShareItem::Text CBaseShareItem::ResolveThumbnailPath(const Text& path) {
    const std::wstring given = path.c_str();
    if (given.empty() || given.find(L'\'') == std::wstring::npos) return path;
    if (given.rfind(L"res='", 0) == 0 || given.rfind(L"file='", 0) == 0) return path;
    FileObject file(fileId_);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!file || !messenger) return path;
    const Text folder = messenger->GetSessionDataFolder(sessionId_);
    Text name;
    if (folder.IsEmpty() || !file->GetFileObjectName(file.Get(), name)) return path;
    std::wstring plain = name.c_str();
    for (wchar_t& c : plain)
        if (c == L'\'') c = L'_';
    if (!IsPlainFileName(plain)) return path;
    std::wstring copy = folder.c_str();
    if (copy.back() != L'\\' && copy.back() != L'/') copy += L'\\';
    copy += plain;
    if (::GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES || ::CopyFileW(given.c_str(), copy.c_str(), TRUE))
        return Text(copy.c_str());
    return path;
}

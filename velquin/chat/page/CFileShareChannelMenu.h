#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIWinPopupBase.h"

class CFileShareChannelItem;

// The small menu of a shared file that lists the conversations it was
// shared in: a click on one opens it, the remove button beside it asks to
// take the file out of that conversation. The module has one menu, made
// when the module starts and deleted first thing in its teardown; it closes
// when it loses the focus. UI thread only.
class CFileShareChannelMenu : public CPTUIWinPopupBase {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 422;
    static constexpr DWORD kStyle = 0x86000000;  // popup, clipping its siblings and children
    static constexpr DWORD kExStyle = 0x180;     // tool window with an edge

    // The module's menu; null before the module starts and once it ended.
    static CFileShareChannelMenu* Instance();
    // Made by the module's start (InitModule) and deleted, window and all,
    // by its teardown (TermModule) before the module's other windows go:
    // never by a C++ static destructor at unload, under the loader lock.
    static void StartModuleInstance();
    static void EndModuleInstance();

    CFileShareChannelMenu() = default;
    ~CFileShareChannelMenu() override;

    // Makes the window over `owner` unless it exists; `scale` is the owner's
    // scale factor (percent; 0 keeps the module's).
    void CreateMenuWindow(HWND owner, UINT scale);
    // Appends a conversation; nothing without the list.
    void AddRow(const WideText& name, const WideText& sessionId, bool removable);
    // The file the menu is about and whether the user owns it.
    void SetFile(const WideText& fileId, bool userOwnsFile);
    // The title for the number of rows, and the separator under it.
    void UpdateTitle();
    // Shows the window with its top centre at `point` (screen pixels), as
    // high as its rows need; the list takes the focus.
    void Position(POINT point, UINT scale);
    // The logical height for `rows` rows.
    static int HeightForRows(int rows) { return 30 * rows + 76 - (rows == 0 ? 10 : 0); }

    // The rows a file's menu lists: every conversation CollectSharedSessions
    // finds for it that has a name, removable where the user may take the
    // file out. Fills, titles and places the menu under `anchor` (screen
    // pixels); nothing when the file's conversations cannot be read.
    void ShowForFile(HWND owner, const WideText& fileId, POINT anchor, UINT scale);

    const std::vector<CFileShareChannelItem*>& Rows() const { return rows_; }
    const WideText& GetFileId() const { return fileId_; }
    bool IsUserFileOwner() const { return userOwnsFile_; }
    DuiLib::CLabelUI* GetTitle() const { return title_; }
    DuiLib::CControlUI* GetSeparator() const { return separator_; }
    DuiLib::CListUI* GetList() const { return list_; }

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTFileShareChannelWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    CFileShareChannelItem* RowOf(DuiLib::CControlUI* control) const;
    void OnRowClicked(CFileShareChannelItem* row);
    void OnRemoveClicked(CFileShareChannelItem* row);

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CControlUI* separator_ = nullptr;
    std::vector<CFileShareChannelItem*> rows_;  // owned by the list
    WideText fileId_;
    HWND owner_ = nullptr;
    bool userOwnsFile_ = false;
};

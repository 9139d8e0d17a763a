#pragma once
#include "UIlib.h"

namespace DuiLib {

struct CPaintManagerUI::TimerInfo {
    CControlUI* pSender = nullptr;
    std::weak_ptr<int> senderLife;
    UINT nLocalID = 0;
    UINT_PTR uWinTimer = 0;
};

struct CPaintManagerUI::PostedNotify {
    TNotifyUI msg;
    std::weak_ptr<int> senderLife;
    bool hasSender = false;
    PFNFREENOTIFYDATA pfnFree = nullptr;
};

namespace PaintManagerInternal {
CControlUI* CALLBACK FindUpdateNeeded(CControlUI* pThis, LPVOID pData);
// Tree walk that gathers each control waiting for a layout, with its life
// token, into the vector pData points to (parents before their children).
using TWaitingLayout = std::vector<std::pair<CControlUI*, std::weak_ptr<int>>>;
CControlUI* CALLBACK CollectUpdateNeeded(CControlUI* pThis, LPVOID pData);
// `pControl` waits for a layout (CControlUI::NeedUpdate): the manager's next
// UpdateLayout looks through its tree for waiting controls only while one
// marked so still waits. Null asks for the look in any case (as NeedUpdate).
void MarkForLayout(CPaintManagerUI& pm, CControlUI* pControl);
// While one is alive, the manager's window has the first rectangle its
// controls invalidate (a scrolled container's own) invalid for sure until it
// is painted: invalidations within it ask nothing more of the window (a
// scroll step moves rich edits that each invalidate themselves, each a
// round trip to the window server). Cover the container's invalidation and
// its children's moves with one.
class CInvalidationCover {
public:
    explicit CInvalidationCover(const CPaintManagerUI* pm);
    ~CInvalidationCover();
    CInvalidationCover(const CInvalidationCover&) = delete;
    CInvalidationCover& operator=(const CInvalidationCover&) = delete;
    // Whether `rc`, about to be invalidated in `pm`'s window, already is
    // (else it is remembered when it is the first).
    static bool Covers(const CPaintManagerUI* pm, const RECT& rc);
    // The window of `pm` is being painted: nothing is invalid for sure.
    static void Painting(const CPaintManagerUI* pm);

private:
    const CPaintManagerUI* m_saved;
    RECT m_savedRect;
    bool m_savedAny;
};
// Tree walk that makes the manager (pData) forget each control.
CControlUI* CALLBACK ReapEach(CControlUI* pThis, LPVOID pData);
// Tab-stop controls of a tree in tree order.
void CollectTabStops(CControlUI* pRoot, std::vector<CControlUI*>& out);
// Runs the filters in order until one handles the message: a filter removed
// by an earlier one is skipped, one added meanwhile waits for the next
// message, and a manager destroyed by a filter is not touched again.
bool RunFilters(CHandlerList<IMessageFilterUI>& live, std::weak_ptr<int> alive,
                UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
// GDI leaves the alpha byte 0 where it draws: such pixels become opaque,
// untouched (all-zero) pixels stay transparent. Pure black drawn by GDI is
// indistinguishable from untouched and stays transparent.
void RestoreOpaqueAlpha(DWORD* pixels, size_t count);
} // namespace PaintManagerInternal

} // namespace DuiLib

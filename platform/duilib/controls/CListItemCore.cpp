#include "UIlib.h"
#include "CListItemCore.h"
#include "core/UIParse.h"

#include "CListUI.h"

namespace DuiLib {

void CListItemCore::SetOwner(CControlUI* owner) {
    m_ownerControl = owner;
    m_owner = owner ? static_cast<IListOwnerUI*>(owner->GetInterface(L"IListOwner")) : nullptr;
    if (!m_owner) m_ownerControl = nullptr;
}

bool CListItemCore::Select(bool select, bool triggerEvent) {
    if (select && !m_self->IsEnabled()) return false;
    if (m_selected == select) return true;
    m_selected = select;
    if (select && m_owner) m_owner->SelectItem(GetIndex(), false, triggerEvent);
    m_self->Invalidate();
    return true;
}

bool CListItemCore::Expand(bool expand) {
    m_expanded = expand;
    m_self->NeedParentUpdate();
    return true;
}

void CListItemCore::Hover(bool hot) {
    if (m_hot == hot) return;
    m_hot = hot;
    m_self->Invalidate();
}

bool CListItemCore::Activate() {
    if (!m_self->IsEnabled()) return false;
    if (CPaintManagerUI* pm = m_self->GetManager()) pm->SendNotify(m_self, DUI_MSGTYPE_ITEMACTIVATE);
    return true;
}

namespace {

IListItemUI* ListItemOf(CControlUI* control) {
    return control ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

}  // namespace

CControlUI* CListItemCore::InnermostRow(CControlUI* control) {
    for (; control; control = control->GetParent())
        if (ListItemOf(control)) return control;
    return nullptr;
}

void CListItemCore::PointerEntered(CControlUI* row) {
    IListItemUI* item = ListItemOf(row);
    if (!item || !row->IsEnabled()) return;
    std::weak_ptr<int> alive = row->GetLifeToken();
    if (IListOwnerUI* owner = item->GetOwner()) owner->OnHoverItemChanged(item->GetIndex());
    if (!alive.expired()) item->HoverItem(true);
}

void CListItemCore::PointerLeft(CControlUI* row) {
    IListItemUI* item = ListItemOf(row);
    if (!item) return;
    IListOwnerUI* owner = item->GetOwner();
    // A list whose hot row this is lets it go itself (while it still looks
    // hot); the keyboard may have made another row the hot one meanwhile.
    auto* list = dynamic_cast<CListUI*>(owner);
    if (list && list->GetHotItem() == item->GetIndex()) {
        list->OnHoverItemChanged(-1);
        return;
    }
    std::weak_ptr<int> alive = row->GetLifeToken();
    item->HoverItem(false);
    if (!alive.expired() && owner && !list) owner->OnHoverItemChanged(-1);
}

bool CListItemCore::HandleEvent(TEventUI& event) {
    if (m_owner && (event.Type == UIEVENT_BUTTONDOWN || event.Type == UIEVENT_BUTTONUP ||
                    event.Type == UIEVENT_MOUSEMOVE || event.Type == UIEVENT_DBLCLICK)) {
        // The owner may remove this row while it looks: stop then.
        std::weak_ptr<int> alive = m_self->GetLifeToken();
        m_owner->PreviewItemEvent(event);
        if (alive.expired()) return true;
    }
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
        if (!m_self->IsEnabled()) return true;
        if (m_owner) m_owner->SelectItem(GetIndex(), true, true);
        else Select(true, true);
        if (CPaintManagerUI* pm = m_self->GetManager()) pm->SendNotify(m_self, DUI_MSGTYPE_ITEMCLICK);
        return true;
    case UIEVENT_DBLCLICK:
        Activate();
        return true;
    case UIEVENT_KEYDOWN:
        if (event.chKey == VK_RETURN && m_self->IsEnabled()) {
            Activate();
            return true;
        }
        // Arrow keys and the like move the selection: the owner's business.
        if (m_owner) m_owner->DoEvent(event);
        return m_owner != nullptr;
    case UIEVENT_SCROLLWHEEL:
        if (m_owner) m_owner->DoEvent(event);
        return m_owner != nullptr;
    case UIEVENT_BUTTONUP:
        return true;
    default:
        return false;
    }
}

bool CListItemCore::ApplyAttribute(LPCTSTR name, LPCTSTR value) {
    if (!UIParse::SameName(name, L"selected")) return false;
    // A layout's initial state: nobody is listening yet.
    Select(UIParse::Bool(value), false);
    return true;
}

void CListItemCore::PaintBk(HDC hDC) {
    if (!m_owner) return;
    TListInfoUI* info = m_owner->GetListInfo();
    if (!info) return;
    DWORD color = 0;
    LPCTSTR image = nullptr;
    if (!m_self->IsEnabled()) {
        color = info->dwDisabledBkColor;
        image = info->sDisabledImage;
    } else if (m_selected) {
        color = info->dwSelectedBkColor;
        image = info->sSelectedImage;
    } else if (m_hot) {
        color = info->dwHotBkColor;
        image = info->sHotImage;
    } else {
        color = info->bAlternateBk && (GetIndex() % 2) ? info->dwBkColor : 0;
        if (!info->bAlternateBk) color = info->dwBkColor;
        image = info->sBkImage;
    }
    if (color) CRenderEngine::DrawColor(hDC, m_self->GetPos(), m_self->GetAdjustColor(color));
    if (image && *image) m_self->DrawImage(hDC, image);
    if (info->dwLineColor) {
        RECT rc = m_self->GetPos();
        RECT line = {rc.left, rc.bottom - 1, rc.right, rc.bottom - 1};
        CRenderEngine::DrawLine(hDC, line, 1, m_self->GetAdjustColor(info->dwLineColor));
    }
}

void CListItemCore::PaintLines(HDC hDC) {
    TListInfoUI* info = m_owner ? m_owner->GetListInfo() : nullptr;
    if (!info) return;
    RECT rc = m_self->GetPos();
    if (info->iHLineSize > 0 && info->dwHLineColor) {
        RECT line = {rc.left, rc.bottom - m_self->Scale(info->iHLineSize), rc.right, rc.bottom};
        CRenderEngine::DrawColor(hDC, line, m_self->GetAdjustColor(info->dwHLineColor));
    }
    if (info->iVLineSize > 0 && info->dwVLineColor) {
        int size = m_self->Scale(info->iVLineSize);
        for (int i = 0; i + 1 < info->nColumns; ++i) {
            RECT line = {info->rcColumn[i].right - size, rc.top, info->rcColumn[i].right, rc.bottom};
            CRenderEngine::DrawColor(hDC, line, m_self->GetAdjustColor(info->dwVLineColor));
        }
    }
}

DWORD CListItemCore::TextColor() const {
    TListInfoUI* info = m_owner ? m_owner->GetListInfo() : nullptr;
    if (!info) return 0xFF000000;
    if (!m_self->IsEnabled()) return info->dwDisabledTextColor;
    if (m_selected) return info->dwSelectedTextColor;
    if (m_hot) return info->dwHotTextColor;
    return info->dwTextColor;
}

}  // namespace DuiLib

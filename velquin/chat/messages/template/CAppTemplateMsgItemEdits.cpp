// An app-template card's rich edits: taken from its list's template pool
// while the row is near the visible part, given back (with the sub-bodies
// that hold them) when it moves away. Away from the view the row keeps its
// height and what it reads out; near again, it is built from the template
// as it was filled, with the values edited in place and the expanded values
// as they were.
#include <richedit.h>

#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/renderers/CBodyEditSlotUI.h"
#include "chat/messages/template/CAppTemplateContentItem.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/messages/template/CAppTemplateSubBody.h"
#include "chat/messages/template/TemplateEditPool.h"
#include "list/CListUIEx.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace {

// Every template edit under `control`, taken out of its container.
void DetachEdits(DuiLib::CControlUI* control, std::vector<CMarkdownUIRichEdit*>& edits) {
    auto* container = control ? static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
    for (int i = 0; container && i < container->GetCount();) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (auto* edit = dynamic_cast<CMarkdownUIRichEdit*>(child)) {
            container->RemoveAt(i, true);
            // It no longer knows its parent, which goes before it.
            edit->SetManager(nullptr, nullptr, false);
            edits.push_back(edit);
            continue;
        }
        DetachEdits(child, edits);
        ++i;
    }
}

// The content elements of a card, in order.
template <typename Visit>
void ForEachContent(CAppTemplateMsgItemUI& item, Visit visit) {
    for (int i = 0; i < item.GetSubBodyCount(); ++i) {
        CAppTemplateSubBody* subBody = item.GetSubBody(i);
        for (int j = 0; j < subBody->ElementCount(); ++j)
            if (auto* content = dynamic_cast<CAppTemplateContentItem*>(subBody->ElementAt(j))) visit(*content);
    }
}

}  // namespace

std::shared_ptr<CMessageRichEditPool> CAppTemplateMsgItemUI::EditPool() { return TemplateEditPoolOf(GetMainList()); }

DuiLib::CControlUI* CAppTemplateMsgItemUI::HeadBox(int line) const {
    if (line == 0) return m_headEdit ? static_cast<DuiLib::CControlUI*>(m_headEdit) : m_headSlot;
    return m_subHeadEdit ? static_cast<DuiLib::CControlUI*>(m_subHeadEdit) : m_subHeadSlot;
}

void CAppTemplateMsgItemUI::TakeHeadEdits() {
    TemplateEditSource edits(EditPool());
    TakeHeadEdit(m_headSlot, m_headEdit);
    TakeHeadEdit(m_subHeadSlot, m_subHeadEdit);
}

// The edit takes the slot's place and size at once, and every attribute the
// layout gave the slot.
void CAppTemplateMsgItemUI::TakeHeadEdit(CBodyEditSlotUI* slot, CMarkdownUIRichEdit*& edit) {
    if (edit || !slot) return;
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(slot->GetParent());
    const int index = parent ? parent->GetItemIndex(slot) : -1;
    if (index < 0) return;
    CMarkdownUIRichEdit* taken = TemplateEditSource::Take();
    if (!taken) return;
    slot->ApplyAttributesTo(taken);
    taken->SetFixedHeight(slot->GetFixedHeight());
    taken->SetVisible(slot->IsVisible());
    parent->RemoveAt(index, true);
    parent->AddAt(taken, index);
    const RECT at = slot->GetPos();
    if (!::IsRectEmpty(&at)) taken->SetPos(at, false);
    taken->SetEventMask(taken->GetEventMask() | ENM_LINK);
    taken->OnNotify += DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnHeadEditNotify);
    edit = taken;
}

void CAppTemplateMsgItemUI::GiveBackHeadEdit(CBodyEditSlotUI* slot, CMarkdownUIRichEdit*& edit) {
    if (!edit || !slot) return;
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(edit->GetParent());
    const int index = parent ? parent->GetItemIndex(edit) : -1;
    if (index < 0) return;
    edit->OnNotify -= DuiLib::MakeDelegate(this, &CAppTemplateMsgItemUI::OnHeadEditNotify);
    slot->SetFixedHeight(edit->GetFixedHeight());
    slot->SetVisible(edit->IsVisible());
    parent->RemoveAt(index, true);
    parent->AddAt(slot, index);
    const RECT at = edit->GetPos();
    if (!::IsRectEmpty(&at)) slot->SetPos(at, false);
    edit->SetManager(nullptr, nullptr, false);
    CMarkdownUIRichEdit* given = edit;
    edit = nullptr;
    std::shared_ptr<CMessageRichEditPool> pool = EditPool();
    GiveBackTemplateEdit(pool.get(), given);
}

void CAppTemplateMsgItemUI::KeepShownTexts() {
    m_keptHeadText.Empty();
    m_keptSubHeadText.Empty();
    if (m_headEdit && m_headEdit->IsVisible())
        m_keptHeadText = m_headPlainText;
    if (m_subHeadEdit && m_subHeadEdit->IsVisible())
        m_keptSubHeadText = m_subHeadPlainText;
    m_keptBodyReadable.Empty();
    for (int i = 0; i < GetSubBodyCount(); ++i) {
        Text part;
        GetSubBody(i)->GetReadableText(part);
        m_keptBodyReadable += part;
    }
    m_keptExpanded.clear();
    ForEachContent(*this, [this](CAppTemplateContentItem& content) { m_keptExpanded.push_back(content.m_expanded); });
}

void CAppTemplateMsgItemUI::GiveBackEdits(bool force) {
    if (m_editsGivenBack || !GetMainList()) return;
    std::shared_ptr<CMessageRichEditPool> pool = EditPool();
    if (!pool || (!force && HasFocusWithin())) return;
    KeepShownTexts();
    CancelImageRequests();
    for (int i = 0; i < GetSubBodyCount(); ++i) GetSubBody(i)->CloseDropLists();
    // Set first: the sub-bodies going away leave the body's height as it is.
    m_editsGivenBack = true;
    std::vector<CMarkdownUIRichEdit*> edits;
    DetachEdits(m_subBodiesContainer, edits);
    // Deleted now, not later as the container would: the elements leave
    // the edits they watched as they go, before the pool may delete those.
    // (The rows give back only as the list moves or settles, never from a
    // handler of their own elements.)
    while (m_subBodiesContainer && m_subBodiesContainer->GetCount() > 0) {
        DuiLib::CControlUI* subBody = m_subBodiesContainer->GetItemAt(m_subBodiesContainer->GetCount() - 1);
        m_subBodiesContainer->RemoveAt(m_subBodiesContainer->GetCount() - 1, true);
        delete subBody;
    }
    if (m_subBodiesContainer) m_subBodiesContainer->NeedUpdate();
    for (CMarkdownUIRichEdit* edit : edits) GiveBackTemplateEdit(pool.get(), edit);
    GiveBackHeadEdit(m_headSlot, m_headEdit);
    GiveBackHeadEdit(m_subHeadSlot, m_subHeadEdit);
}

void CAppTemplateMsgItemUI::BuildCard() {
    if (!m_editsGivenBack) return;
    m_editsGivenBack = false;
    m_neverBuilt = false;
    m_everBuilt = true;
    m_building = true;
    if (m_headLoaded) LoadTemplateHead();
    else TakeHeadEdits();
    if (m_bodyLoaded) {
        LoadTemplateBody();
        RestoreElementStates();
    }
    m_building = false;
    m_fitPending = true;
    if (m_keyboardNavigable >= 0) SetKeyboardNavigable(m_keyboardNavigable != 0);
    if (!IsNearViewport()) GiveBackWhenSettledAway();
}

void CAppTemplateMsgItemUI::TakeBackEdits() {
    if (!m_editsGivenBack) return;
    BuildCard();
    const RECT at = GetPos();
    if (::IsRectEmpty(&at)) return;
    SetNeedsFullLayout();
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    if (pool && pool->IsBeforeFirstPaint()) {
        NeedParentUpdate();
        return;
    }
    SetPos(at, false);
}

void CAppTemplateMsgItemUI::RestoreElementStates() {
    size_t index = 0;
    ForEachContent(*this, [&](CAppTemplateContentItem& content) {
        if (index < m_keptExpanded.size()) content.m_expanded = m_keptExpanded[index];
        ++index;
    });
    for (const EditedValue& edited : m_editedValues) {
        for (int i = 0; i < GetSubBodyCount(); ++i) {
            if (CAppTemplateContentItem* item = GetSubBody(i)->FindFieldElement(edited.elementId, edited.key)) {
                item->OnValueEdited(edited.value, 1);
                break;
            }
        }
    }
}

// A row of the list waits until the list settles (see the pool), as text
// rows do: a layout that places rows before a scroll puts them back would
// move edits for nothing.
void CAppTemplateMsgItemUI::OnNearViewportChanged(bool nearNow) {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    if (!pool || pool->IsKeepAll()) {
        if (nearNow) TakeBackEdits();
        return;
    }
    if (GetTopLevelItem() != this) {
        if (nearNow) TakeBackEdits();
        else GiveBackEdits(false);
        return;
    }
    pool->Defer(GetLifeToken(), [this](bool give) {
        if (give) {
            if (!IsNearViewport()) GiveBackEdits(false);
            return;
        }
        if (!IsNearViewport() || !m_editsGivenBack) return;
        // Out of view of a page not painted yet: built right after the paint.
        std::shared_ptr<CMessageRichEditPool> owner = CMessageRichEditPool::ForList(GetMainList());
        if (owner && !IsInListViewport() && WaitsToBuildAt(GetPos())) return;
        TakeBackEdits();
    });
}

void CAppTemplateMsgItemUI::SetPos(RECT rc, bool bNeedInvalidate) {
    if (m_neverBuilt && !::IsRectEmpty(&rc) && !WaitsToBuildAt(rc)) BuildCard();
    CMessageItemWithHeaderAndAvatar::SetPos(rc, bNeedInvalidate);
    // A card built where the row stood already: its body keeps its size, so
    // nothing tells the head lines and the body to fit their new contents.
    if (!m_fitPending || m_editsGivenBack || !m_body) return;
    // Only once the body stands in the row (a row away from the view may
    // leave its children where they were).
    RECT meet;
    const RECT body = m_body->GetPos();
    if (body.right <= body.left || !::IntersectRect(&meet, &body, &rc)) return;
    m_fitPending = false;
    const int height = GetFixedHeight();
    OnBodySizeChanged(nullptr);
    if (GetFixedHeight() != height) NeedParentUpdate();
}

// As the text rows' far rows: only while the list opens a page and the row
// is out of its view. The work builds the card (laid out by the list once
// every waiting row is done, or now when it came into view).
bool CAppTemplateMsgItemUI::WaitsToBuildAt(const RECT& rc) {
    CListUIEx* list = GetMainList();
    if (!list || GetTopLevelItem() != this) return false;
    // While the list is about to move to an anchored row (a page opened at
    // its end is laid out once from its top first), the rows in view now
    // are not those that will be: they wait too, and the rows in view once
    // it moved are built as it settles.
    const RECT view = list->GetPos();
    RECT meet;
    if (list->GetPendingAnchorMode() == 0 && ::IntersectRect(&meet, &rc, &view)) return false;
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list);
    if (!pool) return false;
    if (m_buildWaiting && pool->IsWaiting(GetLifeToken())) return true;
    m_buildWaiting = false;
    auto build = [this] {
        m_buildWaiting = false;
        if (!m_editsGivenBack) return;
        BuildCard();
        SetNeedsFullLayout();
        if (IsInListViewport()) NeedParentUpdate();
    };
    if (!pool->DeferMeasure(GetManager(), GetLifeToken(), build, [this] { return IsInListViewport(); })) return false;
    m_buildWaiting = true;
    return true;
}

// The first filling of a card that may wait is only noted: the card is
// built from it later (BuildCard), as a card given back is.
bool CAppTemplateMsgItemUI::FillingWaits() {
    if (m_building || m_everBuilt) return false;
    if (!m_neverBuilt && !WaitsToBuildAt(GetPos())) {
        m_everBuilt = true;
        return false;
    }
    m_editsGivenBack = true;
    m_neverBuilt = true;
    return true;
}

void CAppTemplateMsgItemUI::GiveBackWhenSettledAway() {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    if (!pool || pool->IsKeepAll() || GetTopLevelItem() != this) return;
    pool->Defer(GetLifeToken(), [this](bool give) {
        if (!give || IsNearViewport() || m_editsGivenBack) return;
        // Not laid out since it was built: its height is known only after.
        const RECT at = GetPos();
        if (::IsRectEmpty(&at) || m_fitPending) GiveBackWhenSettledAway();
        else GiveBackEdits(false);
    });
}

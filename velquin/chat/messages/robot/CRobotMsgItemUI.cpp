#include "chat/messages/robot/CRobotMsgItemUI.h"

#include <tinyxml.h>

#include <new>

#include "Cmm/CmmConvert.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/robot/CRobotMsgSubItemTemplates.h"
#include "chat/messages/robot/RobotMessageXml.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"

namespace {

Cmm::CStringT<wchar_t> FirstTemplateId(const TiXmlElement* root) {
    const TiXmlElement* id = root->FirstChildElement("templateId");
    const char* text = id ? id->GetText() : nullptr;
    return text ? Cmm::UTF82W(Cmm::CStringT<char>(text)) : Cmm::CStringT<wchar_t>();
}

// The height a light row stands at: the last whole card row's (of the
// same DPI); cards of one robot differ little. Zero: none measured yet.
struct ProvisionalHeight {
    int scale = 0;
    int height = 0;
};

ProvisionalHeight& LastCardRowHeight() {
    static ProvisionalHeight last;
    return last;
}

const int kFirstProvisionalHeight = 200;

}  // namespace

CRobotMsgItemUI::CRobotMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 bool light)
    : CMessageItemWithHeaderAndAvatar(manager, callback, light), manager_(manager), callback_(callback) {
    // The builder hands the row its document before the row's first DoInit.
    if (!light) BuildRowBody();
    else SetFixedHeight(ProvisionalRowHeight(), false);
}

CRobotMsgItemUI::~CRobotMsgItemUI() = default;

void CRobotMsgItemUI::BuildRowBody() {
    SetBodyControl(BuildLayout(750, L"xml", bodyContainer_));
    FindSubContainer();
    if (!pendingDocument_) return;
    std::unique_ptr<TiXmlDocument> document = std::move(pendingDocument_);
    PlaceCard(document->RootElement());
}

void CRobotMsgItemUI::ReplayRecorded() {
    CMessageItemWithHeaderAndAvatar::ReplayRecorded();
    if (!keyboardRecorded_) return;
    keyboardRecorded_ = false;
    SetKeyboardNavigable(keyboardNavigable_);
}

void CRobotMsgItemUI::FindSubContainer() {
    if (!subContainer_) subContainer_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamed(this, L"subcontainer"));
}

void CRobotMsgItemUI::DoInit() {
    if (initDone_) return;
    initDone_ = true;
    CMessageItemWithHeaderAndAvatar::DoInit();
    FindSubContainer();
    SetPadding(RECT{0, 10, 0, 0});
}

bool CRobotMsgItemUI::SetRobotXml(const Text& messageId, const Text& document) {
    messageId_ = messageId;
    if (card_ || pendingDocument_) return false;
    try {
        auto doc = std::make_unique<TiXmlDocument>();
        {
            KeepWhiteSpace keep;
            if (!ParseRobotXml(*doc, Cmm::W2UTF8(document).str())) return false;
        }
        return SetRobotDocument(messageId, std::move(doc));
    } catch (...) {
        return false;
    }
}

bool CRobotMsgItemUI::SetRobotDocument(const Text& messageId, std::unique_ptr<TiXmlDocument> document) {
    messageId_ = messageId;
    if (card_ || pendingDocument_ || !document || !document->RootElement()) return false;
    try {
        if (IsLightRow()) {
            pendingDocument_ = std::move(document);
            return true;
        }
        return PlaceCard(document->RootElement());
    } catch (...) {
        return false;
    }
}

bool CRobotMsgItemUI::PlaceCard(const TiXmlElement* root) {
    try {
        CRobotMsgSubItem* card = CreateRobotCard(FirstTemplateId(root), manager_, callback_, this);
        if (!card) return false;
        if (!subContainer_ || !subContainer_->Add(card)) {
            delete card;
            return false;
        }
        card_ = card;
        return card_->LoadFromXml(root);
    } catch (...) {
        return false;
    }
}

int CRobotMsgItemUI::GetItemKind() { return kMessageItemRobot; }

void CRobotMsgItemUI::SetSessionId(const Text& id) {
    if (!id.IsEmpty()) sessionId_ = id;
}

void CRobotMsgItemUI::SetSenderId(const Text& id) {
    senderId_ = id;
    // A light row's avatar takes the id when it is made.
    CMessageItemWithHeaderAndAvatar::SetSenderId(id);
}

CRobotMsgItemUI::Text CRobotMsgItemUI::GetAccessibleText() {
    accText_.Empty();
    if (DuiLib::CLabelUI* name = GetSenderLabel()) {
        accText_ += name->GetText().GetData();
        accText_ += L" ";
    }
    if (DuiLib::CLabelUI* time = GetTimeLabel()) {
        accText_ += time->GetText().GetData();
        accText_ += L"\r\n";
    }
    if (card_) {
        accText_ += card_->GetPlainText();
        accText_ += L"\r\n";
    }
    return accText_;
}

void CRobotMsgItemUI::ShowContextMenu(int menuKind) {
    if (!menuSink_ || !menuSink_->PrepareContextMenu()) return;
    menuSink_->ShowContextMenu(sessionId_, messageId_, kMessageItemRobot, this, Text(), menuKind, this, 0);
}

int CRobotMsgItemUI::GetContextMenuItemCount(int menuKind) {
    if (!menuSink_) return 0;
    return menuSink_->CountContextMenuItems(sessionId_, messageId_, kMessageItemRobot, this, Text(), menuKind);
}

void CRobotMsgItemUI::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before == IsHot() || !menuSink_) return;
    if (bHover) menuSink_->OnItemHoverEnter(this);
    else menuSink_->OnItemHoverLeave(this);
}

void CRobotMsgItemUI::SetKeyboardNavigable(bool navigable) {
    if (IsLightRow()) {
        keyboardRecorded_ = true;
        keyboardNavigable_ = navigable;
        return;
    }
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(navigable);
    SetAppIconKeyboardEnabled(navigable);
    if (card_) card_->SetKeyboardNavigable(navigable);
}

SIZE CRobotMsgItemUI::MeasureBody() {
    if (!GetManager()) return SIZE{0, 0};
    int available = GetWidth();
    const int cap = GetMaxWidth(true);
    if (cap > 0 && available > cap) available = cap;
    if (!card_) return SIZE{0, 0};
    const SIZE card = card_->EstimateSize(SIZE{available - Scale(70), 0}, true);
    return SIZE{0, card.cy};
}

void CRobotMsgItemUI::SetPos(RECT rc, bool bNeedInvalidate) {
    if (IsLightRow() && !CanStayLightAt(rc)) MakeWhole();
    CMessageItemWithHeaderAndAvatar::SetPos(rc, bNeedInvalidate);
}

bool CRobotMsgItemUI::DefersMeasure() {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(GetMainList());
    if (!pool) return false;
    if (measureWaiting_ && pool->IsWaiting(GetLifeToken()) && !IsInListViewport()) return true;
    measureWaiting_ = false;
    if (IsInListViewport() || GetTopLevelItem() != this) return false;
    auto measure = [this] {
        measureWaiting_ = false;
        EnsureWhole();
        RecalcHeight();
        if (IsInListViewport()) NeedParentUpdate();
    };
    if (!pool->DeferMeasure(GetManager(), GetLifeToken(), measure, [this] { return IsInListViewport(); }))
        return false;
    measureWaiting_ = true;
    return true;
}

int CRobotMsgItemUI::ProvisionalRowHeight() {
    const ProvisionalHeight& last = LastCardRowHeight();
    return last.scale == Scale(100) ? last.height : Scale(kFirstProvisionalHeight);
}

void CRobotMsgItemUI::RecalcHeight() {
    ProvisionalHeight& last = LastCardRowHeight();
    if (!IsLightRow()) {
        CMessageItemWithHeaderAndAvatar::RecalcHeight();
        if (card_ && GetFixedHeight(true) > 0) last = ProvisionalHeight{Scale(100), GetFixedHeight(true)};
        return;
    }
    const RECT at = GetPos();
    if (::IsRectEmpty(&at)) return;  // placed later
    if (!DefersMeasure()) {
        EnsureWhole();
        return;
    }
    const int height = ProvisionalRowHeight();
    if (height != GetFixedHeight(true)) {
        SetFixedHeight(height, false);
        SetNeedsFullLayout();
    }
}

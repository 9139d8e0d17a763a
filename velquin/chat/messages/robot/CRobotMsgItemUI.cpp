#include "chat/messages/robot/CRobotMsgItemUI.h"

#include <tinyxml.h>

#include <new>

#include "Cmm/CmmConvert.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/robot/CRobotMsgSubItemTemplates.h"
#include "chat/messages/robot/RobotMessageXml.h"
#include "controls/CNewAvatarUI.h"

namespace {

// Keeps the parser's global white-space switch off for one parse: card
// texts keep their blanks and line breaks.
class KeepWhiteSpace {
public:
    KeepWhiteSpace() : previous_(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(previous_); }

private:
    bool previous_;
};

Cmm::CStringT<wchar_t> FirstTemplateId(const TiXmlElement* root) {
    const TiXmlElement* id = root->FirstChildElement("templateId");
    const char* text = id ? id->GetText() : nullptr;
    return text ? Cmm::UTF82W(Cmm::CStringT<char>(text)) : Cmm::CStringT<wchar_t>();
}

}  // namespace

CRobotMsgItemUI::CRobotMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CMessageItemWithHeaderAndAvatar(manager, callback), manager_(manager), callback_(callback) {
    SetBodyControl(BuildLayout(750, L"xml", bodyContainer_));
    // The builder hands the row its document before the row's first DoInit.
    FindSubContainer();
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
    if (card_) return false;
    try {
        TiXmlDocument doc;
        bool parsed = false;
        {
            KeepWhiteSpace keep;
            parsed = ParseRobotXml(doc, Cmm::W2UTF8(document).str());
        }
        if (!parsed) return false;
        const TiXmlElement* root = doc.RootElement();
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
    if (CNewAvatarUI* avatar = GetAvatar()) avatar->SetUserId(id);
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
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(navigable);
    if (DuiLib::CControlUI* appIcon = GetAppIcon()) appIcon->SetKeyboardEnabled(navigable);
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

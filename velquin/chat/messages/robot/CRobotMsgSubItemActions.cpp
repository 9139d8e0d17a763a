// The robot card's buttons: two inline at most, the rest behind "..." in the
// shared menu; what their actions do in the row's session.
#include <tinyxml.h>

#include <new>

#include "Cmm/CmmConvert.h"
#include "chat/messages/robot/CRobotMsgItemUI.h"
#include "chat/messages/robot/CRobotMsgSubItem.h"
#include "chat/messages/robot/CRobotMsgSubItemTemplates.h"
#include "chat/messages/robot/RobotActions.h"
#include "chat/messages/robot/RobotOverflowMenu.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "host/HostTextCodec.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t kMoreText[] = L"...";
// The menu opens this far above the anchor's bottom edge (logical units).
const int kMenuLift = 8;

Text ElementText(const TiXmlElement* element) {
    const char* text = element->GetText();
    return text ? Cmm::UTF82W(Cmm::CStringT<char>(text)) : Text();
}

Text OnClickOf(const TiXmlElement* button) {
    const char* action = button->Attribute("onclick");
    return action ? Cmm::UTF82W(Cmm::CStringT<char>(action)) : Text();
}

ISessionHost* SessionHostOf(const Text& sessionId) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat ? chat->GetSessionHost(sessionId) : nullptr;
}

// A query value through the host's decoder; false when it cannot decode.
bool DecodeQueryValue(const Text& raw, Text& decoded) {
    IHVPTAppAPI* app = GetHostAppAPIFromUI();
    HostTextCodec* codec = app ? app->GetTextCodec() : nullptr;
    Cmm::CStringT<char> out;
    if (!codec || !codec->DecodeQueryValue(Cmm::W2UTF8(raw), out, 1)) return false;
    decoded = Cmm::UTF82W(out);
    return true;
}

struct TemplateCard {
    const wchar_t* id;
    CRobotMsgSubItem* (*make)(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*, CRobotMsgItemUI*);
};

template <typename Card>
CRobotMsgSubItem* Make(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                       CRobotMsgItemUI* owner) {
    return new (std::nothrow) Card(manager, callback, owner);
}

const TemplateCard kTemplates[] = {
    {L"{EAC0B34E-7E15-45BB-9A52-B02FBDBAA6CB}", &Make<CRobotMsgSubItem_Jira>},
    {L"{95548273-4B75-497A-A05D-CCF6D1975EFF}", &Make<CRobotMsgSubItem_Github>},
    {L"{8C8C662B-6EF5-4FAC-8253-90E71920C43A}", &Make<CRobotMsgSubItem_Gitlab>},
};

}  // namespace

CRobotMsgSubItem* CreateRobotCard(const Text& templateId, DuiLib::CPaintManagerUI* manager,
                                  DuiLib::IDialogBuilderCallback* callback, CRobotMsgItemUI* owner) {
    for (const TemplateCard& t : kTemplates)
        if (templateId.CompareNoCase(t.id) == 0) return t.make(manager, callback, owner);
    return Make<CRobotMsgSubItem>(manager, callback, owner);
}

DuiLib::CButtonUI* CRobotMsgSubItem::AddActionButton(const Text& text) {
    auto* button = new (std::nothrow) DuiLib::CButtonUI();
    if (!button) return nullptr;
    if (!actionArea_->Add(button)) {
        delete button;
        return nullptr;
    }
    if (LPCTSTR defaults = GetManager()->GetDefaultAttributeList(L"RobotActionButton"))
        button->ApplyAttributeList(defaults);
    button->OnNotify += DuiLib::MakeDelegate(this, &CRobotMsgSubItem::OnActionButtonNotify);
    button->SetText(text.c_str());
    return button;
}

bool CRobotMsgSubItem::SetActions(const TiXmlElement* actions) {
    if (!actionArea_ || !GetManager() || !actions) return false;
    const TiXmlNode* first = actions->FirstChild();
    const TiXmlElement* p = first ? first->ToElement() : nullptr;
    if (p && p->ValueStr() == "p") actions = p;
    int count = 0;
    for (const TiXmlElement* b = actions->FirstChildElement("button"); b; b = b->NextSiblingElement("button")) ++count;
    for (const TiXmlElement* b = actions->FirstChildElement("button"); b; b = b->NextSiblingElement("button")) {
        actionArea_->SetVisible(true);
        const bool inlineButton = (count <= 2 && inlineButtons_ <= 1) || (count > 2 && inlineButtons_ == 0);
        if (inlineButton) {
            if (DuiLib::CButtonUI* button = AddActionButton(ElementText(b))) {
                buttonActions_[button] = OnClickOf(b);
                ++inlineButtons_;
            }
            continue;
        }
        if (count > 2 && inlineButtons_ == 1) {
            if (DuiLib::CButtonUI* more = AddActionButton(kMoreText)) more->SetUserData(kMoreText);
            inlineButtons_ = 2;
            AcquireRobotOverflowMenu(holdsMenu_, GetManager()->GetPaintWindow());
        }
        const int index = static_cast<int>(overflow_.size());
        overflow_[index] = std::make_pair(ElementText(b), OnClickOf(b));
    }
    return true;
}

bool CRobotMsgSubItem::OnActionButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK || !msg->pSender) return true;
    auto known = buttonActions_.find(msg->pSender);
    if (known != buttonActions_.end()) {
        // A copy: the action may rebuild the list this card lives in.
        const Text action = known->second;
        ExecuteAction(action);
    } else if (msg->pSender->GetUserData() == kMoreText) {
        ShowOverflowMenu(msg->pSender);
    }
    return true;
}

void CRobotMsgSubItem::ShowOverflowMenu(DuiLib::CControlUI* anchor) {
    CSafeDrawMenu* menu = GetRobotOverflowMenu();
    if (overflow_.empty() || !menu) return;
    menu->RemoveAllItems();
    for (const auto& entry : overflow_) {
        menu->AddItem(entry.first, entry.second.first.c_str(), nullptr, -1, -1, false, 22, 0, nullptr, nullptr);
        menu->SetItemChecked(entry.first, false);
        menu->SetItemBold(entry.first, false);
    }
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager) return;
    const UINT scale = manager->GetScaleFactor();
    POINT at = {0, 0};
    if (anchor) {
        const RECT rect = anchor->GetPos();
        at = POINT{(rect.left + rect.right) / 2, rect.bottom};
        HWND active = ::GetActiveWindow() ? ::GetActiveWindow() : manager->GetPaintWindow();
        ::ClientToScreen(active, &at);
    } else {
        ::GetCursorPos(&at);
    }
    at = POINT{DuiLib::CHighDpi::ToLogicByFactor(at.x, scale), DuiLib::CHighDpi::ToLogicByFactor(at.y, scale) - kMenuLift};
    HWND window = manager->GetPaintWindow();
    menu->sink = this;
    menu->CreateMenuWindow(window);
    menu->Show(window, at, false, true, 0, false, false, nullptr);
}

void CRobotMsgSubItem::OnMenuCommand(int id) {
    auto entry = overflow_.find(id);
    if (entry == overflow_.end()) return;
    const Text action = entry->second.second;
    ExecuteAction(action);
}

void CRobotMsgSubItem::ExecuteAction(const Text& text) {
    const RobotAction action = ParseRobotAction(text);
    if (!owner_) return;
    switch (action.kind) {
    case RobotActionKind::SendMessage: SendActionText(action.mode, action.text); break;
    case RobotActionKind::CopyMessage: CopyActionText(action.mode, action.text); break;
    case RobotActionKind::HttpGet: SendHttpAction(false, action.text); break;
    case RobotActionKind::HttpPost: SendHttpAction(true, action.text); break;
    case RobotActionKind::None: break;
    }
}

void CRobotMsgSubItem::SendActionText(int mode, const Text& text) {
    if (mode == 1) {
        if (ISessionHost* host = SessionHostOf(owner_->GetSessionId())) host->SendTextMessage(text, 0);
        return;
    }
    CChatSessionService* service = GetChatSessionService();
    Text output;
    if (service) service->SendRobotCommand(owner_->GetSessionId(), text, output, owner_->GetSenderId());
}

void CRobotMsgSubItem::CopyActionText(int mode, const Text& text) {
    ISessionHost* host = SessionHostOf(owner_->GetSessionId());
    if (!host) return;
    host->SetComposeText(text);
    host->FocusComposeBoxLater();
    host->SetTextSendMode(mode);
}

void CRobotMsgSubItem::SendHttpAction(bool post, const Text& url) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return;
    Text response;
    if (post) {
        Text base;
        std::map<Text, Text> fields;
        SplitUrlQuery(url, base, fields, &DecodeQueryValue);
        messenger->HttpPost(base, fields, response);
    } else {
        messenger->HttpGet(url, response);
    }
    if (ISessionHost* host = SessionHostOf(owner_->GetSessionId())) host->FocusComposeBoxLater();
}

#include "chat/messages/template/CTemplateLinkActions.h"

CTemplateLinkActions::~CTemplateLinkActions() = default;

LRESULT CTemplateLinkActions::MessageHandler(UINT, WPARAM, LPARAM, bool&) { return 0; }
void CTemplateLinkActions::OnMenuCommand(int) {}
void CTemplateLinkActions::ShowSelectionMenu(CMarkdownUIRichEdit*) {}
void CTemplateLinkActions::ShowLinkMenu(const TemplateLinkRange&) {}
void CTemplateLinkActions::OnTemplateLinkClicked(const TemplateLinkRange&, DuiLib::CControlUI*) {}
void CTemplateLinkActions::OpenUrlAsync(const Cmm::CStringT<wchar_t>&) {}
void CTemplateLinkActions::CopySelectedText() {}
void CTemplateLinkActions::CopyMenuLink() {}
void CTemplateLinkActions::CallMenuNumber() {}
void CTemplateLinkActions::RequestMeetingByNumber() {}
void CTemplateLinkActions::CallPhoneNumber(const Cmm::CStringT<wchar_t>&) {}
void CTemplateLinkActions::HoldMarkdownMenu() {}
void CTemplateLinkActions::DropMarkdownMenu() {}
bool CTemplateLinkActions::TrackMenuAtCursor() { return false; }

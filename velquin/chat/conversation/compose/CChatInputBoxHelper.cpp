// The compose-box controller's binding to its box and the input handler's
// requests that go to the conversation.
#include "chat/conversation/compose/CChatInputBoxHelper.h"

CChatInputBoxHelper::CChatInputBoxHelper() : timerProc_(this, &CChatInputBoxHelper::OnTimer) {}

CChatInputBoxHelper::~CChatInputBoxHelper() { Detach(); }

void CChatInputBoxHelper::Init(const Text& /*sessionId*/, DuiLib::CRichEditUI* /*edit*/,
                               ISessionEditInputHandler* /*handler*/) {}

void CChatInputBoxHelper::Detach() {}

void CChatInputBoxHelper::SetPaintManager(DuiLib::CPaintManagerUI* /*manager*/) {}

void CChatInputBoxHelper::SetReplyThreadId(const Text& threadId) { replyThreadId_ = threadId; }

HWND CChatInputBoxHelper::GetHostWindow() { return nullptr; }

ISessionHost* CChatInputBoxHelper::GetSessionHost() { return nullptr; }

bool CChatInputBoxHelper::OnEditNotify(void* /*param*/) { return true; }

void CChatInputBoxHelper::OnTimer(UINT_PTR /*timerId*/) {}

int CChatInputBoxHelper::ShowMentionList() { return 0; }

int CChatInputBoxHelper::FilterMentionList(const Text& /*word*/) { return 0; }

int CChatInputBoxHelper::ShowChannelList() { return 0; }

int CChatInputBoxHelper::FilterChannelList(const Text& /*word*/) { return 0; }

void CChatInputBoxHelper::PasteFile(const Text& /*path*/) {}

int CChatInputBoxHelper::ShowCommandArgumentList(bool /*isCall*/) { return 0; }

int CChatInputBoxHelper::FilterCommandArgumentList(const Text& /*argument*/, bool /*isCall*/) { return 0; }

void CChatInputBoxHelper::OnAtListItemChosen(const Text& /*id*/, const Text& /*text*/, int /*rowKind*/) {}

void CChatInputBoxHelper::OnEmojiSelected(IEmojiItem* /*emoji*/) {}

void CChatInputBoxHelper::GetSessionId(Text& out) { out = sessionId_; }

void CChatInputBoxHelper::GetTargetThreadId(Text& out) { out = replyThreadId_; }

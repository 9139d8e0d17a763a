#pragma once

#include "chat/services/CTextMsgEmojiParser.h"

// The parser the app-template message renderer makes for its texts: the
// text-message parser as it is, a type of its own so the renderer's parser
// can be told apart.
class CAppTemplateMsgParser : public CTextMsgEmojiParser {};

#include "chat/services/CTextMsgEmojiParser.h"

// Without the emoji helper's sets no text holds an emoji run; each run would
// shift later positions by its length less one.

void CTextMsgEmojiParser::ConvertPositions(const WideText& /*text*/, bool /*toRaw*/,
                                           std::vector<int32_t>& /*positions*/, int /*option*/) const {}

void CTextMsgEmojiParser::ConvertStyleRanges(const WideText& /*text*/, int /*option*/, FontStyleMap& /*styles*/,
                                             bool /*toRaw*/) const {}

int CTextMsgEmojiParser::GetEmojiLengthDifference(const WideText& /*text*/, int /*option*/) const { return 0; }

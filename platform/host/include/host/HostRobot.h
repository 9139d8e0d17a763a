#pragma once

#include <string>

#include "Cmm/CmmString.h"
#include "host/HostTextCodec.h"

// The host's codec: payloads travel as base64 of their UTF-8 text; query
// values as form encoding ("%XX", "+" for a blank).
class HostBase64TextCodec : public HostTextCodec {
public:
    int DecodeText(const char* text, uint32_t length, uint8_t*& out, uint32_t& outLength) override;
    int DecodeQueryValue(const Cmm::CStringT<char>& text, Cmm::CStringT<char>& out, int mode) override;

    // The host's own encoding of a payload (the inverse of DecodeText).
    static std::string EncodeText(const std::string& bytes);
};

// The body of a robot message as the messenger stores it: the envelope
// whose `robot` element carries the encoded payload (UTF-8 text of the
// robot document's children).
Cmm::CStringT<wchar_t> HostRobotEnvelope(const std::string& payloadUtf8);

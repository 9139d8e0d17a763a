#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// The host's text codec: robot payloads and the query values of robot
// requests arrive encoded; the codec gives back their UTF-8 text. Handed
// out by the host application (IHVPTAppAPI::GetTextCodec); stays the
// host's. UI thread only.
class HostTextCodec {
public:
    // Decodes `length` bytes of encoded text. On success (non-zero) `out` is
    // a new buffer of `outLength` bytes the caller frees with delete[]; on
    // failure `out` is null.
    virtual int DecodeText(const char* text, uint32_t length, uint8_t*& out, uint32_t& outLength) = 0;
    // Decodes one query value of a form (`mode` 1: "%XX" escapes and "+"
    // for a blank); non-zero on success.
    virtual int DecodeQueryValue(const Cmm::CStringT<char>& text, Cmm::CStringT<char>& out, int mode) = 0;

protected:
    ~HostTextCodec() = default;
};

// What robot messages need of the host: the text codec that decodes their
// payloads and query values, and the messenger's web requests, which the
// stand-in records and never sends.
#include "host/HostRobot.h"

#include <memory>
#include <new>

#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"
#include "host/HostMessenger.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The six bits of a base64 character; -1 for padding or anything else.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

int HexOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Base64 with optional padding; blanks and line breaks between groups are
// skipped. False for any other character or a dangling sextet.
bool DecodeBase64(const char* text, uint32_t length, std::string& bytes) {
    uint32_t bits = 0;
    int held = 0;
    bool padded = false;
    for (uint32_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (IsSpace(c)) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int sextet = SextetOf(c);
        if (sextet < 0 || padded) return false;
        bits = (bits << 6) | static_cast<uint32_t>(sextet);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    return held < 6;
}

}  // namespace

int HostBase64TextCodec::DecodeText(const char* text, uint32_t length, uint8_t*& out, uint32_t& outLength) {
    out = nullptr;
    outLength = 0;
    if (!text && length) return 0;
    std::string bytes;
    if (!DecodeBase64(text, length, bytes)) return 0;
    out = new (std::nothrow) uint8_t[bytes.size() + 1];
    if (!out) return 0;
    std::copy(bytes.begin(), bytes.end(), out);
    outLength = static_cast<uint32_t>(bytes.size());
    return 1;
}

int HostBase64TextCodec::DecodeQueryValue(const Cmm::CStringT<char>& text, Cmm::CStringT<char>& out, int mode) {
    if (mode != 1) return 0;
    std::string decoded;
    const std::string& in = text.str();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            decoded.push_back(' ');
        } else if (in[i] == '%') {
            if (i + 2 >= in.size()) return 0;
            const int high = HexOf(in[i + 1]);
            const int low = HexOf(in[i + 2]);
            if (high < 0 || low < 0) return 0;
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            decoded.push_back(in[i]);
        }
    }
    out = Cmm::CStringT<char>(decoded);
    return 1;
}

std::string HostBase64TextCodec::EncodeText(const std::string& bytes) {
    std::string text;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) text.push_back(kAlphabet[(v >> s) & 63]);
    }
    const size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    text.push_back(kAlphabet[(v >> 18) & 63]);
    text.push_back(kAlphabet[(v >> 12) & 63]);
    text.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    text.push_back('=');
    return text;
}

Cmm::CStringT<wchar_t> HostRobotEnvelope(const std::string& payloadUtf8) {
    const std::string body = "<robot>" + HostBase64TextCodec::EncodeText(payloadUtf8) + "</robot>";
    return Cmm::UTF82W(Cmm::CStringT<char>(body));
}

HostTextCodec* HostApp::GetTextCodec() {
    static HostBase64TextCodec codec;
    Record("GetTextCodec");
    return Available<HostTextCodec>(HostService::TextCodec, &codec);
}

int HostMessenger::HttpGet(const WideText& url, WideText& response) {
    Note("Messenger.HttpGet", url.c_str());
    response.Empty();
    return url.IsEmpty() ? 0 : 1;
}

int HostMessenger::HttpPost(const WideText& url, const std::map<WideText, WideText>& fields, WideText& response) {
    std::wstring args = url.c_str();
    for (const auto& field : fields) args += std::wstring(L",") + field.first.c_str() + L"=" + field.second.c_str();
    Note("Messenger.HttpPost", args);
    response.Empty();
    return url.IsEmpty() ? 0 : 1;
}

#include "chat/messages/robot/RobotMessageXml.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>

#include "Cmm/CmmConvert.h"
#include "host/HostTextCodec.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// Index just past the first `end` at or after `from`; the text's length
// when there is none.
size_t SkipPast(const std::string& xml, size_t from, const char* end) {
    const size_t at = xml.find(end, from);
    return at == std::string::npos ? xml.size() : at + std::strlen(end);
}

// Index of the ">" that closes the tag starting at `from`, quoted values
// skipped; the text's length when there is none.
size_t TagEnd(const std::string& xml, size_t from) {
    char quote = 0;
    for (size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return xml.size();
}

// The decoded payload as UTF-8 text, or false when the host cannot decode.
bool DecodePayload(const char* payload, std::string& out) {
    IHVPTAppAPI* app = GetHostAppAPIFromUI();
    HostTextCodec* codec = app ? app->GetTextCodec() : nullptr;
    if (!codec || !payload) return false;
    uint8_t* buffer = nullptr;
    uint32_t length = 0;
    const int ok = codec->DecodeText(payload, static_cast<uint32_t>(std::strlen(payload)), buffer, length);
    std::unique_ptr<uint8_t[]> owned(buffer);
    if (!ok || !buffer || length == 0) return false;
    out.assign(reinterpret_cast<const char*>(buffer), length);
    // The text ends at its terminator, as a C string would.
    out.resize(std::strlen(out.c_str()));
    return true;
}

bool Unpack(const Text& body, Text& text, int& kind, std::unique_ptr<TiXmlDocument>& card) {
    TiXmlDocument envelope;
    if (!ParseRobotXml(envelope, Cmm::W2UTF8(body).str())) return false;
    const TiXmlElement* root = envelope.RootElement();
    const char* payload = root->ValueStr() == "robot" ? root->GetText() : nullptr;
    std::string decoded;
    if (!DecodePayload(payload ? payload : "", decoded)) return false;
    text = L"<robot>";
    text += Cmm::UTF82W(Cmm::CStringT<char>(decoded));
    text += L"</robot>";
    // Counted on the payload itself, before the parser recurses into it.
    if (!IsXmlNestingWithin(decoded, kRobotXmlMaxDepth)) return false;
    // Parsed once, as the card will read it; only a `message` text (white
    // space condensed) needs a second parse.
    const std::string utf8 = Cmm::W2UTF8(text).str();
    auto document = std::make_unique<TiXmlDocument>();
    {
        KeepWhiteSpace keep;
        if (!ParseRobotXml(*document, utf8)) return false;
    }
    for (const TiXmlElement* child = document->RootElement()->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() != "message") continue;
        TiXmlDocument condensed;
        if (!ParseRobotXml(condensed, utf8)) return false;
        const TiXmlElement* message = condensed.RootElement()->FirstChildElement("message");
        const char* words = message ? message->GetText() : nullptr;
        text = Cmm::UTF82W(Cmm::CStringT<char>(words ? words : ""));
        kind = 0;
        return true;
    }
    card = std::move(document);
    return true;
}

}  // namespace

bool IsXmlNestingWithin(const std::string& xml, int limit) {
    int depth = 0;
    size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos) {
        if (xml.compare(i, 4, "<!--") == 0) {
            i = SkipPast(xml, i + 4, "-->");
        } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
            i = SkipPast(xml, i + 9, "]]>");
        } else if (xml.compare(i, 2, "<?") == 0 || xml.compare(i, 2, "<!") == 0 || xml.compare(i, 2, "</") == 0) {
            // The parser ends these at their first ">", quoted or not: an
            // element hidden behind a later "?>" or a quote is still counted.
            if (xml[i + 1] == '/' && depth > 0) --depth;
            i = SkipPast(xml, i + 2, ">");
        } else {
            const size_t end = TagEnd(xml, i + 1);
            if (end >= xml.size() || xml[end - 1] != '/') {
                if (++depth > limit) return false;
            }
            i = end;
        }
    }
    return true;
}

bool ParseRobotXml(TiXmlDocument& doc, const std::string& xml) {
    // The payload's levels and the `robot` root around them.
    if (!IsXmlNestingWithin(xml, kRobotXmlMaxDepth + 1)) return false;
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error() && doc.RootElement() != nullptr;
}

KeepWhiteSpace::KeepWhiteSpace() : previous_(TiXmlBase::IsWhiteSpaceCondensed()) {
    TiXmlBase::SetCondenseWhiteSpace(false);
}

KeepWhiteSpace::~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(previous_); }

bool ExtractRobotMessageXml(const Text& body, Text& text, int& kind, std::unique_ptr<TiXmlDocument>& card) {
    kind = 11;
    text.Empty();
    card.reset();
    try {
        if (Unpack(body, text, kind, card)) return true;
    } catch (...) {
    }
    card.reset();
    return false;
}

bool ExtractRobotMessageXml(const Text& body, Text& text, int& kind) {
    std::unique_ptr<TiXmlDocument> card;
    return ExtractRobotMessageXml(body, text, kind, card);
}

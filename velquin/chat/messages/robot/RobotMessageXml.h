#pragma once

#include <memory>
#include <string>

#include "Cmm/CmmString.h"

class TiXmlDocument;

// The envelope of a robot message (a chat message of type 11): an XML body
// whose `robot` element carries the payload in the host's text encoding;
// the payload is the UTF-8 text of the robot document's children.

// Deepest element nesting a robot text may have: the parser and the rich
// text conversion recurse once per level, and the text comes from outside.
constexpr int kRobotXmlMaxDepth = 64;

// Unpacks `body`. Sets `kind` to 11 first. True with kind 11 and `text` the
// unpacked document ("<robot>" + payload + "</robot>"), or with kind 0 and
// `text` the text of the document's `message` element. False when the body
// is not an envelope, the host has no codec or cannot decode the payload
// (`text` empty), or the payload is not well-formed or nests deeper than
// kRobotXmlMaxDepth (`text` holds the unpacked document).
bool ExtractRobotMessageXml(const Cmm::CStringT<wchar_t>& body, Cmm::CStringT<wchar_t>& text, int& kind);
// The same; when it answers true with kind 11, `card` holds the unpacked
// document parsed as a card parses it (white space kept), so the row need
// not parse it again. Otherwise `card` is empty.
bool ExtractRobotMessageXml(const Cmm::CStringT<wchar_t>& body, Cmm::CStringT<wchar_t>& text, int& kind,
                            std::unique_ptr<TiXmlDocument>& card);

// Keeps the parser's global white-space switch off while it lives: card
// texts keep their blanks and line breaks.
class KeepWhiteSpace {
public:
    KeepWhiteSpace();
    ~KeepWhiteSpace();
    KeepWhiteSpace(const KeepWhiteSpace&) = delete;
    KeepWhiteSpace& operator=(const KeepWhiteSpace&) = delete;

private:
    bool previous_;
};

// Whether the elements of `xml` (UTF-8) nest at most `limit` deep; counted
// in one pass over the text, before any parser sees it.
bool IsXmlNestingWithin(const std::string& xml, int limit);

// Parses `xml` (UTF-8) into `doc` when it nests at most kRobotXmlMaxDepth
// levels below its root; false for a deeper text, a parse error or no root element.
bool ParseRobotXml(TiXmlDocument& doc, const std::string& xml);

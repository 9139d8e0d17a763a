#include <tinyxml.h>

#include <cstring>

#include "Cmm/CmmConvert.h"
#include "Cmm/HVMBMessages.h"

namespace {
const char kRoot[] = "HVMBMessage";
}

int CHVMBMessage::ParseMsg(const char* message) {
    if (!message || !*message) return 0;
    TiXmlDocument doc;
    doc.Parse(message, nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) return 0;
    const TiXmlElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Value(), kRoot) != 0) return 0;
    const char* name = root->Attribute("name");
    if (!name || std::strcmp(name, m_name) != 0) return 0;
    const char* client = root->Attribute("client");
    if (m_needsClient && (!client || !*client)) return 0;
    int reason = 0;
    const char* reasonText = root->Attribute("reason");
    if (reasonText && !Cmm::StringToInt(Cmm::CStringT<char>(reasonText), reason)) return 0;
    m_client = client;
    m_reason = reason;
    return 1;
}

Cmm::CStringT<char> CHVMBMessage::BuildMsg() const {
    TiXmlElement root(kRoot);
    root.SetAttribute("name", m_name);
    if (!m_client.IsEmpty()) root.SetAttribute("client", m_client.c_str());
    if (m_reason) root.SetAttribute("reason", m_reason);
    TIXML_STRING text;
    text << root;
    return Cmm::CStringT<char>(text.c_str());
}

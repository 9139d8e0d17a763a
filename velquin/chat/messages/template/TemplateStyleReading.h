#pragma once

#include "chat/messages/template/TemplateRichText.h"
#include "host/IMessageTemplate.h"

// The back end's style of a template text over `style`: bold and italic as
// answered, the colour only when it is one a template may carry (else the
// default stays). Nothing for a null style.
void ReadTemplateStyle(ns_qumo_messager::IMessageTemplateStyle* source, TemplateTextStyle& style);

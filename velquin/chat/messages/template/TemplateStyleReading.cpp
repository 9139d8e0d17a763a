#include "chat/messages/template/TemplateStyleReading.h"

void ReadTemplateStyle(ns_qumo_messager::IMessageTemplateStyle* source, TemplateTextStyle& style) {
    if (!source) return;
    ns_qumo_messager::TemplateText color;
    if (source->GetColor(color) && ParseTemplateColor(color, nullptr)) style.color = color;
    int flag = 0;
    if (source->GetBold(flag)) style.bold = flag;
    flag = 0;
    if (source->GetItalic(flag)) style.italic = flag;
}

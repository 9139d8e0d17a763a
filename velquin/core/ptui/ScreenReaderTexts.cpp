#include "ptui/ScreenReaderTexts.h"

#include "Ulvent.h"
#include "strings/ResourceStrings.h"

void SetScreenReaderTexts() {
    const int ids[2] = {61088, 61243};
    for (int index = 0; index < 2; ++index) {
        Cmm::CStringT<wchar_t> text = LoadResString(ids[index]);
        text += L", ";
        qAccSetCustomText(index, text.c_str());
    }
}

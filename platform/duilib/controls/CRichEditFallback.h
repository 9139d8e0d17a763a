#pragma once
// The one place where the rich edit copes with what the platform's text
// services lack. Everything the edit needs beyond plain messages goes
// through here, so a missing capability has one fall-back.
#include <windows.h>
#include <richole.h>
#include <richedit.h>
#include <textserv.h>

namespace DuiLib {

class CRichEditUI;

// Inserts `object` (an OLE object of pixel size `size`) at the selection
// with `id` as its REOBJECT.dwUser. A storage is made for it where the
// platform provides one; without it the object is inserted storage-less.
bool RichEditInsertObject(IRichEditOle* ole, IOleObject* object, SIZE size, DWORD id);

}  // namespace DuiLib

namespace DuiLib {

// Windowless text services that do not send EN_REQUESTRESIZE by themselves
// when the content grows or shrinks (Wine's, measured): after every change
// the edit makes, with ENM_REQUESTRESIZE in the mask, the request is made
// here when the content height differs from the one last reported. Where
// the services report on their own, the heights match and nothing is sent.
void RichEditFollowContentHeight(CRichEditUI& edit, LONG lastReportedHeight);

}  // namespace DuiLib

namespace DuiLib {

// Text services that do not read the host's default character format again
// when told it changed (Wine's, measured: face, size and colour stayed as
// at creation): the format is also set as the services' default, which
// restyles the text that uses it and leaves runs formatted on their own.
// The modified flag stays as it was.
void RichEditSetDefaultFormat(ITextServices* services, const CHARFORMAT2W& format);

}  // namespace DuiLib

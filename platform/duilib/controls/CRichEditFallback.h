#pragma once
// The one place where the rich edit copes with what the platform's text
// services lack. Everything the edit needs beyond plain messages goes
// through here, so a missing capability has one fall-back.
#include <windows.h>
#include <richole.h>

namespace DuiLib {

// Inserts `object` (an OLE object of pixel size `size`) at the selection
// with `id` as its REOBJECT.dwUser. A storage is made for it where the
// platform provides one; without it the object is inserted storage-less.
bool RichEditInsertObject(IRichEditOle* ole, IOleObject* object, SIZE size, DWORD id);

}  // namespace DuiLib

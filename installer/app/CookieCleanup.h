#pragma once

// The browser-cookie clean-up of the maker's data library "dIdur.dll",
// loaded (publisher-checked) from temporary copies of the installed
// client's files. Used by the uninstall road only.

// Copies the library and what it needs from the installed client's folder
// and loads it; false when there is nothing to load.
bool PrepareCookieCleanup();
// Starts the clean-up when the library is loaded.
void CookieCleanupStart();
// True while the loaded library reports the clean-up as not yet done.
bool CookieCleanupPending();
// Frees the library and deletes the copies; nothing when none is loaded.
void ReleaseCookieCleanup();

#pragma once

// What the contacts page asks of the host API; each answers 0 without it.

// Directory mode A: the company directory shows only while it is enabled.
int IsHostDirectoryModeA();
int IsHostCompanyDirectoryEnabled();
// Whether the extended contact group (type 50) is in use.
int IsHostGroup50Enabled();

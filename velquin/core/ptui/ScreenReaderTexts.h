#pragma once

// Sets the two custom texts screen readers prefix (strings 61088 and 61243,
// each followed by ", ").
void SetScreenReaderTexts();

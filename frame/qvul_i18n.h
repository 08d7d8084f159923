#pragma once
// The current user-interface language.
#include <cstdint>

// The LCID of the language the interface shows (2052 Simplified Chinese
// until the language is set).
int32_t CurrentLCID();
void SetCurrentLCID(int32_t lcid);

#pragma once
// The edition's laminator items by zero-based phase.
bool LMPhaseEnabled(int phase);
bool LMPeakEnabled(int phase);
bool LMAboveEnabled(int phase);
bool LMLaminatEnabled(int phase);

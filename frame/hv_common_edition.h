#pragma once
// Edition queries: which machine kinds, laminator phases and statistic items
// this build offers. They only read qv::Edition(). The reflow and wave item
// queries follow the edition's item flags (off in this edition whatever the
// kind mask holds); the laminator item queries follow the laminator kind.
#include <cstdint>

bool IsReflowEnabled();
bool IsWaveEnabled();
bool IsLaminatorEnabled();
// 0 reflow, 1 wave, 2 laminator; any other kind false.
bool IsMachineKindEnabled(int32_t kind);

bool IsROHeatingTimeEnabled();
bool IsROAboveTempEnabled();
bool IsROCoolingTimeEnabled();
bool IsROTopTempEnabled();
bool IsROHeatingSlopeEnabled();
bool IsROCoolingSlopeEnabled();
bool IsROCurveValidTimeEnabled();

bool IsWSHeatingEnabled();
bool IsWSBeforeSolderEnabled();
bool IsWSMainWaveEnabled();
bool IsWSSubWaveEnabled();
bool IsWSTotalSolderingTimeEnabled();
bool IsWSTopMaxTempEnabled();
bool IsWSCoolingEnabled();
bool IsWSOutTempEnabled();

bool IsLMPhase1Enabled();
bool IsLMPhase2Enabled();
bool IsLMPhase3Enabled();
bool IsLMP1PeakTempEnabled();
bool IsLMP1AboveTempEnabled();
bool IsLMP1LaminatTimeEnabled();
bool IsLMP2PeakTempEnabled();
bool IsLMP2AboveTempEnabled();
bool IsLMP2LaminatTimeEnabled();
bool IsLMP3PeakTempEnabled();
bool IsLMP3AboveTempEnabled();
bool IsLMP3LaminatTimeEnabled();

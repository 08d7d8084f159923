/*
 * Answers the edition queries by reading qv::Edition() afresh on every call, so nothing is cached
 * here. The three kind queries ask KindEnabled for one machine kind, and each statistic-item query
 * forwards to one of three sources: the reflow item flag, the wave item flag, or the laminator
 * kind itself.
 */
#include "frame/hv_common_edition.h"

#include "platform/qv_edition.h"

using qv::Edition;

bool IsReflowEnabled() { return Edition().KindEnabled(qv::mkReflowOven); }
bool IsWaveEnabled() { return Edition().KindEnabled(qv::mkWaveSolder); }
bool IsLaminatorEnabled() { return Edition().KindEnabled(qv::mkLaminator); }

// Maps a numeric kind to its query, so 0 gives the reflow answer and 5 or -1 gives false.
bool IsMachineKindEnabled(int32_t kind)
{
    switch (kind) {
    case 0: return IsReflowEnabled();
    case 1: return IsWaveEnabled();
    case 2: return IsLaminatorEnabled();
    default: return false;
    }
}

namespace {
// These read the edition's item flags and not the kind mask, so a kind can be enabled while its
// items stay off.
bool ReflowItem() { return Edition().reflowItems; }
bool WaveItem() { return Edition().waveItems; }
} // namespace

bool IsROHeatingTimeEnabled() { return ReflowItem(); }
bool IsROAboveTempEnabled() { return ReflowItem(); }
bool IsROCoolingTimeEnabled() { return ReflowItem(); }
bool IsROTopTempEnabled() { return ReflowItem(); }
bool IsROHeatingSlopeEnabled() { return ReflowItem(); }
bool IsROCoolingSlopeEnabled() { return ReflowItem(); }
bool IsROCurveValidTimeEnabled() { return ReflowItem(); }

bool IsWSHeatingEnabled() { return WaveItem(); }
bool IsWSBeforeSolderEnabled() { return WaveItem(); }
bool IsWSMainWaveEnabled() { return WaveItem(); }
bool IsWSSubWaveEnabled() { return WaveItem(); }
bool IsWSTotalSolderingTimeEnabled() { return WaveItem(); }
bool IsWSTopMaxTempEnabled() { return WaveItem(); }
bool IsWSCoolingEnabled() { return WaveItem(); }
bool IsWSOutTempEnabled() { return WaveItem(); }

// Every laminator phase and item follows the laminator kind, so they all switch on and off
// together.
bool IsLMPhase1Enabled() { return IsLaminatorEnabled(); }
bool IsLMPhase2Enabled() { return IsLaminatorEnabled(); }
bool IsLMPhase3Enabled() { return IsLaminatorEnabled(); }
bool IsLMP1PeakTempEnabled() { return IsLaminatorEnabled(); }
bool IsLMP1AboveTempEnabled() { return IsLaminatorEnabled(); }
bool IsLMP1LaminatTimeEnabled() { return IsLaminatorEnabled(); }
bool IsLMP2PeakTempEnabled() { return IsLaminatorEnabled(); }
bool IsLMP2AboveTempEnabled() { return IsLaminatorEnabled(); }
bool IsLMP2LaminatTimeEnabled() { return IsLaminatorEnabled(); }
bool IsLMP3PeakTempEnabled() { return IsLaminatorEnabled(); }
bool IsLMP3AboveTempEnabled() { return IsLaminatorEnabled(); }
bool IsLMP3LaminatTimeEnabled() { return IsLaminatorEnabled(); }

#pragma once
// The edition: which machine kinds and statistic items this build enables.
// The program fixes it to the laminator alone; tests may enable the reflow
// and wave kinds (and their items) to exercise that code.
#include <cstdint>

namespace qv {

enum TMachineKind : int32_t { mkReflowOven = 0, mkWaveSolder = 1, mkLaminator = 2 };

struct TEdition {
    uint32_t mask = 0;              // bit n set: machine kind n enabled
    bool reflowItems = false;       // the reflow-oven statistic items
    bool waveItems = false;         // the wave-soldering statistic items

    bool KindEnabled(int32_t kind) const
    {
        return kind >= 0 && kind <= 2 && (mask & (1u << kind)) != 0;
    }
    // This edition: the laminator alone; reflow and wave items off.
    void SetProduction()
    {
        mask = 1u << mkLaminator;
        reflowItems = false;
        waveItems = false;
    }
    // Every kind and item, for tests of the reflow and wave code.
    void EnableAll()
    {
        mask = 0x7;
        reflowItems = true;
        waveItems = true;
    }
};

TEdition &Edition();

} // namespace qv

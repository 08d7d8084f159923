/*
 * Holds the one edition, set to production on first use.
 */
#include "platform/qv_edition.h"

namespace qv {

TEdition &Edition()
{
    static TEdition edition = [] {
        TEdition e;
        e.SetProduction();
        return e;
    }();
    return edition;
}

} // namespace qv

#pragma once
// Pieces the string grid's units share.
#include "platform/ui/qv_stringgrid.h"

#include <QRect>

#include <utility>

namespace qv {

// One of the four areas the grid paints: the scrolled cells, the fixed rows
// above them, the fixed columns beside them and the fixed corner.
struct TQVStringGrid::TBand {
    QRect Area;
    int FirstCol = 0;
    int EndCol = 0;   // exclusive
    int FirstRow = 0;
    int EndRow = 0;
    bool Fixed = false;
};

namespace gridimpl {

// Calls a hook when one is set; an exception from it ends there.
template <class F, class... A>
void Fire(const F &hook, A &&...args) noexcept
{
    if (!hook)
        return;
    try {
        hook(std::forward<A>(args)...);
    } catch (...) {
    }
}

} // namespace gridimpl
} // namespace qv

/*
 * Keeps one size per entry along a grid axis, where -1 stands for the shared default, and derives
 * the running edge positions from those sizes only when they are asked for. Every mutator clears
 * FEdgesValid, so the next Edges() call rebuilds the list. ViewPos and Hit both read that list,
 * and Hit maps a viewport coordinate back to an entry by binary search over it.
 */
#include "platform/ui/qv_stringgrid_axis.h"

namespace qv {

void TQVGridAxis::SetDefault(int size)
{
    FDefault = std::max(size, 0);
    FEdgesValid = false;
}

int TQVGridAxis::Size(int i) const
{
    if (i < 0 || i >= static_cast<int>(FSizes.size()))
        return 0;
    return FSizes[i] < 0 ? FDefault : FSizes[i];
}

bool TQVGridAxis::SetSize(int i, int size)
{
    size = std::max(size, 0);
    if (i < 0 || i >= static_cast<int>(FSizes.size()) || FSizes[i] == size)
        return false;
    FSizes[i] = size;
    FEdgesValid = false;
    return true;
}

void TQVGridAxis::Resize(int n)
{
    FSizes.resize(n, -1);
    FEdgesValid = false;
}

void TQVGridAxis::Insert(int i)
{
    FSizes.insert(FSizes.begin() + i, -1);
    FEdgesValid = false;
}

void TQVGridAxis::Erase(int i)
{
    FSizes.erase(FSizes.begin() + i);
    FEdgesValid = false;
}

void TQVGridAxis::Move(int from, int to)
{
    const int size = FSizes[from];
    FSizes.erase(FSizes.begin() + from);
    FSizes.insert(FSizes.begin() + to, size);
    FEdgesValid = false;
}

const std::vector<int> &TQVGridAxis::Edges() const
{
    if (!FEdgesValid) {
        // The list starts at 0 and gets one running sum per entry. With sizes 20 and -1 and a
        // default of 30, it becomes 0, 20, 50.
        FEdges.assign(1, 0);
        for (int i = 0; i < static_cast<int>(FSizes.size()); ++i)
            FEdges.push_back(FEdges.back() + Size(i));
        FEdgesValid = true;
    }
    return FEdges;
}

int TQVGridAxis::Hit(int v, int fixed, int scroll) const
{
    const std::vector<int> &edges = Edges();
    if (v < 0)
        return -1;
    // Points before the end of the fixed part count as they stand; later points get the scroll
    // added. With edges 0, 20, 50, 80, fixed 1, scroll 30 and v 25, this gives 55, which hits
    // entry 2.
    const int content = v < edges[fixed] ? v : v + scroll;
    auto it = std::upper_bound(edges.begin(), edges.end(), content);
    // The begin case only arises for a negative coordinate; end means the coordinate is at or past
    // the total.
    if (it == edges.begin() || it == edges.end())
        return -1;
    return static_cast<int>(it - edges.begin()) - 1;
}

} // namespace qv

#pragma once
// Sizes along one direction of a string grid: every column's width or every
// row's height, with the edges they add up to.
#include <algorithm>
#include <vector>

namespace qv {

class TQVGridAxis {
public:
    explicit TQVGridAxis(int defaultSize) : FDefault(defaultSize) {}

    int Default() const { return FDefault; }
    void SetDefault(int size);
    // 0 outside the axis.
    int Size(int i) const;
    // False when i is outside or the size is unchanged.
    bool SetSize(int i, int size);
    // New entries follow the default.
    void Resize(int n);
    void Insert(int i);
    void Erase(int i);
    void Move(int from, int to);

    // The leading edge of every entry, then the total.
    const std::vector<int> &Edges() const;
    // An entry's leading edge in the viewport: the first `fixed` ones stay, the others scroll.
    int ViewPos(int i, int fixed, int scroll) const { return Edges()[i] - (i >= fixed ? scroll : 0); }
    // The entry under viewport coordinate v, or -1; scrolled entries that slid
    // under the fixed ones are not hit there.
    int Hit(int v, int fixed, int scroll) const;

private:
    std::vector<int> FSizes;   // -1: the default
    int FDefault;
    mutable std::vector<int> FEdges;
    mutable bool FEdgesValid = false;
};

} // namespace qv

/*
 * Implements the guide-line collection and the caption memo of the chart model. The collection
 * creates every line, holds it in a unique_ptr so its address stays fixed while the vector grows,
 * and gives it a hook. That hook forwards the line's own changes, and those of its line style, to
 * the collection's OnChange. Assign copies a whole collection or memo with the owner's hook set
 * aside, so the many internal setters stay silent and a single Changed follows at the end. Direct
 * writes to the public position fields (Value, PointIndex, StartIndex and the like) never notify
 * anyone.
 */
#include "controls/qv_compext_guides.h"

#include <utility>

namespace {
const TColor clNavy = RGBToColor(0, 0, 128);
} // namespace

TQVSCGuideLine::TQVSCGuideLine(int kind, TQVSCGuideLines *owner) : FKind(kind), FOwner(owner)
{
    // The style's changes reach this line's hook. The collection installs that hook later, so the
    // changes travel on to the collection.
    FLineStyle.OnChange = Forwarder();
}

TQVSCGuideLines::TQVSCGuideLines() = default;

TQVSCGuideLines::~TQVSCGuideLines()
{
    while (!FHor.empty())
        FHor.pop_back();
    while (!FVer.empty())
        FVer.pop_back();
}

void TQVSCGuideLines::Assign(const TQVSCGuideLines &src)
{
    if (&src == this)
        return;
    // Setting the hook aside silences Clear, the Add calls and every forwarded line change below.
    // It is restored just before the single Changed.
    TQVNotifyEvent hook = std::move(OnChange);
    Clear();
    ShowHorGuideLineMark = src.ShowHorGuideLineMark;
    ShowVerGuideLineMark = src.ShowVerGuideLineMark;
    FHorFont.Assign(src.FHorFont);
    FVerFont.Assign(src.FVerFont);
    auto copyBase = [](TQVSCGuideLine &d, const TQVSCGuideLine &s) {
        d.SetLocked(s.Locked());
        d.SetFullLength(s.FullLength());
        d.SetTag(s.Tag());
        d.LineStyle().Assign(s.LineStyle());
    };
    for (const auto &s : src.FHor) {
        // Added with 0 and then overwritten, because Add also sets a navy colour and full length,
        // which copyBase then replaces with the source's values.
        TQVSCHorGuideLine *d = AddHorGuideLine(0);
        copyBase(*d, *s);
        d->StartIndex = s->StartIndex;
        d->Value = s->Value;
        d->EndIndex = s->EndIndex;
    }
    for (const auto &s : src.FVer) {
        TQVSCVerGuideLine *d = AddVerGuideLine(0);
        copyBase(*d, *s);
        d->ValueFrom = s->ValueFrom;
        d->PointIndex = s->PointIndex;
        d->ValueTo = s->ValueTo;
    }
    OnChange = std::move(hook);
    Changed();
}

TQVSCHorGuideLine *TQVSCGuideLines::HorGuideLines(int i) const
{
    // Any index out of range, negative ones included, gives nullptr rather than failing.
    return i >= 0 && i < HorGuideLineCount() ? FHor[static_cast<size_t>(i)].get() : nullptr;
}

TQVSCVerGuideLine *TQVSCGuideLines::VerGuideLines(int i) const
{
    return i >= 0 && i < VerGuideLineCount() ? FVer[static_cast<size_t>(i)].get() : nullptr;
}

TQVSCHorGuideLine *TQVSCGuideLines::AddHorGuideLine(float value)
{
    auto line = std::make_unique<TQVSCHorGuideLine>(this);
    // Set before the owner's hook is installed, so these defaults notify nobody; only the Changed
    // below does.
    line->LineStyle().SetColor(clNavy);
    line->Value = value;
    line->SetFullLength(true);
    line->OnChange = Forwarder();
    FHor.push_back(std::move(line));
    Changed();
    return FHor.back().get();
}

TQVSCVerGuideLine *TQVSCGuideLines::AddVerGuideLine(int pointIndex)
{
    auto line = std::make_unique<TQVSCVerGuideLine>(this);
    line->LineStyle().SetColor(clNavy);
    line->PointIndex = pointIndex;
    line->SetFullLength(true);
    line->OnChange = Forwarder();
    FVer.push_back(std::move(line));
    Changed();
    return FVer.back().get();
}

void TQVSCGuideLines::DeleteHorGuideLine(int i)
{
    if (i < 0 || i >= HorGuideLineCount())
        return;
    FHor.erase(FHor.begin() + i);
    Changed();
}

void TQVSCGuideLines::DeleteVerGuideLine(int i)
{
    if (i < 0 || i >= VerGuideLineCount())
        return;
    FVer.erase(FVer.begin() + i);
    Changed();
}

void TQVSCGuideLines::Clear()
{
    // Deleting from the last index down keeps the lower indices valid. Each deletion notifies
    // once, so n lines give n notifications while a hook is set.
    for (int i = HorGuideLineCount() - 1; i >= 0; --i)
        DeleteHorGuideLine(i);
    for (int i = VerGuideLineCount() - 1; i >= 0; --i)
        DeleteVerGuideLine(i);
}

void TQVSCGuideLines::SortVerGuideLines()
{
    // Adjacent exchanges only: equal indices keep their order.
    size_t end = FVer.size();
    while (end > 1) {
        size_t last = 0;
        for (size_t i = 1; i < end; ++i)
            if (FVer[i - 1]->PointIndex > FVer[i]->PointIndex) {
                std::swap(FVer[i - 1], FVer[i]);
                last = i;
            }
        end = last;
    }
}

TQVStaticCurveMemo::TQVStaticCurveMemo()
{
    FFont.OnChange = Forwarder();
}

void TQVStaticCurveMemo::Assign(const TQVStaticCurveMemo &src)
{
    if (&src == this)
        return;
    // The FFont.Assign below forwards into Changed while the hook is away, so only the final
    // Changed reaches the owner.
    TQVNotifyEvent hook = std::move(OnChange);
    FBorderSpacing = src.FBorderSpacing;
    FFont.Assign(src.FFont);
    FHorAlignment = src.FHorAlignment;
    FLines = src.FLines;
    FRowSpacing = src.FRowSpacing;
    FVerAlignment = src.FVerAlignment;
    FVisible = src.FVisible;
    OnChange = std::move(hook);
    Changed();
}

void TQVStaticCurveMemo::SetLines(const QStringList &v)
{
    FLines = v;
    Changed();
}

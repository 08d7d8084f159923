/*
 * Implements the model's notification base and the style objects. Every setter funnels into
 * Changed, which calls OnChange and swallows whatever it throws. The composite styles install
 * Forwarder hooks on their sub-objects in their constructors, so any nested edit shows up as a
 * change of the owner. The Assign methods set the owner's hook aside while copying and notify once
 * at the end. The grid styles share their common part through AssignBase, which notifies nothing
 * by itself.
 */
#include "controls/qv_compext_styles.h"

namespace {
const TColor clSilver = RGBToColor(192, 192, 192);
const TColor clGray = RGBToColor(128, 128, 128);
const TColor clRed = RGBToColor(255, 0, 0);
const TColor clCream = RGBToColor(255, 251, 240);
} // namespace

void TQVPersistent::Changed()
{
    // The hook is empty while an Assign holds it aside, which keeps the copy steps silent.
    if (!OnChange)
        return;
    try {
        OnChange(this);
    } catch (...) {
        // A failing handler must not break the setter that notified.
    }
}

TQVFont::TQVFont(const QString &name, int size, unsigned style, TColor color)
    : FName(name), FSize(size), FStyle(style), FColor(color)
{
}

void TQVFont::Assign(const TQVFont &src)
{
    if (&src == this)
        return;
    FName = src.FName;
    FSize = src.FSize;
    FStyle = src.FStyle;
    FColor = src.FColor;
    // Notifies even when every copied field was already equal, unlike Update.
    Changed();
}

void TQVLineStyle::Assign(const TQVLineStyle &src)
{
    if (&src == this)
        return;
    FVisible = src.FVisible;
    FWidth = src.FWidth;
    FColor = src.FColor;
    FStyle = src.FStyle;
    Changed();
}

TQVSCGridStyle::TQVSCGridStyle()
{
    // Installed once here. Assign copies values only, never OnChange, so these hooks survive every
    // copy.
    FGridLineStyle.OnChange = Forwarder();
    FGridMarkFont.OnChange = Forwarder();
}

void TQVSCGridStyle::SetGridLineStyle(const TQVLineStyle &v)
{
    // Assign returns silently when v is this very sub-object, and the Changed below still notifies
    // in that case. Otherwise it follows the change the forwarder has already reported.
    FGridLineStyle.Assign(v);
    Changed();
}

void TQVSCGridStyle::SetGridMarkFont(const TQVFont &v)
{
    FGridMarkFont.Assign(v);
    Changed();
}

// Has no self-check and sends no Changed. The subclass Assign does both once its own field is
// copied too.
void TQVSCGridStyle::AssignBase(const TQVSCGridStyle &src)
{
    TQVNotifyEvent hook = std::move(OnChange);   // one notification for the whole copy
    FGridLineStyle.Assign(src.FGridLineStyle);
    FGridMarkFont.Assign(src.FGridMarkFont);
    FGridMarkSpace = src.FGridMarkSpace;
    FGridResMode = src.FGridResMode;
    FShowGridMark = src.FShowGridMark;
    OnChange = std::move(hook);
}

void TQVSCHorGridStyle::Assign(const TQVSCHorGridStyle &src)
{
    if (&src == this)
        return;
    AssignBase(src);
    FGridRes = src.FGridRes;
    Changed();
}

void TQVSCVerGridStyle::Assign(const TQVSCVerGridStyle &src)
{
    if (&src == this)
        return;
    AssignBase(src);
    FGridRes = src.FGridRes;
    Changed();
}

TQVSCCoordAxisStyle::TQVSCCoordAxisStyle()
{
    FAxisLineStyle.OnChange = Forwarder();
    FAxisMarkFont.OnChange = Forwarder();
}

void TQVSCCoordAxisStyle::Assign(const TQVSCCoordAxisStyle &src)
{
    if (&src == this)
        return;
    TQVNotifyEvent hook = std::move(OnChange);
    FShowAxisArrow = src.FShowAxisArrow;
    FShowAxisMark = src.FShowAxisMark;
    FAxisMarkStr = src.FAxisMarkStr;
    FAxisLineStyle.Assign(src.FAxisLineStyle);
    FAxisMarkFont.Assign(src.FAxisMarkFont);
    OnChange = std::move(hook);
    Changed();
}

void TQVSCCoordAxisStyle::SetAxisLineStyle(const TQVLineStyle &v)
{
    FAxisLineStyle.Assign(v);
    Changed();
}

void TQVSCCoordAxisStyle::SetAxisMarkFont(const TQVFont &v)
{
    FAxisMarkFont.Assign(v);
    Changed();
}

TQVSCCoordStyle::TQVSCCoordStyle() : FColor(clCream)
{
    // Defaults are set while this object has no hook and before the forwarders below exist, so
    // construction notifies nobody.
    for (TQVLineStyle *s : {&FHorGridStyle.GridLineStyle(), &FVerGridStyle.GridLineStyle()})
        s->SetColor(clSilver);
    for (TQVSCCoordAxisStyle *a : {&FXAxisStyle, &FYAxisStyle}) {
        a->AxisLineStyle().SetColor(clGray);
        a->AxisLineStyle().SetWidth(0.5f);
    }
    FZeroLineStyle.SetColor(clRed);
    FHorGridStyle.OnChange = Forwarder();
    FVerGridStyle.OnChange = Forwarder();
    FXAxisStyle.OnChange = Forwarder();
    FYAxisStyle.OnChange = Forwarder();
    FZeroLineStyle.OnChange = Forwarder();
}

void TQVSCCoordStyle::Assign(const TQVSCCoordStyle &src)
{
    if (&src == this)
        return;
    TQVNotifyEvent hook = std::move(OnChange);
    FCurveHighlightStyle = src.FCurveHighlightStyle;
    FHorGridStyle.Assign(src.FHorGridStyle);
    FVerGridStyle.Assign(src.FVerGridStyle);
    FXAxisStyle.Assign(src.FXAxisStyle);
    FYAxisStyle.Assign(src.FYAxisStyle);
    FColor = src.FColor;
    FZeroLineStyle.Assign(src.FZeroLineStyle);
    FSpaceLeft = src.FSpaceLeft;
    FSpaceTop = src.FSpaceTop;
    FSpaceBottom = src.FSpaceBottom;
    FSpaceRight = src.FSpaceRight;
    OnChange = std::move(hook);
    Changed();
}

void TQVSCCoordStyle::SetHorGridStyle(const TQVSCHorGridStyle &v)
{
    FHorGridStyle.Assign(v);
    Changed();
}

void TQVSCCoordStyle::SetVerGridStyle(const TQVSCVerGridStyle &v)
{
    FVerGridStyle.Assign(v);
    Changed();
}

void TQVSCCoordStyle::SetXAxisStyle(const TQVSCCoordAxisStyle &v)
{
    FXAxisStyle.Assign(v);
    Changed();
}

void TQVSCCoordStyle::SetYAxisStyle(const TQVSCCoordAxisStyle &v)
{
    FYAxisStyle.Assign(v);
    Changed();
}

void TQVSCCoordStyle::SetZeroLineStyle(const TQVLineStyle &v)
{
    FZeroLineStyle.Assign(v);
    Changed();
}

void TQVSCCoordStyle::SetSpace(float &field, float v)
{
    // A negative margin is dropped without notifying; zero is accepted.
    if (v < 0)
        return;
    Update(field, v);
}

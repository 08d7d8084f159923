/*
 * Declares the notification base shared by the chart model and the basic style objects built on
 * it. Subclasses change fields through Update, which compares first, and reach their owner through
 * Forwarder hooks placed on their sub-objects. Fonts and line styles are leaves. Grid and axis
 * styles embed one of each, and the coordinate style embeds two grids, two axes and the zero line,
 * so a change deep inside travels up one hook per level. Sub-objects are exposed by reference for
 * editing in place, or replaced through the Set methods, which copy values into the existing
 * object.
 */
#pragma once
// Chart model: the persistent base, fonts, line styles, grid, axis and
// coordinate styles. Setters notify their owner only on a real change.
#include "frame/qvu_common.h"

#include <QString>

#include <functional>

// 3-D frame colours of the desktop (button shadow and highlight).
inline constexpr TColor clBtnShadow = 0xA0A0A0;
inline constexpr TColor clBtnHighlight = 0xFFFFFF;

class TQVPersistent;
using TQVNotifyEvent = std::function<void(TQVPersistent *Sender)>;

// Base of every model object: one change hook, copying forbidden (owners
// install hooks that refer to their sub-objects by address).
class TQVPersistent {
public:
    TQVPersistent() = default;
    // Declaring the copy members also suppresses the implicit move ones, so model objects stay
    // where they were constructed.
    TQVPersistent(const TQVPersistent &) = delete;
    TQVPersistent &operator=(const TQVPersistent &) = delete;
    virtual ~TQVPersistent() = default;

    // A single hook: assigning it replaces any earlier handler. Owners set it on their
    // sub-objects, so outside code that overwrites a sub-object's hook cuts that sub-object off
    // from its owner.
    TQVNotifyEvent OnChange;

protected:
    // Calls the hook; whatever a handler throws stays here.
    void Changed();
    // Stores v and notifies when it differs from the stored value.
    template <class T> void Update(T &field, const T &v)
    {
        // Needs operator==. Floats compare exactly, and a NaN never equals itself, so setting NaN
        // stores it and notifies on every call.
        if (field == v)
            return;
        field = v;
        Changed();
    }
    // The hook that forwards a sub-object's change to this object.
    TQVNotifyEvent Forwarder()
    {
        // Captures this, so the hook must not outlive this object; this holds for member
        // sub-objects and owned lines.
        return [this](TQVPersistent *) { Changed(); };
    }
};

// Bit flags to be combined: fsBold | fsItalic gives 3.
enum TQVFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TQVFont : public TQVPersistent {
public:
    TQVFont(const QString &name = QStringLiteral("Arial"), int size = 9, unsigned style = 0,
            TColor color = 0);
    // Copies all four fields with one notification; the hook itself is not copied.
    void Assign(const TQVFont &src);

    const QString &Name() const { return FName; }
    void SetName(const QString &v) { Update(FName, v); }
    int Size() const { return FSize; }   // points
    void SetSize(int v) { Update(FSize, v); }
    // Holds an OR of TQVFontStyle flags.
    unsigned Style() const { return FStyle; }
    void SetStyle(unsigned v) { Update(FStyle, v); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { Update(FColor, v); }

private:
    QString FName;
    int FSize;
    unsigned FStyle;
    TColor FColor;
};

enum TQVPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame, psPattern, psClear };

class TQVLineStyle : public TQVPersistent {
public:
    void Assign(const TQVLineStyle &src);

    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { Update(FVisible, v); }
    float Width() const { return FWidth; }   // millimetres
    void SetWidth(float v) { Update(FWidth, v); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { Update(FColor, v); }
    TQVPenStyle Style() const { return FStyle; }
    void SetStyle(TQVPenStyle v) { Update(FStyle, v); }

private:
    bool FVisible = true;
    float FWidth = 0.3f;
    TColor FColor = 0;
    TQVPenStyle FStyle = psSolid;
};

enum TQVSCGridResMode { egrmFixedValue, egrmEquallyDivide };

class TQVSCGridStyle : public TQVPersistent {
public:
    TQVSCGridStyle();

    TQVLineStyle &GridLineStyle() { return FGridLineStyle; }
    const TQVLineStyle &GridLineStyle() const { return FGridLineStyle; }
    // Copies v into the owned line style, whose forwarder stays in place.
    void SetGridLineStyle(const TQVLineStyle &v);
    TQVFont &GridMarkFont() { return FGridMarkFont; }
    const TQVFont &GridMarkFont() const { return FGridMarkFont; }
    void SetGridMarkFont(const TQVFont &v);
    float GridMarkSpace() const { return FGridMarkSpace; }   // millimetres
    void SetGridMarkSpace(float v) { Update(FGridMarkSpace, v); }
    TQVSCGridResMode GridResMode() const { return FGridResMode; }
    void SetGridResMode(TQVSCGridResMode v) { Update(FGridResMode, v); }
    bool ShowGridMark() const { return FShowGridMark; }
    void SetShowGridMark(bool v) { Update(FShowGridMark, v); }

protected:
    // Used only by the subclasses' Assign to copy the shared fields.
    void AssignBase(const TQVSCGridStyle &src);

private:
    TQVLineStyle FGridLineStyle;
    TQVFont FGridMarkFont;
    float FGridMarkSpace = 2;
    TQVSCGridResMode FGridResMode = egrmFixedValue;
    bool FShowGridMark = true;
};

// Grid of the value axis.
class TQVSCHorGridStyle : public TQVSCGridStyle {
public:
    void Assign(const TQVSCHorGridStyle &src);
    float GridRes() const { return FGridRes; }
    void SetGridRes(float v) { Update(FGridRes, v); }

private:
    float FGridRes = 1.0f;
};

// Grid of the point-index axis.
class TQVSCVerGridStyle : public TQVSCGridStyle {
public:
    void Assign(const TQVSCVerGridStyle &src);
    int GridRes() const { return FGridRes; }
    void SetGridRes(int v) { Update(FGridRes, v); }

private:
    int FGridRes = 1;
};

class TQVSCCoordAxisStyle : public TQVPersistent {
public:
    TQVSCCoordAxisStyle();
    void Assign(const TQVSCCoordAxisStyle &src);

    bool ShowAxisArrow() const { return FShowAxisArrow; }
    void SetShowAxisArrow(bool v) { Update(FShowAxisArrow, v); }
    bool ShowAxisMark() const { return FShowAxisMark; }
    void SetShowAxisMark(bool v) { Update(FShowAxisMark, v); }
    const QString &AxisMarkStr() const { return FAxisMarkStr; }
    void SetAxisMarkStr(const QString &v) { Update(FAxisMarkStr, v); }
    TQVLineStyle &AxisLineStyle() { return FAxisLineStyle; }
    const TQVLineStyle &AxisLineStyle() const { return FAxisLineStyle; }
    void SetAxisLineStyle(const TQVLineStyle &v);
    TQVFont &AxisMarkFont() { return FAxisMarkFont; }
    const TQVFont &AxisMarkFont() const { return FAxisMarkFont; }
    void SetAxisMarkFont(const TQVFont &v);

private:
    bool FShowAxisArrow = true;
    bool FShowAxisMark = true;
    QString FAxisMarkStr;
    TQVLineStyle FAxisLineStyle;
    // Axis marks default to bold, unlike the plain default font.
    TQVFont FAxisMarkFont{QStringLiteral("Arial"), 9, fsBold, 0};
};

enum TQVSCCurveHighlightStyle { eqvchNone, eqvchBoldLine, eqvchBoldDot };

class TQVSCCoordStyle : public TQVPersistent {
public:
    TQVSCCoordStyle();
    void Assign(const TQVSCCoordStyle &src);

    TQVSCCurveHighlightStyle CurveHighlightStyle() const { return FCurveHighlightStyle; }
    void SetCurveHighlightStyle(TQVSCCurveHighlightStyle v) { Update(FCurveHighlightStyle, v); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { Update(FColor, v); }

    // Returned by reference for editing in place; the forwarders installed in the constructor
    // carry those edits to this object's hook.
    TQVSCHorGridStyle &HorGridStyle() { return FHorGridStyle; }
    const TQVSCHorGridStyle &HorGridStyle() const { return FHorGridStyle; }
    void SetHorGridStyle(const TQVSCHorGridStyle &v);
    TQVSCVerGridStyle &VerGridStyle() { return FVerGridStyle; }
    const TQVSCVerGridStyle &VerGridStyle() const { return FVerGridStyle; }
    void SetVerGridStyle(const TQVSCVerGridStyle &v);
    TQVSCCoordAxisStyle &XAxisStyle() { return FXAxisStyle; }
    const TQVSCCoordAxisStyle &XAxisStyle() const { return FXAxisStyle; }
    void SetXAxisStyle(const TQVSCCoordAxisStyle &v);
    TQVSCCoordAxisStyle &YAxisStyle() { return FYAxisStyle; }
    const TQVSCCoordAxisStyle &YAxisStyle() const { return FYAxisStyle; }
    void SetYAxisStyle(const TQVSCCoordAxisStyle &v);
    TQVLineStyle &ZeroLineStyle() { return FZeroLineStyle; }
    const TQVLineStyle &ZeroLineStyle() const { return FZeroLineStyle; }
    void SetZeroLineStyle(const TQVLineStyle &v);

    // Margins in millimetres; a negative value is ignored.
    float SpaceLeft() const { return FSpaceLeft; }
    void SetSpaceLeft(float v) { SetSpace(FSpaceLeft, v); }
    float SpaceRight() const { return FSpaceRight; }
    void SetSpaceRight(float v) { SetSpace(FSpaceRight, v); }
    float SpaceTop() const { return FSpaceTop; }
    void SetSpaceTop(float v) { SetSpace(FSpaceTop, v); }
    float SpaceBottom() const { return FSpaceBottom; }
    void SetSpaceBottom(float v) { SetSpace(FSpaceBottom, v); }

private:
    // Shared by the four margin setters: it rejects negatives, then defers to Update.
    void SetSpace(float &field, float v);

    // Members are constructed in this order, so the grid and axis styles already exist when the
    // constructor body recolours them.
    TQVSCCurveHighlightStyle FCurveHighlightStyle = eqvchBoldDot;
    TQVSCHorGridStyle FHorGridStyle;
    TQVSCVerGridStyle FVerGridStyle;
    TQVSCCoordAxisStyle FXAxisStyle;
    TQVSCCoordAxisStyle FYAxisStyle;
    // Has no initializer here; the constructor's initializer list gives it the cream colour.
    TColor FColor;
    TQVLineStyle FZeroLineStyle;
    float FSpaceLeft = 13.5f;
    float FSpaceTop = 12;
    float FSpaceBottom = 10;
    float FSpaceRight = 13.5f;
};

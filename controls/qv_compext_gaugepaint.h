#pragma once
// The column gauge's picture: geometry and painting without the widget, so
// that tests and any image or printer can use it.
#include "controls/qv_compext_styles.h"

#include <QFont>
#include <QRect>

#include <vector>

class QPainter;

enum TQVColumnGaugeOrientation { pbCGHorizontal, pbCGVertical };
enum TQVMarkValueLineStyle { mlsFlat, mlsBevelIn, mlsBevelOut };
enum TQVScaleMarkPosition { smLeftorTop, smRightorBottom, smTwoSide };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Everything the gauge shows; the widget keeps one and checks each value.
struct TQVColumnGaugeLook {
    TColor CellColor = 0xFFFFFF;
    TColor ColumnColor = 0x0000FF;   // red
    bool Gradient = false;
    TQVColumnGaugeOrientation Orientation = pbCGVertical;
    TBevelCut BevelInner = bvLowered;
    TBevelCut BevelOuter = bvRaised;
    int BevelWidth = 2;
    int MaxValue = 100;
    int MinValue = 0;
    int Value = 0;
    int MarkValue = 0;
    bool ShowMarkValueLine = false;
    TColor MarkValueLineColor = 0x000080;   // maroon
    TQVMarkValueLineStyle MarkValueLineStyle = mlsBevelIn;
    int ScaleResolution = 10;
    bool ShowScaleMark = true;
    bool ShowSubScaleMark = true;
    TQVScaleMarkPosition ScaleMarkStyle = smRightorBottom;
    bool TextMark = false;
    bool TextMarkBGTransparent = true;
};

// The colour with its brightness (the V of HSV) scaled, at most 255.
TColor ScaleBrightness(TColor c, double factor);

// Pixels of the column in a cell of the given length: trunc(length *
// (value - min) / (max - min)), kept within 0 .. length.
int GaugeColumnLength(int cellLength, long long value, long long minValue, long long maxValue);
// Positions of the main ticks (i * length / resolution, i = 1 .. resolution - 1)
// and of the sub ticks halfway between, counted from the cell's start.
std::vector<int> GaugeMainTicks(int cellLength, int resolution);
std::vector<int> GaugeSubTicks(int cellLength, int resolution);

// The cell inside the bevels of the client rectangle (exclusive right and bottom).
TRect GaugeCellRect(const TQVColumnGaugeLook &look, const TRect &client);

// The whole gauge into the client rectangle; background is the control's colour.
void PaintColumnGauge(QPainter &p, const TQVColumnGaugeLook &look, const QFont &textMarkFont,
                      TColor textMarkColor, const TRect &client, TColor background);

#pragma once
// Small stateless routines shared by every window and file routine: parsing
// with range checks, range tests, message boxes, strings and paths, file
// listing, numeric arrays, geometry and drawing, colours, the single-instance
// test and the °C/°F formulas. Grid and list sizing: platform/ui/qv_grid.h.
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <cstdint>

#include "platform/qv_resstr.h"

class QFontMetrics;
class QImage;
class QPainter;

namespace qvu_common_res {
inline constexpr qv::TResString unit_dgc{"qvu_common.unit_dgc", "°C"};
inline constexpr qv::TResString unit_dgf{"qvu_common.unit_dgf", "°F"};
} // namespace qvu_common_res

using TSingles = QVector<float>;
using TDoubles = QVector<double>;

// ---- parsing: never throws; the value is written even on false ----
// "." is the only decimal separator; no blanks, no hexadecimal.
bool ParseInt(QStringView text, int32_t &value);
// False also when minimum > maximum (the text is then not converted).
bool ParseIntInRange(QStringView text, int32_t &value, int32_t minimum, int32_t maximum, bool inclusive);
bool ParseSingle(QStringView text, float &value);
bool ParseDouble(QStringView text, double &value);
// maxLength 0: no limit. bound > 0: value <= bound; bound < 0: value >= bound.
bool ParseFloatChecked(QStringView text, float &value, uint16_t maxLength, float bound);

// ---- range tests and comparisons ----
bool IsIntInRange(int32_t v, int32_t minimum, int32_t maximum, bool inclusive);
bool IsFloatInRange(float v, float minimum, float maximum, bool inclusive);
inline bool IsIntLess(int32_t a, int32_t b, bool orEqual) { return orEqual ? a <= b : a < b; }
inline bool IsFloatLess(float a, float b, bool orEqual) { return orEqual ? a <= b : a < b; }
// The maximum test comes first: ClampInt(5, 10, 1) is 1.
inline int32_t ClampInt(int32_t v, int32_t minimum, int32_t maximum)
{
    return v > maximum ? maximum : (v < minimum ? minimum : v);
}
inline float ClampSingle(float v, float minimum, float maximum)
{
    return v > maximum ? maximum : (v < minimum ? minimum : v);
}
inline double MinDouble(double a, double b) { return a < b ? a : b; }
inline double MaxDouble(double a, double b) { return a > b ? a : b; }

// ---- message boxes (through the message sink) ----
void ShowInfoMsg(const QString &text);
void ShowErrorMsg(const QString &text);
void ShowInfoInt(int n);
// Before a save replaces files: one question naming those of `files` that
// exist; true when none does or the user answered "Yes".
bool ConfirmReplaceFiles(const QStringList &files);
// A save dialog opened in `folder`: the path chosen, or empty when the user
// cancelled or typed a name that is no valid file name (a double quote, a
// colon, ...), which the user is told: the program writes exactly the name
// typed, or nothing.
QString AskSaveFileName(const QString &title, const QString &folder, const QString &filter);
// Where a save dialog for one kind of file ("hvsd", "csv", "pdf", "png")
// opens: the folder the user last saved such a file to while the program
// runs, else the folder of `setFile` (the shown set's curve data file; none
// when it is empty).
QString SaveDialogFolder(const QString &kind, const QString &setFile);
// Called after a file of that kind was saved.
void RememberSaveFolder(const QString &kind, const QString &savedFile);

// ---- strings and paths ----
inline bool IsEmptyStr(const QString &s) { return s.isEmpty(); }
inline bool IsNotEmptyStr(const QString &s) { return !s.isEmpty(); }
// Sub (trimmed first when trimSub) occurs in text, ASCII case ignored;
// false when either is empty.
bool TextContains(const QString &text, const QString &sub, bool trimSub);
// Equal texts when A-Z and a-z fold; a non-ASCII look-alike ("ſ" for "s")
// is another text.
bool SameText(const QString &a, const QString &b);
// Splits at the one delimiter only (blanks do not split); a field that
// starts with a double quote runs to its closing quote, "" inside it being
// one quote. An empty text gives an empty list.
void SplitToList(QStringList &list, const QString &text, QChar delimiter);
// folder + "/" + the file-name part of fileName.
QString ChangeFileFolder(const QString &fileName, const QString &folder);
// Not empty, not "." or "..", no control characters and none of \ / : * ? " < > |.
bool IsValidFileName(const QString &s);

// The files of folder that match mask (letter case ignored), by name when
// sorted, else in the file system's order. Nothing is hidden here: a name
// starting with "." is a name the user gave (a process ".x" is saved as
// ".x.hvsp") and is listed like any other. Folders and special files
// (devices, pipes, sockets) never are. Every list of the program's files
// reads its folder through this.
QFileInfoList ListFolderFiles(const QString &folder, const QString &mask, bool sorted = true);
// Lists the files of folder that match mask ("*.*" means every file,
// letter case ignored), in the file system's order, as ListFolderFiles
// does. caseMode 0 as found, 1 lower, 2 upper (ASCII, the name part only:
// paths are never re-cased). This platform has no hidden or system
// attribute, so both flags change nothing. True when any was found.
bool FindFiles(const QString &folder, const QString &mask, QStringList &list, bool fullPath, int caseMode,
               bool includeHidden, bool includeSystem);

// Windows shell folder numbers this platform knows.
enum TCSIDL : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PROGRAMS = 0x0002,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_MYMUSIC = 0x000D,
    CSIDL_MYVIDEO = 0x000E,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_INTERNET_CACHE = 0x0020,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
};
// The folder through the platform's standard locations; false (path empty)
// when there is no such folder.
bool SpecialFolderPath(int csidl, QString &path);
// The path elided in the middle so that it fits width pixels in the font.
bool CompactPathToWidth(const QString &path, const QFontMetrics &metrics, int width, QString &result);

// ---- numeric arrays ----
float MeanOfSingles(TSingles a);     // running mean in single precision; 0 when empty
double MeanOfDoubles(TDoubles a);
// Empty arrays answer 0.
float MinOfSingles(TSingles a);
float MaxOfSingles(TSingles a);
double MinOfDoubles(TDoubles a);
double MaxOfDoubles(TDoubles a);
double RangeOfDoubles(TDoubles a);

// ---- geometry: Right and Bottom are exclusive (width = Right - Left) ----
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect &r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    bool operator==(const TRect &) const = default;
};

// max(minimum, nearest integer to pixelsPerInch * (millimetres / 25.4)).
int MMToPixels(int pixelsPerInch, int minimum, float millimetres);
bool IsRectNotEmpty(const TRect &r);
TRect NormalizeRect(const TRect &r);
bool IsPointInRect(QPoint p, const TRect &r, bool inclusive);
bool IsPointInOffsetRect(QPoint p, const TRect &r, int dx, int dy, bool inclusive);
// Overlap of at least 1 pixel in both axes with flag set, at least 2 without.
bool RectsOverlap(const TRect &r1, const TRect &r2, bool flag);

// ---- drawing with the painter's current pen, brush and font ----
void DrawLine(QPainter &canvas, int x1, int y1, int x2, int y2);
void DrawHorLine(QPainter &canvas, int x1, int x2, int y);
void DrawVerLine(QPainter &canvas, int x, int y1, int y2);
void DrawTextCentered(QPainter &canvas, const QString &text, const TRect &r);
// Copies srcRect of src into destRect less margin, aspect kept and centred
// (from the destination's origin); destRect becomes the fitted rectangle.
// Nothing is drawn and destRect stays when either size is below 1.
void DrawPictureFit(QPainter &dest, const QImage &src, const TRect &srcRect, int margin, TRect &destRect);
// The fitted rectangle alone; false when nothing would be drawn.
bool FitPictureRect(const TRect &srcRect, int margin, const TRect &destRect, TRect &fitted);

// ---- colours ----
using TColor = uint32_t;   // 0x00BBGGRR

inline int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
inline TColor RGBToColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// Grey of the colour's brightness (HSV value).
TColor ColorToGray(TColor c);

// ---- other ----
// True for the first process that asks with this name; the lock is held
// until the process ends (an exclusive flock in the user's runtime folder).
bool IsFirstInstance(const QString &name);
// The lock file IsFirstInstance uses for this name.
QString InstanceLockPath(const QString &name);

// x * 9 / 5 + 32 and back, in double precision.
inline double CelsiusToFahrenheit(double x) { return x * 9 / 5 + 32; }
inline double FahrenheitToCelsius(double x) { return (x - 32) * 5 / 9; }

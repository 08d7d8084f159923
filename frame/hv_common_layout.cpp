/*
 * Loads the home-page skin into the global HomePage: LoadHomePageLayout checks the folder and file
 * and opens the ini, then ReadSkin fills the page in a fixed order. The frame picture must load
 * before any button, because its size bounds where LoadButton may place each button. Any failed
 * step makes the whole load return false, though parts already read may stay in HomePage.
 */
#include "frame/hv_common_layout.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

#include "frame/hv_common_settings.h"
#include "platform/qv_codepage.h"
#include "platform/qv_inifile.h"
#include "platform/qv_readfile.h"

THomePage HomePage;
bool UseBuiltinHomePage = true;

namespace {

// The upper bound is tested first, so when max < min the result is max: a button 120 wide on a
// 100-wide frame gets max -20, and any left of 0 or more becomes -20.
int32_t Clamp(int32_t v, int32_t min, int32_t max)
{
    if (v > max)
        return max;   // the upper bound wins when the button is larger than the frame
    if (v < min)
        return min;
    return v;
}

// Chooses the decoder by file extension, case-insensitively; an empty result marks an unsupported
// picture so LoadPicture rejects it.
QByteArray FormatOf(const QString &fileName)
{
    QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("png"))
        return "png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "jpeg";
    if (ext == QLatin1String("bmp"))
        return "bmp";
    return {};
}

// Name from the skin, then the picture; counts only when at least 1 x 1 pixel.
bool LoadPicture(const qv::TIniFile &ini, const QString &section, const QString &key,
                 QString &fileName, QImage &image)
{
    fileName = qv::FromAnsi(ini.ReadBytes(section, key));
    // The image is cleared before any check, so a failure never leaves the previous picture in
    // place.
    image = QImage();
    QString path = ResPath + fileName;
    QByteArray format = FormatOf(fileName);
    if (fileName.isEmpty() || format.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return qv::ReadPictureFile(path, image, format);
}

bool LoadButton(const qv::TIniFile &ini, int index, THomePage &page)
{
    const QString s = QStringLiteral("BTN%1").arg(index);
    THomePageButton b;
    // A missing CMDCODE reads as -1 and a missing size as 0, so each fails the check below and
    // rejects the skin.
    b.CmdCode = ini.ReadInteger(s, QStringLiteral("CMDCODE"), -1);
    b.Width = ini.ReadInteger(s, QStringLiteral("WIDTH"), 0);
    b.Height = ini.ReadInteger(s, QStringLiteral("HEIGHT"), 0);
    if (b.CmdCode < 0 || b.CmdCode > 255 || b.Width <= 0 || b.Height <= 0)
        return false;
    int32_t left = Clamp(ini.ReadInteger(s, QStringLiteral("LEFT"), 0), 0, page.Frame.FrameWidth - b.Width);
    int32_t top = Clamp(ini.ReadInteger(s, QStringLiteral("TOP"), 0), 0, page.Frame.FrameHeight - b.Height);
    b.Bounds = QRect(left, top, b.Width, b.Height);
    b.Rect = b.Bounds;
    b.State = 0;
    page.Buttons.append(b);
    return true;
}

bool ReadSkin(const qv::TIniFile &ini, THomePage &page)
{
    const QString frame = QStringLiteral("FRAME");
    const QString buttons = QStringLiteral("BUTTONS");
    THomePageFrame &f = page.Frame;
    if (!LoadPicture(ini, frame, QStringLiteral("BG"), f.BackgroundFileName, f.Background)
        || !LoadPicture(ini, frame, QStringLiteral("FRAME"), f.FrameFileName, f.Frame))
        return false;
    f.FrameWidth = f.Frame.width();
    f.FrameHeight = f.Frame.height();
    if (!LoadPicture(ini, buttons, QStringLiteral("IMGNORMAL"), page.NormalFileName, page.Normal)
        || !LoadPicture(ini, buttons, QStringLiteral("IMGHOT"), page.HotFileName, page.Hot)
        || !LoadPicture(ini, buttons, QStringLiteral("IMGDOWN"), page.DownFileName, page.Down))
        return false;
    // A count of 0 is valid and gives a page with no buttons; sections are read as BTN1 to
    // BTNcount.
    int32_t count = ini.ReadInteger(buttons, QStringLiteral("COUNT"), 0);
    if (count < 0)
        return false;
    for (int32_t i = 1; i <= count; ++i)
        if (!LoadButton(ini, i, page))
            return false;
    return true;
}

} // namespace

bool LoadHomePageLayout()
{
    // Reset first, so a missing or invalid skin leaves an empty page rather than the previous one.
    HomePage = THomePage();
    QString fileName = ResPath + QStringLiteral("layout.ini");
    if (ResPath.isEmpty() || !QFileInfo(ResPath).isDir() || !QFileInfo(fileName).isFile())
        return false;
    try {
        qv::TIniFile ini(fileName);
        return ini.Loaded() && ReadSkin(ini, HomePage);
    } catch (const std::exception &) {
        return false;
    }
}

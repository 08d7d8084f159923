// The home-page skin "layout.ini": any bytes, beside a few small pictures.
#include <QImage>

#include "frame/hv_common_layout.h"
#include "frame/hv_common_settings.h"
#include "fuzz_common.h"

namespace {

// Runs once per process. It writes a 40 by 30 picture under each of five names into ResPath, so
// the picture names a layout gives can find files.
void MakePictures()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    ResPath = fuzz::ScratchPath(QStringLiteral("res/"));
    QDir().mkpath(ResPath);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (const char *name : {"bg.png", "frame.png", "n.png", "h.bmp", "d.jpg"})
        image.save(ResPath + QLatin1String(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MakePictures();
    fuzz::WriteInput(QStringLiteral("res/layout.ini"), data, size);   // ResPath's layout.ini
    // A layout that loads must take its frame width, 40, from a picture written above.
    if (LoadHomePageLayout() && HomePage.Frame.FrameWidth != 40)
        fuzz::Fail("a loaded skin lost its frame picture");
    return 0;
}

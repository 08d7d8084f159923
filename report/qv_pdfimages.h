#pragma once
// Bitmap images as image external objects: RGB samples with a soft mask for
// transparent pixels, or palette indices with an indexed colour space.
#include "report/qv_pdftypes.h"

#include <QImage>

namespace qv {

class TPdfImageCreator {
public:
    virtual ~TPdfImageCreator() = default;
    // None in the base.
    virtual std::unique_ptr<TPdfImage> CreateImage(const QImage &image, TPdfObjectMgr *xref);
};

// Registered as "Pdf-Bitmap". An image without pixels (zero width or height)
// gives no image at all: callers then neither embed nor draw it.
class TPdfBitmapImage : public TPdfImageCreator {
public:
    std::unique_ptr<TPdfImage> CreateImage(const QImage &image, TPdfObjectMgr *xref) override;
};

// The soft mask, when one is made, is added to xref so that "SMask" is a reference.
std::unique_ptr<TPdfImage> CreatePdfImage(const QImage &image, const QString &className,
                                          TPdfObjectMgr *xref);

} // namespace qv

// File-dialog filters in the "description|mask" form become the platform's.
#include "platform/ui/qv_msgbox.h"

#include <gtest/gtest.h>

TEST(DialogFilter, PairsBecomeDescriptionsWithTheirMasks)
{
    // Each description|mask pair becomes the description with its own bracketed list replaced by
    // the mask part, semicolons turned to spaces and pairs joined by ";;"; text without a bar is
    // kept, and empty stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"PDF文件(*.PDF)|*.pdf", "PDF文件 (*.pdf)"},
        {"CSV文件(*.CSV)|*.csv", "CSV文件 (*.csv)"},
        {"图片文件 (*.JPG;*.PNG)|*.JPG;*.PNG|PNG文件 (*.PNG)|*.PNG", "图片文件 (*.JPG *.PNG);;PNG文件 (*.PNG)"},
        {"Pictures (*.png *.jpg)", "Pictures (*.png *.jpg)"},
        {"", ""},
    };
    for (const auto &[lcl, qt] : cases)
        EXPECT_EQ(qv::DialogFilter(QString::fromUtf8(lcl)), QString::fromUtf8(qt)) << lcl;
}

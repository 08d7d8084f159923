// Pictures read on demand or ahead of need on background threads.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <thread>
#include <vector>

#include "frame/hv_main_pictures.h"

namespace {

class LazyPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage translucent(300, 200, QImage::Format_ARGB32);
        for (int y = 0; y < translucent.height(); ++y)
            for (int x = 0; x < translucent.width(); ++x)
                translucent.setPixel(x, y, qRgba(x % 256, y, 200, (x * y) % 256));
        QImage opaque(120, 80, QImage::Format_RGB32);
        opaque.fill(qRgb(10, 120, 230));
        ASSERT_TRUE(translucent.save(Path("translucent.png")));
        ASSERT_TRUE(opaque.save(Path("opaque.png")));
    }
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(LazyPicturesTest, ReadsOnDemandAsPaintingWantsThem)
{
    TLazyPictures pictures({Path("translucent.png"), Path("opaque.png"), Path("missing.png")});
    // The header alone gives the size; nothing is decoded for it.
    EXPECT_EQ(pictures.HeaderSize(0), QSize(300, 200));
    EXPECT_FALSE(pictures.IsDecoded(0));
    EXPECT_FALSE(pictures.HeaderSize(2).isValid());

    const QImage translucent = pictures.Picture(0);
    EXPECT_TRUE(pictures.IsDecoded(0));
    EXPECT_FALSE(pictures.IsDecoded(1));
    EXPECT_EQ(translucent.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(translucent, QImage(Path("translucent.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(pictures.Picture(1), QImage(Path("opaque.png")));
    EXPECT_TRUE(pictures.Picture(2).isNull());
    EXPECT_FALSE(pictures.HeaderSize(2).isValid());
    EXPECT_TRUE(pictures.Picture(7).isNull());
}

TEST_F(LazyPicturesTest, ThreadsAheadAndCallersAgreeAndAnEarlyEndWaitsForNothingLeft)
{
    QStringList files;
    for (int i = 0; i < 24; ++i)
        files << Path(i % 2 ? "opaque.png" : "translucent.png");
    const QImage expected = QImage(Path("translucent.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        TLazyPictures pictures(files);
        pictures.DecodeAhead({0, 2, 4, 6, 8, 10});
        pictures.DecodeAhead({10, 8, 6, 4, 2, 0});
        std::vector<std::thread> callers;
        std::vector<QImage> seen(6);
        for (int k = 0; k < 6; ++k)
            callers.emplace_back([&, k] { seen[size_t(k)] = pictures.Picture(2 * k); });
        for (std::thread &t : callers)
            t.join();
        for (const QImage &image : seen)
            EXPECT_EQ(image, expected);
    }
    // Ended while threads still have pictures ahead of them: the waiting ones are dropped.
    TLazyPictures early(files);
    std::vector<int> all;
    for (int i = 0; i < int(files.size()); ++i)
        all.push_back(i);
    early.DecodeAhead(all);
}

} // namespace

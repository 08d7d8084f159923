// The sink's colour chooser and the file-dialog filter form.
#include <gtest/gtest.h>

#include "platform/qv_msgsink.h"

TEST(MessageSink, ColourChooserAnswersFromItsQueue)
{
    qv::TRecordingSink sink;
    sink.colorAnswers = {0x123456u, std::nullopt, 0xFF00FF00u};
    uint32_t c = 0x0000FF;
    EXPECT_TRUE(sink.ChooseColor(c, {}));
    EXPECT_EQ(c, 0x123456u);
    EXPECT_FALSE(sink.ChooseColor(c, {}));
    EXPECT_EQ(c, 0x123456u);
    EXPECT_TRUE(sink.ChooseColor(c, {}));
    EXPECT_EQ(c, 0x00FF00u);   // only 0x00BBGGRR
    EXPECT_FALSE(sink.ChooseColor(c, {}));   // empty queue: cancelled
    ASSERT_EQ(sink.entries.size(), 4);
    EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kColor);
    EXPECT_EQ(sink.entries[0].text, QStringLiteral("255"));
}

TEST(MessageSink, QtFileFilter)
{
    EXPECT_EQ(qv::QtFileFilter(QStringLiteral("图片文件 (*.JPG;*.PNG)|*.JPG;*.PNG|PNG文件 (*.PNG)|*.PNG")),
              QString::fromUtf8("图片文件 (*.JPG;*.PNG) (*.JPG *.PNG);;PNG文件 (*.PNG) (*.PNG)"));
    EXPECT_EQ(qv::QtFileFilter(QStringLiteral("Images (*.png)")), QStringLiteral("Images (*.png)"));
}

// The sink's colour chooser, the file-dialog filter form and the save chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/qv_msgsink.h"
#include "platform/ui/qv_msgbox.h"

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

// The window sink's save chooser confirms no replacement: the program asks
// itself, on the name it will write.
TEST(MessageSink, SaveChooserAsksNothingItself)
{
    qv::TWidgetMessageSink sink;
    bool asked = true, seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        asked = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
    EXPECT_TRUE(sink.SaveFileName(QStringLiteral("t"), QString(), QStringLiteral("CSV (*.csv)|*.csv")).isEmpty());
    ASSERT_TRUE(seen);
    EXPECT_FALSE(asked);
}

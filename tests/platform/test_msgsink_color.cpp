// The sink's colour chooser, the file-dialog filter form and the save chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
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

// The window sink's save chooser hands back the name as typed, in the folder
// it was opened in: Qt's dialog alone reads `72" glass` as a list of quoted
// names and answers ` glass`.
TEST(MessageSink, SaveChooserHandsBackTheNameAsTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qv::TWidgetMessageSink sink;
    for (const QString &typed : {QStringLiteral("72\" glass"), QStringLiteral("plain name"),
                                 QStringLiteral("\"a\" \"b\"")}) {
        QString openedIn;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!edit) {
                if (dialog)
                    dialog->reject();
                return;
            }
            openedIn = dialog->directory().absolutePath();
            edit->setText(typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const QString chosen = sink.SaveFileName(QStringLiteral("t"), dir.path(), QStringLiteral("Sets|*.hvsd"));
        EXPECT_EQ(openedIn, dir.path());
        EXPECT_EQ(chosen, dir.filePath(typed)) << typed.toStdString();
    }
}

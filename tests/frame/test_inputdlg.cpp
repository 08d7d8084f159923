/*
 * Tests the input dialog: how each entry mode checks the typed text, how Setup lays out and limits
 * the dialog, what happens when Cancel is not offered, and the modal InputDialog wrapper. Messages
 * the dialog raises go to a recording sink that is installed for each test and removed in
 * TearDown, so a refused entry shows up as one recorded entry instead of a message box. Keystrokes
 * and clicks are driven through QTest on a dialog that is shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "english_texts.h"
#include "frame/ui/qvf_inputdlg.h"
#include "platform/qv_msgsink.h"

namespace {

class InputDlgTest : public ::testing::Test {
protected:
    void SetUp() override { qv::SetMessageSink(&sink); }
    void TearDown() override { qv::SetMessageSink(nullptr); }
    qv::TRecordingSink sink;
};

} // namespace

TEST_F(InputDlgTest, EntriesAreCheckedByMode)
{
    const QString needStr = QString::fromUtf8("必须输入内容。");
    const QString invalid = QString::fromUtf8("包含非法字符。");
    // message is the one info text expected for the entry; an empty message means the entry must
    // be accepted.
    struct Case { int mode; bool allowEmpty; const char *typed; QString message; };
    const Case cases[] = {
        {imFileName, true, "", needStr},
        {imFileName, true, "a/b", invalid},
        {imFileName, true, "a:b", invalid},
        {imFileName, true, "a|b", invalid},
        {imFileName, true, "..", invalid},
        {imFileName, true, "  ", {}},            // blanks are not empty
        {imFileName, true, "proc A-1", {}},
        {imPassword, true, "", needStr},         // a password is never empty
        {imPassword, true, "x", {}},
        {imText, true, "", {}},
        {imText, false, "", needStr},
        {imText, false, "a/b", {}},
    };
    for (const Case &c : cases) {
        // Cleared for each case so that the size check sees only this case's message.
        sink.Clear();
        TfQVFInputDlg dlg;
        // The arguments are caption, prompt, mode, default text, whether empty is allowed, whether
        // Cancel is offered, and a length limit; the 0 here still accepts every entry in the
        // table.
        dlg.Setup("caption", "prompt", c.mode, QString(), c.allowEmpty, true, 0);
        dlg.show();
        QTest::keyClicks(dlg.leInput, QString::fromUtf8(c.typed));
        QTest::mouseClick(dlg.bOk, Qt::LeftButton);
        const QString typed = QString::fromUtf8(c.typed);
        // Accepted entries close the dialog with no message and hand back the text exactly as
        // typed.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(sink.entries.isEmpty()) << c.typed;
            EXPECT_TRUE(dlg.Accepted()) << c.typed;
            EXPECT_FALSE(dlg.isVisible()) << c.typed;
            EXPECT_EQ(dlg.Value(), typed);
        } else {
            ASSERT_EQ(sink.entries.size(), 1) << c.typed;
            EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kInfo);
            EXPECT_EQ(sink.entries[0].text, c.message) << c.typed;
            EXPECT_TRUE(dlg.isVisible()) << c.typed;   // stays open for a correction
            EXPECT_FALSE(dlg.Accepted());
        }
    }
}

TEST_F(InputDlgTest, WithoutCancelOnlyAnAcceptedValueCloses)
{
    TfQVFInputDlg dlg;
    dlg.Setup("caption", "prompt", imFileName, QString(), false, false, 0);
    dlg.show();
    // With Cancel not offered the button is disabled, and Escape, close() and reject() all leave
    // the dialog open.
    EXPECT_FALSE(dlg.bCancel->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    dlg.reject();
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(dlg.leInput, Qt::Key_Return);   // the default button: empty is refused
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("必须输入内容。"));
    // The dialog is still open after the refusal, so typing goes on in the same field.
    QTest::keyClicks(dlg.leInput, "line 1");
    QTest::keyClick(dlg.leInput, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Value(), "line 1");
}

TEST_F(InputDlgTest, SetupShowsCaptionPromptDefaultAndLimit)
{
    TfQVFInputDlg dlg;
    // The default text abc and a limit of 4 leave room for only one more character, so typing defg
    // adds just d.
    dlg.Setup("新建工艺", "工艺名称", imPassword, "abc", true, true, 4);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("新建工艺"));
    EXPECT_EQ(dlg.lbInput->text(), QString::fromUtf8("工艺名称"));
    EXPECT_EQ(dlg.leInput->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.leInput->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dlg.leInput), '*');
    EXPECT_EQ(dlg.bOk->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(dlg.bCancel->text(), QString::fromUtf8("取消"));
    // The fixed size that the layout is expected to keep.
    EXPECT_EQ(dlg.size(), QSize(287, 109));
    dlg.show();
    QTest::keyClicks(dlg.leInput, "defg");
    EXPECT_EQ(dlg.leInput->text(), "abcd");
    // The screenshot goes to an artifacts folder next to the directory named by HV_BIN_DIR.
    const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
    QDir().mkpath(artifacts);
    EXPECT_TRUE(dlg.grab().save(artifacts + "/inputdlg.png"));
}

TEST_F(InputDlgTest, InputDialogRunsModallyAndHandsBackTheText)
{
    // Queues the typing on the event loop so that it runs after InputDialog has opened its modal
    // dialog and blocked; the dialog is then found as the active modal widget.
    auto type = [](const char *text, bool cancel) {
        QTimer::singleShot(0, [=] {
            auto *dlg = qobject_cast<TfQVFInputDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QTest::keyClicks(dlg->leInput, text);
            QTest::mouseClick(cancel ? dlg->bCancel : dlg->bOk, Qt::LeftButton);
        });
    };
    QString value = "old";
    type(" x ", false);
    EXPECT_TRUE(InputDialog("c", "p", value, imFileName, "a", false, true, 0));
    EXPECT_EQ(value, "a x ");   // untrimmed, after the default text
    type("y", true);
    // Cancelling returns false and empties the value even though it held text before.
    EXPECT_FALSE(InputDialog("c", "p", value, imText));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(InputDlgTest, EnglishTextsFit)
{
    // Makes the dialog built below use its English texts, as the OK check confirms.
    testutil::TEnglishTexts english;
    TfQVFInputDlg dlg;
    dlg.Setup("New Process", "Process name", imText, "", true, true, 64);
    dlg.show();
    EXPECT_EQ(dlg.bOk->text(), "OK");
    testutil::ExpectTextsFit(dlg);
    const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
    QDir().mkpath(artifacts);
    EXPECT_TRUE(dlg.grab().save(artifacts + "/inputdlg_en.png"));
}

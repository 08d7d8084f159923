#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/qv_inifile.h"

namespace {

QString Make(const QTemporaryDir &dir, const QByteArray &bytes)
{
    QString path = dir.filePath("t.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(IniFile, ReadsWithoutLetterCase)
{
    QTemporaryDir dir;
    qv::TIniFile ini(Make(dir, "\xEF\xBB\xBF[Sec]\n Key = v=1 \n;x=2\n[sec]\nOther=3\n"));
    EXPECT_EQ(ini.ReadBytes("SEC", "key"), "v=1");
    EXPECT_EQ(ini.ReadInteger("sec", "other", 9), 3);
    EXPECT_EQ(ini.ReadInteger("sec", "x", 9), 9);   // a comment is no key
    EXPECT_EQ(ini.ReadSection("Sec"), QStringList({"Key", "Other"}));
    EXPECT_TRUE(ini.ReadBool("sec", "missing", true));
}

TEST(IniFile, WritesInPlaceAndKeepsTheRest)
{
    QTemporaryDir dir;
    QString path = Make(dir, "; top\r\n[A]\r\nk=1\r\n; note\r\n\r\n[B]\r\nz=9");
    qv::TIniFile ini(path);
    ini.WriteInteger("a", "K", 2);
    ini.WriteString("A", "new", "x");
    ini.WriteBool("B", "flag", true);
    ini.WriteString("C", "c", "y\r\nz=1");
    ASSERT_TRUE(ini.UpdateFile());
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "; top\r\n[A]\r\nk=2\r\n; note\r\nnew=x\r\n\r\n[B]\r\nz=9\r\nflag=1\r\n"
                           "\r\n[C]\r\nc=y  z=1\r\n");
}

TEST(IniFile, EraseSectionKeepsHeaderAndComments)
{
    QTemporaryDir dir;
    qv::TIniFile ini(Make(dir, "[L]\n; names\n0=a\n1=b\n[M]\nx=1\n"));
    ini.EraseSection("l");
    EXPECT_TRUE(ini.ReadSection("L").isEmpty());
    ini.WriteString("L", "0", "c");
    EXPECT_EQ(ini.ToBytes(), "[L]\n; names\n0=c\n[M]\nx=1\n");
}

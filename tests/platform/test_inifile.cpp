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

// A section that appears twice: reads find a key's first line in either
// block, new keys go to the end of the first block (before its blank
// lines), and erasing reaches both blocks; the index follows every change.
TEST(IniFile, RepeatedSectionsThroughWritesAndErasure)
{
    qv::TIniFile ini(QString(), "[L]\n0=a\n; kept\n\n[M]\nx=1\n[l]\n0=shadowed\n5=e\n");
    EXPECT_EQ(ini.ReadBytes("L", "0"), "a");
    EXPECT_EQ(ini.ReadBytes("L", "5"), "e");
    EXPECT_EQ(ini.ReadSection("L"), QStringList({"0", "0", "5"}));
    ini.WriteBytes("L", "5", "f");
    ini.WriteBytes("L", "7", "g");
    ini.WriteBytes("M", "y", "2");
    EXPECT_EQ(ini.ToBytes(), "[L]\n0=a\n; kept\n7=g\n\n[M]\nx=1\ny=2\n[l]\n0=shadowed\n5=f\n");
    ini.EraseSection("l");
    EXPECT_FALSE(ini.ValueExists("L", "7"));
    EXPECT_TRUE(ini.SectionExists("L"));
    ini.WriteBytes("L", "1", "h");
    ini.WriteBytes("L", "2", "i");
    ini.WriteBytes("N", "z", "3");
    EXPECT_EQ(ini.ReadBytes("L", "2"), "i");
    EXPECT_EQ(ini.ReadBytes("n", "Z"), "3");
    EXPECT_EQ(ini.ToBytes(), "[L]\n; kept\n1=h\n2=i\n\n[M]\nx=1\ny=2\n[l]\n\n[N]\nz=3\n");
}

// Keys before the first header belong to no section; a file of many
// sections reads every key (the index is built once).
TEST(IniFile, ManyKeysAllFound)
{
    QByteArray text = "stray=1\n";
    for (int s = 0; s < 200; ++s) {
        text += "[S" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 50; ++k)
            text += "K" + QByteArray::number(k) + "=" + QByteArray::number(s * 1000 + k) + "\n";
    }
    qv::TIniFile ini(QString(), text);
    EXPECT_FALSE(ini.ValueExists(QString(), "stray"));
    for (int s = 0; s < 200; s += 7)
        for (int k = 0; k < 50; k += 3)
            ASSERT_EQ(ini.ReadInteger("s" + QString::number(s), "k" + QString::number(k), -1), s * 1000 + k);
    EXPECT_EQ(ini.ReadSection("S199").size(), 50);
}

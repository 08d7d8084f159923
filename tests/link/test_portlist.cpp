/*
 * Checks how serial ports are listed. qv::SystemSerialPorts keeps entries of a class folder that
 * have a device subfolder and no type of 0, and sorts them with NaturalLess, which compares runs
 * of digits as numbers. EnumSerialPorts takes its list from HV_SERIAL_PORTS when that variable is
 * set.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "link/qv_comm.h"
#include "platform/qv_portlist.h"

namespace {

// Builds one entry under root. ASSERT_TRUE can only return from a void function, so a failed open
// ends the entry without its type file.
void MakeEntry(const QString &root, const QString &name, bool device, const char *type = nullptr)
{
    QDir(root).mkpath(name);
    if (device)
        QDir(root + u'/' + name).mkpath(QStringLiteral("device"));
    if (type) {
        QFile f(root + u'/' + name + QStringLiteral("/type"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(type);
    }
}

} // namespace

TEST(PortList, DevicesOnlyNoPhantomUartsNaturalOrder)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    MakeEntry(root, QStringLiteral("ttyS10"), true, "4\n");
    MakeEntry(root, QStringLiteral("ttyS2"), true, "4\n");
    MakeEntry(root, QStringLiteral("ttyS3"), true, "0\n");     // no chip behind the slot
    MakeEntry(root, QStringLiteral("ttyUSB0"), true);
    MakeEntry(root, QStringLiteral("ttyACM1"), true);
    MakeEntry(root, QStringLiteral("tty5"), false);           // virtual console
    MakeEntry(root, QStringLiteral("ptmx"), false);
    // The second argument is the folder put before each kept name.
    QStringList ports = qv::SystemSerialPorts(root, QStringLiteral("/dev"));
    // ttyS2 before ttyS10 is numeric order; ACM before S before USB is letter order at the first
    // differing character.
    EXPECT_EQ(ports, (QStringList{"/dev/ttyACM1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
    EXPECT_TRUE(qv::SystemSerialPorts(root + QStringLiteral("/missing"), "/dev").isEmpty());
}

TEST(PortList, NaturalLess)
{
    EXPECT_TRUE(qv::NaturalLess("ttyS2", "ttyS10"));
    EXPECT_FALSE(qv::NaturalLess("ttyS10", "ttyS2"));
    // 02 against 3 compares as 2 against 3, so the leading zero changes nothing.
    EXPECT_TRUE(qv::NaturalLess("ttyS02", "ttyS3"));
    EXPECT_TRUE(qv::NaturalLess("ttyACM0", "ttyS0"));
    // A name that is a prefix of the other sorts first.
    EXPECT_TRUE(qv::NaturalLess("ttyS", "ttyS0"));
    EXPECT_FALSE(qv::NaturalLess("ttyS1", "ttyS1"));
}

TEST(PortList, EnvironmentReplacesTheListVerbatim)
{
    ::setenv("HV_SERIAL_PORTS", "/dev/pts/7:/tmp/My Port::/dev/ttyUSB0", 1);
    QStringList ports;
    // The empty segment between the two colons is dropped, leaving three ports; the space in
    // /tmp/My Port stays.
    EXPECT_EQ(EnumSerialPorts(ports), 3);
    EXPECT_EQ(ports, (QStringList{"/dev/pts/7", "/tmp/My Port", "/dev/ttyUSB0"}));
    ::setenv("HV_SERIAL_PORTS", "", 1);
    // A variable that is set but empty gives no ports at all, even on a system that has some.
    EXPECT_EQ(EnumSerialPorts(ports), 0);
    EXPECT_TRUE(ports.isEmpty());
    ::unsetenv("HV_SERIAL_PORTS");
}

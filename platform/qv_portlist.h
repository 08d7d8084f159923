#pragma once
// The serial ports of the machine, as device paths in natural order.
#include <QString>
#include <QStringList>

namespace qv {

// The ports the logger search tries, in order. When the environment
// variable HV_SERIAL_PORTS is set, its ":"-separated paths replace the
// system's list as given (an empty value means no ports).
QStringList SerialPortList();
// The system's list under a sysfs tty class folder (normally
// "/sys/class/tty"): entries with a device behind them, UARTs whose type
// reads 0 left out, each as devRoot + "/" + name.
QStringList SystemSerialPorts(const QString &sysClassTty, const QString &devRoot);
// Natural order: digit runs compare by value ("ttyS2" before "ttyS10").
bool NaturalLess(const QString &a, const QString &b);

} // namespace qv

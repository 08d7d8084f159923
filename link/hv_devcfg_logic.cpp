/*
 * Holds the device window's logic: short dialogues with the logger through the driver, the display
 * rules for the values read, the port list and the move of the data root. Each dialogue finds the
 * logger, runs the optional Pause before requests, and disconnects only when the logger was found.
 * SetDataRootPath changes the global paths and settings only after both folders exist.
 */
#include "link/hv_devcfg_logic.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_datetime.h"
#include "platform/qv_numtext.h"

namespace {

void Pause(const TDevCmdPause &pause)
{
    // An empty pause function is allowed, and then nothing waits.
    if (pause)
        pause();
}

int RoundHalfEven(double v)
{
    // With the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

// The requests after the identification; false at the first failure.
bool ReadDeviceValues(TVamirHavrel &driver, const TDevCmdPause &pause, TDevCfgReading &r)
{
    Pause(pause);
    if (!driver.ReadInternalTemp(r.InternalTemp))
        return false;
    Pause(pause);
    if (!driver.ReadClock(r.Clock, r.ClockValid))
        return false;
    Pause(pause);
    if (!driver.ReadSamplePeriod(r.SamplePeriod))
        return false;
    // A battery failure is only recorded in BatteryRead, and the dialogue goes on.
    r.BatteryRead = driver.ReadBattery(r.Battery);
    Pause(pause);
    if (!driver.ReadStartMode(r.StartMode))
        return false;
    Pause(pause);
    return driver.ReadRecordList(r.Records);
}

} // namespace

TDevCfgReading ReadDeviceDialogue(TVamirHavrel &driver, const TDevCmdPause &pause)
{
    TDevCfgReading r;
    r.Found = driver.FindDevice(r.Dev);
    if (!r.Found)
        return r;
    r.Ok = ReadDeviceValues(driver, pause, r);
    driver.Disconnect();
    return r;
}

TDevCfgWrite WriteDeviceDialogue(TVamirHavrel &driver, bool writePeriod, float period,
                                 const std::function<bool()> &confirm, const TVHVStartMode &mode,
                                 const TDevCmdPause &pause, bool &declined)
{
    declined = false;
    TVHVDev dev;
    if (!driver.FindDevice(dev))
        return TDevCfgWrite::NotFound;
    bool periodWritten = false;
    if (writePeriod) {
        // A missing confirm counts as a refusal, and a refused period still lets the start mode be
        // written.
        declined = !(confirm && confirm());
        if (!declined) {
            Pause(pause);
            // A period failure disconnects and returns before the start mode is sent.
            if (!driver.WriteSamplePeriod(period)) {
                driver.Disconnect();
                return TDevCfgWrite::PeriodFailed;
            }
            periodWritten = true;
        }
    }
    Pause(pause);
    const bool modeWritten = driver.WriteStartMode(mode);
    driver.Disconnect();
    if (!modeWritten)
        return TDevCfgWrite::ModeFailed;
    return periodWritten ? TDevCfgWrite::PeriodAndModeWritten : TDevCfgWrite::ModeWritten;
}

TDevCfgResult SyncClockDialogue(TVamirHavrel &driver, const TDevCmdPause &pause, qv::TDateTime &written)
{
    // Zero until the time is taken, so a missing logger reports 0.
    written = 0;
    TVHVDev dev;
    if (!driver.FindDevice(dev))
        return TDevCfgResult::NotFound;
    Pause(pause);
    // Taken after the search and the pause, right before the write, so the clock gets the time of
    // the write itself.
    written = qv::Now();
    const bool ok = driver.WriteClock(written);
    driver.Disconnect();
    return ok ? TDevCfgResult::Done : TDevCfgResult::Failed;
}

TDevCfgResult ClearRecordsDialogue(TVamirHavrel &driver, const TDevCmdPause &pause)
{
    TVHVDev dev;
    if (!driver.FindDevice(dev))
        return TDevCfgResult::NotFound;
    Pause(pause);
    const bool ok = driver.ClearRecords();
    driver.Disconnect();
    return ok ? TDevCfgResult::Done : TDevCfgResult::Failed;
}

QString ClockText(qv::TDateTime when)
{
    return qv::FormatDate(when) + u' ' + qv::FormatTime(when);
}

TColor BatteryColumnColor(int32_t percent)
{
    // The thresholds are inclusive: 80 is green, 79 is orange and 49 is red.
    if (percent >= 80)
        return RGBToColor(0, 255, 0);
    if (percent >= 50)
        return RGBToColor(255, 127, 0);
    return RGBToColor(255, 0, 0);
}

bool PeriodDiffers(double shown, float read, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Both sides are rounded to the edit's places. With 1 place, a shown 0.5 and a read 0.49999
    // both give 5, so there is no difference, while a read 0.44 gives 4 and differs.
    return std::llround(shown * scale) != std::llround(static_cast<double>(read) * scale);
}

std::pair<int, int> StartTempLimits(int32_t tempUnit)
{
    return {RoundHalfEven(ToDisplayTemp(25.0f, tempUnit)), RoundHalfEven(ToDisplayTemp(100.0f, tempUnit))};
}

int32_t StartTempFromDisplay(double value, int32_t tempUnit)
{
    // Unit 1 is taken as Fahrenheit and any other unit as Celsius. 77 gives 25, and 70 (21.1 °C,
    // rounded to 21) is clamped to 25.
    const double celsius = tempUnit == 1 ? FahrenheitToCelsius(value) : value;
    return ClampInt(RoundHalfEven(celsius), 25, 100);
}

int StartTempToDisplay(int32_t celsius, int32_t tempUnit)
{
    return RoundHalfEven(ToDisplayTemp(static_cast<float>(celsius), tempUnit));
}

QVector<TPortRow> PortRows(const QStringList &ports, const TVHVDevs &devs)
{
    QVector<TPortRow> rows;
    for (const QString &port : ports) {
        TPortRow row{port, QString()};
        for (const TVHVDev &dev : devs) {
            if (dev.Port.compare(port, Qt::CaseInsensitive) == 0) {
                // Model text and channel count are joined with no separator. The first logger on
                // the port counts, and a port without one keeps an empty Device.
                row.Device = DeviceModelText(dev.Model) + QString::number(dev.ChannelCount);
                break;
            }
        }
        rows << row;
    }
    return rows;
}

int PortRowOf(const QVector<TPortRow> &rows, const QString &port)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].Port.compare(port, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TDataRootChange SetDataRootPath(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return TDataRootChange::Missing;
    QString root = QDir::cleanPath(path);
    // cleanPath drops a trailing separator, so one is appended before the folder names.
    if (!root.endsWith(u'/'))
        root += u'/';
    const QString projects = root + QLatin1String(kProjectFolderName) + u'/';
    const QString data = root + QLatin1String(kDataFolderName) + u'/';
    QDir().mkpath(projects);
    QDir().mkpath(data);
    // The result of mkpath is not used; this check decides, and on Failed no path or setting has
    // changed.
    if (!QFileInfo(projects).isDir() || !QFileInfo(data).isDir())
        return TDataRootChange::Failed;
    ProjectPath = projects;
    DataPath = data;
    SysCfg.DATAROOTPATH = root;
    SaveSysCfg();
    LoadProjectList();
    return TDataRootChange::Changed;
}

/*
 * Runs the prediction in three checked stages. CheckMeasuredSettings vets the measured process and
 * curves, ReadNewSettings turns the typed speed and zone temperatures into NewSettings, and
 * PredictProfile builds zone bounds and ratios, predicts every channel in parallel and resamples
 * both curves. SpeedText and ZoneGrid keep the shown texts and the temperature unit. A typed cell
 * equal to its kept text takes the measured value, and without them every text is parsed and read
 * as °C. A refusal fills a TPredictionError and stops the chain.
 */
#include "analysis/hv_profileprediction_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/hv_profileprediction_res.h"
#include "analysis/hv_statistics_parallel.h"
#include "frame/hv_common_units.h"
#include "platform/qv_numtext.h"

using namespace hv_profileprediction_res;

namespace {

// Travel shorter than this leaves too few steps to predict from, mm.
constexpr double kMinTravelMm = 50;
// More steps than this (a conveyor travel of 1,000 km) only an absurd
// measured speed can ask for.
constexpr double kMaxSteps = 100e6;

// The error points at a grid cell, or at no field when col and row stay at -1. Speed stays false.
bool Fail(TPredictionError &error, const QString &message, int col = -1, int row = -1)
{
    error = {message, col, row, false};
    return false;
}

// Marks the new-speed field for focus.
bool FailSpeed(TPredictionError &error)
{
    error = {hv_profileprediction_res::err_newvelo, -1, -1, true};
    return false;
}

TSpeedUnits SpeedUnitsOf(const TPredictionData &d) { return {d.VeloUnitLen, d.VeloUnitTime}; }

// A typed number as a finite single; "." is the decimal separator.
bool ParseFinite(const QString &text, double &value)
{
    // A number within double range but beyond float range, such as 1e39, becomes infinite as a
    // float and is refused, so the float it is stored into stays finite.
    return ParseDouble(QStringView(text).trimmed(), value) && std::isfinite(static_cast<float>(value));
}

QString Typed(const QVector<QStringList> &rows, int row, int col)
{
    // A missing row or column yields an empty text, which ParseFinite then refuses as an invalid
    // temperature.
    return row < rows.size() ? rows[row].value(col) : QString();
}

} // namespace

TPredictionData PredictionDataOf(const TAnalysisSet &set)
{
    const TReflowOvenProjectDef &ro = set.ProjectDef.ReflowOven;
    TPredictionData d;
    d.Velo = ro.Velo;
    d.VeloUnitLen = ro.VeloUnitLen;
    d.VeloUnitTime = ro.VeloUnitTime;
    d.TempZoneType = ro.TempZoneType;
    d.TempZoneDualTempSame = ro.TempZoneDualTempSame;
    d.TempZoneLenUnit = ro.TempZoneLenUnit;
    d.TempZones = ro.TempZones;
    d.SampleCount = set.DevData.SampleCount;
    d.SamplePeriod = set.DevData.SamplePeriod;
    d.Channels = set.DevData.Channels;
    return d;
}

bool OneTempLayout(const TPredictionData &d)
{
    // Any other zone type, or type 0 with distinct temperatures, uses the upper and lower columns.
    return d.TempZoneType == 1 || (d.TempZoneType == 0 && d.TempZoneDualTempSame);
}

float ZoneMeanTemp(const TROTempZoneDef &zone, bool oneTemp)
{
    return oneTemp ? zone.Temp1 : (zone.Temp1 + zone.Temp2) / 2;
}

void THVProfilePrediction::InitFromMeasured()
{
    NewSettings.VeloUnitLen = PredictionData.VeloUnitLen;
    NewSettings.VeloUnitTime = PredictionData.VeloUnitTime;
    NewSettings.TempZoneType = PredictionData.TempZoneType;
    NewSettings.TempZoneDualTempSame = PredictionData.TempZoneDualTempSame;
    NewSettings.TempZoneLenUnit = PredictionData.TempZoneLenUnit;
    NewSettings.SamplePeriod = PredictionData.SamplePeriod;
}

QString THVProfilePrediction::SpeedText()
{
    // Kept so that ReadNewSettings can see an untouched speed edit. Velo 75.456 shows as "75.46",
    // and leaving that text keeps 75.456 rather than the rounded value.
    FSpeedText = qv::FormatFixed(PredictionData.Velo, 2);
    return FSpeedText;
}

TZoneGridTexts THVProfilePrediction::ZoneGrid(int32_t tempUnit)
{
    FTempUnit = tempUnit;
    FGrid = TZoneGridTexts();
    if (PredictionData.TempZones.isEmpty())
        return FGrid;
    const bool one = OneTempLayout(PredictionData);
    // The comma-separated titles give 4 columns or 6, matching the row texts below. PresetCol's 3
    // and 5 are the preset columns.
    FGrid.Titles = (one ? colheader_onetemp : colheader_twotemps).Str().split(QLatin1Char(','));
    auto temp = [tempUnit](float celsius) { return qv::FormatFixed(CelsiusToDisplay(celsius, tempUnit), 1); };
    // The loop binds by reference, so it changes the measured zones themselves, their Temp2 and
    // MeanTemp.
    for (TROTempZoneDef &z : PredictionData.TempZones) {
        QStringList row{z.Name, z.Len > 0 ? qv::FormatFixed(z.Len, 2) : QString()};
        if (one)
            z.Temp2 = z.Temp1;
        z.MeanTemp = ZoneMeanTemp(z, one);
        // The current and preset cells start with the same text. ReadZoneCellTemp compares the
        // preset cell with that text.
        row << temp(z.Temp1) << temp(z.Temp1);
        if (!one)
            row << temp(z.Temp2) << temp(z.Temp2);
        FGrid.Rows.append(row);
    }
    return FGrid;
}

bool THVProfilePrediction::CheckMeasuredSettings(TPredictionError &error) const
{
    const TPredictionData &m = PredictionData;
    // Written as a negation so that a NaN speed is refused as well.
    if (!(m.Velo > 0))
        return Fail(error, err_novelo);
    if (m.TempZones.isEmpty())
        return Fail(error, err_nozone);
    for (const TROTempZoneDef &z : m.TempZones)
        if (!(LengthToMm(m.TempZoneLenUnit, z.Len) > 0))
            return Fail(error, err_nozonelen);
    // The zone ratio divides by the measured mean: a zone without a
    // temperature would draw infinite curves.
    const bool one = OneTempLayout(m);
    for (const TROTempZoneDef &z : m.TempZones)
        if (!(ZoneMeanTemp(z, one) > 0))
            return Fail(error, err_nozone);
    if (m.Channels.isEmpty())
        return Fail(error, err_nocurve);
    return true;
}

bool THVProfilePrediction::ReadNewSettings(const TNewSettingsTexts &typed, TPredictionError &error)
{
    // Cleared first, so that nothing of an earlier run survives, not even after a refusal later
    // on.
    NewSettings = TPredictionData();
    double velo = PredictionData.Velo;
    // An unchanged speed text keeps the measured speed unrounded. An empty kept text forces
    // parsing.
    if (typed.Velo != FSpeedText || FSpeedText.isEmpty()) {
        if (!ParseFinite(typed.Velo, velo))
            return FailSpeed(error);
    }
    // The same travel at the new speed takes measured / new times as long;
    // beyond our bound the curves would grow without limit.
    if (!(velo > 0) || PredictionData.Velo > kMaxDurationRatio * velo)
        return FailSpeed(error);
    NewSettings.Velo = static_cast<float>(velo);
    InitFromMeasured();
    NewSettings.TempZones = PredictionData.TempZones;
    const bool one = OneTempLayout(PredictionData);
    for (int i = 0; i < NewSettings.TempZones.size(); ++i) {
        TROTempZoneDef &z = NewSettings.TempZones[i];
        if (!ReadZoneCellTemp(typed, i, 0, z.Temp1, error))
            return false;
        // In the one-temperature layout only column 0 is read, and Temp2 and the mean equal Temp1.
        z.Temp2 = z.Temp1;
        z.MeanTemp = z.Temp1;
        if (!one) {
            if (!ReadZoneCellTemp(typed, i, 1, z.Temp2, error))
                return false;
            z.MeanTemp = (z.Temp1 + z.Temp2) / 2;
        }
    }
    return true;
}

bool THVProfilePrediction::ReadZoneCellTemp(const TNewSettingsTexts &typed, int zone, int which, float &celsius,
                                            TPredictionError &error) const
{
    const int col = FGrid.PresetCol(which);
    const QString text = Typed(typed.Rows, zone, col);
    // A non-empty preset cell left as shown takes the measured value exactly, without the
    // one-decimal rounding and without the °F round trip.
    if (zone < FGrid.Rows.size() && text == FGrid.Rows[zone].value(col) && !text.isEmpty()) {
        const TROTempZoneDef &m = PredictionData.TempZones[zone];
        celsius = which == 0 ? m.Temp1 : m.Temp2;
        return true;
    }
    double v = 0;
    if (!ParseFinite(text, v))
        return Fail(error, err_invalidtemp, col, zone + 1);
    if (!(v > 0))
        return Fail(error, err_tempnotpositive, col, zone + 1);
    // tempUnit 1 reads the typed value as °F; any other unit takes it as °C.
    celsius = FTempUnit == 1 ? static_cast<float>(FahrenheitToCelsius(v)) : static_cast<float>(v);
    return true;
}

QVector<float> PredictChannel(const float *measured, int count, float period, double speedMm, int steps,
                              const QVector<TPredictionZone> &zones, double speedRatio)
{
    // There is one value per step plus sample 0, which copies the first measured sample. The
    // caller guarantees count is at least 1.
    QVector<float> out(steps + 1);
    out[0] = measured[0];
    float prevM = measured[0];
    float prevP = out[0];
    int z = -1;
    const double last = count - 1;
    // The board never gets colder than the coolest it was measured at (the
    // room): past the oven's zones, and scaled up for a slower conveyor,
    // the linear steps would carry its cooling far below that.
    float coolest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
        coolest = std::min(coolest, measured[i]);   // NaN samples are skipped
    const bool floored = std::isfinite(coolest);
    for (int k = 1; k <= steps; ++k) {
        const double d = kStepMm * k;
        // The travel d over the speed gives the time, and that over the period gives the sample,
        // truncated and capped at the last one. For d 100, speed 10 and period 0.5, that is sample
        // 20.
        const int j = static_cast<int>(std::min(std::trunc(d / speedMm / period), last));
        const float m = measured[j];
        const double delta = static_cast<double>(m) - prevM;
        // The zones are searched again only once d leaves the current one, and the first zone
        // containing d wins. When none contains d, the previous zone, or none before the first,
        // stays in use.
        if (z < 0 || d < zones[z].Start || d > zones[z].End) {
            for (int i = 0; i < zones.size(); ++i)
                if (zones[i].Start <= d && d <= zones[i].End) {
                    z = i;
                    break;
                }
        }
        // For a zone ratio of 1.1 and a new conveyor at half speed (speedRatio 0.5), f is 2.2, so
        // a measured rise of 3 becomes 6.6.
        const double f = (z >= 0 ? zones[z].Ratio : 1.0) / speedRatio;
        double p = prevP + f * delta;
        // A step that would exceed the zone's new mean temperature is turned into a fall of the
        // measured change's size.
        if (z >= 0 && p > zones[z].Ceiling)
            p = prevP - std::fabs(delta);
        if (floored && p < coolest)
            p = coolest;
        out[k] = static_cast<float>(p);
        prevP = out[k];
        prevM = m;
    }
    return out;
}

bool THVProfilePrediction::PredictProfile(TPredictionError &error)
{
    const TPredictionData &m = PredictionData;
    TPredictionData &s = NewSettings;
    Curves.clear();
    s.Channels.clear();
    // For example, 600 samples at a period of 0.5 take 300. At a speed of 10, the travel is 3000
    // mm: 300 steps and 301 predicted samples.
    const double duration = static_cast<double>(m.SampleCount) * m.SamplePeriod;
    const double vm = ConvertSpeed(SpeedUnitsOf(m), m.Velo);
    const double travel = vm * duration;
    if (!(travel > kMinTravelMm))
        return Fail(error, err_tooshort);
    // Written as a negation so that an infinite or NaN travel is refused too.
    if (!(travel / kStepMm <= kMaxSteps))
        return Fail(error, err_novelo);
    const double vs = ConvertSpeed(SpeedUnitsOf(s), s.Velo);
    const double newDuration = travel / vs;
    const int steps = static_cast<int>(std::trunc(travel / kStepMm));
    s.SampleCount = steps + 1;
    // The same travel at the new speed gives the new period. In the example above, a speed of 20
    // takes 150, so the period is 0.5.
    s.SamplePeriod = static_cast<float>(newDuration / steps);

    QVector<TPredictionZone> zones;
    const bool one = OneTempLayout(m);
    double x = 0;
    // Only as many zones as both lists hold are used. The new zones begin at 0 mm and follow one
    // another without gaps.
    for (int i = 0; i < s.TempZones.size() && i < m.TempZones.size(); ++i) {
        const TROTempZoneDef &z = s.TempZones[i];
        const double end = x + LengthToMm(s.TempZoneLenUnit, z.Len);
        // The measured mean divides here. CheckMeasuredSettings has ensured that it is positive.
        zones.append({x, end, static_cast<double>(z.MeanTemp) / ZoneMeanTemp(m.TempZones[i], one), z.MeanTemp});
        x = end;
    }
    // Both speeds share units, since InitFromMeasured copied the measured units into the new
    // settings, so their raw ratio is enough.
    const double speedRatio = static_cast<double>(s.Velo) / m.Velo;

    const int channels = static_cast<int>(m.Channels.size());
    QVector<TPredictionCurve> all(channels);
    // Each parallel task writes only its own element of ok, all and s.Channels.
    QVector<char> ok(channels, 0);
    s.Channels.resize(channels);
    ParallelFor(channels, [&](int c) {
        const TChannelData &ch = m.Channels[c];
        // Uses no more samples than the channel holds. An empty channel keeps its ChannelId, but
        // its ok stays 0, so it is left out of Curves.
        const int count = std::min(m.SampleCount, static_cast<int32_t>(ch.Samples.size()));
        s.Channels[c].ChannelId = ch.ChannelId;
        if (count < 1)
            return;
        s.Channels[c].Samples =
            PredictChannel(ch.Samples.constData(), count, m.SamplePeriod, vm, steps, zones, speedRatio);
        const TExchangeData a{m.SamplePeriod, count, ch.Samples.mid(0, count)};
        const TExchangeData b{s.SamplePeriod, s.SampleCount, s.Channels[c].Samples};
        all[c].ChannelId = ch.ChannelId;
        // The result of ResampleExchangeData decides whether the channel is listed in Curves.
        ok[c] = ResampleExchangeData(a, b, all[c].Measured, 0, all[c].Predicted);
        // The zeros past a curve's data are no values of it: the chart
        // would draw them and the statistics judge them.
        all[c].Measured.Values.resize(all[c].Measured.Count);
        all[c].Predicted.Values.resize(all[c].Predicted.Count);
    });
    // Collected after the parallel loop so that Curves keeps channel order.
    for (int c = 0; c < channels; ++c)
        if (ok[c])
            Curves.append(std::move(all[c]));
    // True even when no channel was resampled, in which case Curves is empty.
    return true;
}

bool THVProfilePrediction::Run(const TNewSettingsTexts &typed, TPredictionError &error)
{
    // The stages short-circuit, so a later stage runs only after the earlier ones have passed.
    return CheckMeasuredSettings(error) && ReadNewSettings(typed, error) && PredictProfile(error);
}

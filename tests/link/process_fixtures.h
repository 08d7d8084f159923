/*
 * Builds small process definitions of the three oven kinds for the download tests. Each builder
 * sets the kind's OvenType (2 laminator, 0 reflow, 1 wave) and a few plant values. It then fills
 * that kind's channel list through Channels, which turns {logger channel, name} pairs into the
 * kind's default definitions and gives each one the name from its pair.
 */
#pragma once
// Small processes of each kind for the download tests.
#include <QString>
#include <QVector>

#include <utility>

#include "frame/hv_common_project.h"

namespace linktest {

// Channel definitions: {logger channel, name}.
using TNamedChannels = QVector<std::pair<int, QString>>;

template <typename TDef>
QVector<TDef> Channels(TDef (*makeDefault)(int), const TNamedChannels &named)
{
    QVector<TDef> defs;
    for (const auto &[id, name] : named) {
        // The default is built from id - 1, so logger channel 3 gives makeDefault(2); the pairs
        // keep their order, and duplicates are kept as given.
        TDef def = makeDefault(id - 1);
        def.Name = name;
        defs << def;
    }
    return defs;
}

inline TProjectDef LaminatorProcess(const QString &name, const TNamedChannels &channels)
{
    TProjectDef def;
    def.ProjectName = name;
    def.OvenType = 2;
    TLMPhase phase;
    phase.PlateTempSetting = 145;
    phase.VacuumizingTimeSetting = 300;
    phase.LaminatTimeSetting = 600;
    phase.PeakTemp = {true, 130, 150};
    def.Laminator.Phases << phase;
    def.Laminator.Channels = Channels(DefaultLMChannel, channels);
    return def;
}

inline TProjectDef ReflowProcess(const QString &name, const TNamedChannels &channels)
{
    TProjectDef def;
    def.ProjectName = name;
    def.OvenType = 0;
    def.ReflowOven.Velo = 80;
    def.ReflowOven.Len = 3000;
    def.ReflowOven.Channels = Channels(DefaultROChannel, channels);
    return def;
}

inline TProjectDef WaveProcess(const QString &name, const TNamedChannels &channels)
{
    TProjectDef def;
    def.ProjectName = name;
    def.OvenType = 1;
    def.WaveSolder.Velo = 1.2f;
    def.WaveSolder.Len = 2000;
    def.WaveSolder.ChannelDefs = Channels(DefaultWSChannel, channels);
    return def;
}

} // namespace linktest

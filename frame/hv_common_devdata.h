#pragma once
// The recorded curve set that travels between the logger, the curve data
// file, the analysis and the report.
#include <QString>
#include <QVector>

#include <cstdint>

#include "platform/qv_datetime.h"

struct TChannelData {
    int16_t ChannelId = 0;      // logger channel, 1-based; predicted curves are negative
    QVector<float> Samples;     // °C, one per sample period

    bool operator==(const TChannelData &) const = default;
};

struct TDevData {
    QString Oven;
    QString Company;
    QString CurveName;
    QString Line;
    QString Operator;
    QString Remark;             // lines separated by line breaks
    QString ProjectName;
    int32_t SampleCount = 0;    // samples per channel
    float SamplePeriod = 0;     // seconds between two samples (> 0)
    qv::TDateTime RecordStart = 0;
    QVector<TChannelData> Channels;

    bool operator==(const TDevData &) const = default;
};

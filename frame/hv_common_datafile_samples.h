#pragma once
// Reading the sample lines of the curve data file straight from the bytes.
#include <QStringView>

#include <cstdint>

#include "platform/qv_datetime.h"

enum class TSampleLine { Ok, Bad, Quoted, LoneCR };

// The first min(fields, Count) comma-separated fields of the line [B, E)
// become Samples; extra fields are ignored; an empty line has no field.
// Reads may look past E up to BufEnd. Quoted fields and CR characters are
// not handled here: the answer says so and the caller reads the line its
// general way. A CR anywhere in the line is reported, also one among the
// extra fields.
TSampleLine ParseSampleLine(const char *b, const char *e, const char *bufEnd, float *samples,
                            int32_t count);

// One sample field: a real number that a single can hold.
bool ParseSampleField(const char *b, const char *e, const char *bufEnd, float &value);

// "yyyy-mm-dd hh:mm:ss" (or the date alone) of the header's start field.
bool ParseRecordStart(QStringView text, qv::TDateTime &result);

// The curve data file reader: any bytes; the fast and the in-order ways of
// finding the channel lines must give the same answer.
#include <cstring>

#include "frame/hv_common_datafile.h"
#include "fuzz_common.h"

namespace {

// Compares two records field by field. Sample period, record start and samples are compared as raw
// bytes with memcmp. So NaN samples read from the same bytes still count as equal, while +0 and -0
// do not.
bool SameBits(const TDevData &a, const TDevData &b)
{
    if (a.ProjectName != b.ProjectName || a.CurveName != b.CurveName || a.Company != b.Company
        || a.Line != b.Line || a.Oven != b.Oven || a.Operator != b.Operator || a.Remark != b.Remark
        || a.SampleCount != b.SampleCount || a.Channels.size() != b.Channels.size()
        || std::memcmp(&a.SamplePeriod, &b.SamplePeriod, sizeof a.SamplePeriod) != 0
        || std::memcmp(&a.RecordStart, &b.RecordStart, sizeof a.RecordStart) != 0)
        return false;
    for (qsizetype i = 0; i < a.Channels.size(); ++i) {
        const TChannelData &x = a.Channels[i], &y = b.Channels[i];
        if (x.ChannelId != y.ChannelId || x.Samples.size() != y.Samples.size()
            || std::memcmp(x.Samples.constData(), y.Samples.constData(),
                           static_cast<size_t>(x.Samples.size()) * sizeof(float)) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Creates the application object and silences Qt messages before reading.
    fuzz::Scratch();
    const char *bytes = reinterpret_cast<const char *>(data);
    TDevData fast, inOrder;
    // Both ways read the same bytes. Their success and, on success, their whole records must
    // agree.
    const bool a = ReadCurveDataBytes(bytes, static_cast<qint64>(size), fast, TCurveDataReading::Fast);
    const bool b = ReadCurveDataBytes(bytes, static_cast<qint64>(size), inOrder, TCurveDataReading::InOrder);
    if (a != b)
        fuzz::Fail("the fast and the in-order reading disagree on success");
    if (a && !SameBits(fast, inOrder))
        fuzz::Fail("the fast and the in-order reading disagree on the record");
    return 0;
}

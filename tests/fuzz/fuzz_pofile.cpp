// The translation catalogue reader: any bytes.
#include "fuzz_common.h"
#include "platform/qv_pofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Scratch();
    QHash<QString, QString> table;
    QString error;
    // Wraps the fuzzer's bytes without copying; they stay valid only during this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                     static_cast<qsizetype>(size));
    // A refused catalogue must leave the table empty and give an error message.
    if (!qv::ParsePoCatalogue(bytes, table, &error) && (!table.isEmpty() || error.isEmpty()))
        fuzz::Fail("a refused catalogue leaves entries or no message");
    return 0;
}

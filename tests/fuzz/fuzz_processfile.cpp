// The process file reader (current and older layouts): any bytes. A process
// read from a file we wrote comes back the same through a save and a load.
// (The first save may itself drop what the older layouts allowed and the
// current one does not, such as items with equal temperatures.)
#include "frame/hv_projectfile.h"
#include "frame/hv_projectfile_write.h"
#include "fuzz_common.h"
#include "platform/qv_edition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    qv::Edition().EnableAll();
    const QString path = fuzz::WriteInput(QStringLiteral("in.hvsp"), data, size);
    TProjectDef def;
    if (!LoadProjectFile(path, def))
        return 0;
    def.GraphFileName.clear();   // a save would copy the picture it names
    if (!projectfile::IsWritableProject(def))
        return 0;
    const QString again = fuzz::ScratchPath(QStringLiteral("again.hvsp"));
    TProjectDef ours, back;
    if (!SaveProjectFile(again, def) || !LoadProjectFile(again, ours))
        fuzz::Fail("a process that loaded does not save and load again");
    if (!SaveProjectFile(again, ours) || !LoadProjectFile(again, back))
        fuzz::Fail("a process we wrote does not save and load again");
    if (!(back == ours))
        fuzz::Fail("a process we wrote changes through a save and a load");
    return 0;
}

#include "report/qv_pdfregistry.h"

#include <map>
#include <mutex>

namespace qv {
namespace {

struct Registry {
    std::mutex lock;
    std::map<QString, TPdfClass> classes;
};

Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

// Built-ins are registered on first use: a static initialiser in a static
// library would be dropped by the linker when nothing else refers to its unit.
void EnsureBuiltIns()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterStandardFonts();
        RegisterGBFonts();
        RegisterJpFonts();
        RegisterPdfImages();
    });
}

} // namespace

void RegisterPdfClass(const TPdfClass &cls)
{
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.classes[cls.Name] = cls;
}

TPdfClass FindPdfClass(const QString &name)
{
    EnsureBuiltIns();
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.classes.find(name);
    if (it == r.classes.end())
        throw EClassNotFound("No class was found");
    return it->second;
}

} // namespace qv

/*
 * Starts the program: RunProgram picks a message sink, loads the settings through InitCommon, and
 * runs StartUp. If StartUp is ready, it then creates, sizes and shows the launcher and runs the
 * event loop. StartUp checks the edition and the single-instance lock, then applies the language.
 * It resolves the data root against the program folder and creates the project, data and preset
 * folders below it, retrying once with the program folder as root. With HV_EXIT_AFTER_STARTUP set,
 * messages go to stderr and the log to stdout. The loop then ends after the launcher's first
 * paint, or after 30 seconds, and the window title is printed.
 */
#include "frame/ui/hv_startup.h"

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "frame/hv_common_layout.h"
#include "frame/hv_common_log.h"
#include "frame/hv_common_settings.h"
#include "frame/ui/hv_main.h"
#include "frame/hv_projectfile.h"
#include "frame/qvu_common.h"
#include "platform/qv_edition.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_msgbox.h"

const QString kInstanceName = QStringLiteral("hvprofiler-single-instance");

namespace {

// Tests and the start-up benchmark start the built program with this set:
// it prints its log, messages and window to the standard streams and ends
// once the launcher has painted its page.
const char *const kExitAfterStartUp = "HV_EXIT_AFTER_STARTUP";

// Ends the event loop after the first paint of the watched window.
class TQuitAfterFirstPaint : public QObject {
public:
    // RunProgram reads this after the loop ends to decide whether to print the window title.
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // The filter removes itself, so later paints go through untouched.
            watched->removeEventFilter(this);
            // Queued: the paint itself runs to its end first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        // Returning false lets the paint event reach the window as usual.
        return false;
    }
};

QString WithSlash(const QString &folder)
{
    // Folder names are appended directly to these paths, so a trailing slash is required:
    // "C:/data" becomes "C:/data/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool FolderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

// Creates a folder with its parents; an exception is logged and swallowed.
void CreateFolder(const QString &path, const QString &failureLine)
{
    try {
        // The result of mkpath is not checked here; callers test afterwards whether the folder
        // exists.
        QDir().mkpath(path);
    } catch (const std::exception &) {
        WriteLog(failureLine);
    }
}

// A relative folder of the settings file means one in the program folder,
// like the other paths the file names, whatever the working folder.
QString InProgramFolder(const QString &folder)
{
    // Blank and absolute paths come back unchanged. With the program folder "/opt/hv/", "data"
    // becomes "/opt/hv/data/". cleanPath drops the trailing slash, which WithSlash puts back.
    if (folder.trimmed().isEmpty() || !QDir::isRelativePath(folder))
        return folder;
    return WithSlash(QDir::cleanPath(DefaultDataRootPath + folder));
}

void PrepareDataRoot()
{
    // DefaultDataRootPath must be set first, as StartUp does. A blank root falls back to the
    // default. An existing root is kept. Otherwise one attempt is made to create it, and if that
    // fails the default is used.
    SysCfg.DATAROOTPATH = InProgramFolder(SysCfg.DATAROOTPATH);
    if (SysCfg.DATAROOTPATH.trimmed().isEmpty()) {
        WriteLog(QStringLiteral("no data root path set, use default."));
        SysCfg.DATAROOTPATH = DefaultDataRootPath;
        return;
    }
    if (FolderExists(SysCfg.DATAROOTPATH))
        return;
    WriteLog(QStringLiteral("data root path not exists, try to create."));
    CreateFolder(SysCfg.DATAROOTPATH, QStringLiteral("path create failed."));
    if (!FolderExists(SysCfg.DATAROOTPATH)) {
        WriteLog(QStringLiteral("data root path create failed, use default."));
        SysCfg.DATAROOTPATH = DefaultDataRootPath;
    }
}

struct TDataFolder {
    const QString *path;
    const char *missingLine;
    const char *failureLine;
};

// True when all three data folders exist (created where missing).
bool PrepareDataFolders()
{
    // Every missing folder is created first and only then are all checked, so one failure does not
    // stop the others from being created.
    const TDataFolder folders[] = {
        {&ProjectPath, "project path not exists, try to create.", "project path create failed."},
        {&DataPath, "data path not exists, try to create.", "data path create failed."},
        {&PresetPath, "preset not exists, try to create.", "preset path create failed."},
    };
    for (const TDataFolder &f : folders) {
        if (!FolderExists(*f.path)) {
            WriteLog(QString::fromLatin1(f.missingLine));
            CreateFolder(*f.path, QString::fromLatin1(f.failureLine));
        }
    }
    for (const TDataFolder &f : folders)
        if (!FolderExists(*f.path))
            return false;
    return true;
}

void SetDataFolders(const QString &root)
{
    // The root is expected to end with a slash.
    ProjectPath = root + QLatin1String(kProjectFolderName) + u'/';
    DataPath = root + QLatin1String(kDataFolderName) + u'/';
    PresetPath = root + QLatin1String(kPresetFolderName) + u'/';
}

class TStreamSink : public qv::IMessageSink {
public:
    void Info(const QString &text) override { Print(stderr, "info: " + text); }
    void Error(const QString &text) override { Print(stderr, "error: " + text); }
    // Questions are answered "no" and dialogs return empty names, so a run without a screen never
    // waits for input.
    bool Question(const QString &text) override
    {
        Print(stderr, "question: " + text);
        return false;
    }
    QString OpenFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString FolderName(const QString &, const QString &) override { return {}; }

    static void Print(FILE *stream, const QString &line)
    {
        // Written as UTF-8 with a newline and flushed at once, so the output survives an early
        // process end.
        QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
        std::fflush(stream);
    }
};

} // namespace

void InitCommon(const QString &settingsFileName)
{
    LogList.clear();
    // The file name must be set before LoadSysCfg, which reads it.
    SysCfgFileName = settingsFileName;
    LoadSysCfg();
    SetDisplayUnitsReader(SysCfgDisplayUnits);
}

TStartUpEnd StartUp(const QString &programFolder, const QString &instanceName)
{
    qv::Edition().SetProduction();
    // Without an enabled edition the program ends silently, before the instance lock is taken.
    if (qv::Edition().mask == 0)
        return TStartUpEnd::NoEdition;
    if (!IsFirstInstance(instanceName))
        return TStartUpEnd::SecondInstance;
    // The language is set before the folders are checked, so the fatal message below appears in
    // the chosen language.
    StartUpApplyLanguage();
    DefaultDataRootPath = WithSlash(QDir::cleanPath(programFolder));
    PrepareDataRoot();
    ResPath = DefaultDataRootPath + QStringLiteral("res/");
    SetDataFolders(SysCfg.DATAROOTPATH);
    bool ready = PrepareDataFolders();
    // A configured root that exists but takes no folders (read-only, its
    // names taken by files) must not keep the program from starting: the
    // program folder serves as for a root that cannot be created.
    if (!ready && QDir::cleanPath(SysCfg.DATAROOTPATH) != QDir::cleanPath(DefaultDataRootPath)) {
        WriteLog(QStringLiteral("data root path create failed, use default."));
        SysCfg.DATAROOTPATH = DefaultDataRootPath;
        SetDataFolders(SysCfg.DATAROOTPATH);
        ready = PrepareDataFolders();
    }
    if (!ready) {
        WriteLog(QStringLiteral("any of 3 data path not exists."));
        qv::MessageSink().Error(hv_startup_res::hint_fatalerror.Str());
        return TStartUpEnd::Fatal;
    }
    // A relative last-history folder is resolved the same way; a blank or missing one becomes the
    // data folder.
    SysCfg.LASTHISDATAPATH = InProgramFolder(SysCfg.LASTHISDATAPATH);
    if (SysCfg.LASTHISDATAPATH.trimmed().isEmpty() || !FolderExists(SysCfg.LASTHISDATAPATH))
        SysCfg.LASTHISDATAPATH = DataPath;
    // When the skin layout cannot be loaded, the built-in page is used.
    UseBuiltinHomePage = !LoadHomePageLayout();
    LoadProjectList();
    return TStartUpEnd::Ready;
}

int ExitCodeOf(TStartUpEnd end)
{
    // Only Fatal gives exit status 1; the silent ends give 0.
    return end == TStartUpEnd::Fatal ? 1 : 0;
}

void StartUpApplyLanguage()
{
    ApplyStartupLanguage();
}

std::unique_ptr<QWidget> CreateLauncherWindow()
{
    return std::make_unique<TfHVMain>(nullptr, true);   // StartUp applied the language
}

int RunProgram(const std::function<void()> &initShared)
{
    const bool exitAfterStartUp = qEnvironmentVariableIsSet(kExitAfterStartUp);
    // Static, because the sink is registered by address and must outlive every message the program
    // sends.
    static TStreamSink streamSink;
    if (exitAfterStartUp)
        qv::SetMessageSink(&streamSink);
    else
        qv::InstallWidgetMessageSink();
    QFileInfo exe(QCoreApplication::applicationFilePath());
    // The settings file sits beside the executable under its base name: "/opt/hv/profiler.exe"
    // gives "/opt/hv/profiler.ini".
    InitCommon(exe.path() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".ini"));
    if (initShared)
        initShared();
    TStartUpEnd end = StartUp(QCoreApplication::applicationDirPath(), kInstanceName);
    // The log is printed whatever StartUp returned, so a failed start can still be inspected.
    if (exitAfterStartUp)
        for (const QString &line : LogList)
            TStreamSink::Print(stdout, "log: " + line);
    if (end != TStartUpEnd::Ready)
        return ExitCodeOf(end);
    std::unique_ptr<QWidget> launcher = CreateLauncherWindow();
    // Screen-sized first: without a window manager "maximised" changes nothing.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        launcher->setGeometry(screen->availableGeometry());
    // Installed before showMaximized, so the first paint is already watched. It lives until the
    // function returns.
    TQuitAfterFirstPaint firstPaint;
    if (exitAfterStartUp) {
        launcher->installEventFilter(&firstPaint);
        // This ends the loop if the window never paints.
        QTimer::singleShot(30000, QCoreApplication::instance(), &QCoreApplication::quit);   // never painted
    }
    launcher->showMaximized();
    if (exitAfterStartUp) {
        QApplication::exec();
        if (firstPaint.painted)
            TStreamSink::Print(stdout, "window: " + launcher->windowTitle());
        // In this mode the status is always 0 once the launcher has been shown; whether a paint
        // happened appears only as the printed title.
        return 0;
    }
    return QApplication::exec();
}

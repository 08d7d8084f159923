#pragma once
// The system configuration, mirrored to the settings file beside the
// executable, and the program's folder paths.
#include <QString>
#include <QStringList>

#include <cstdint>

#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"

// Field names are the INI keys.
struct THVSysCfg {
    QString LANG;
    QString MODEL;                // read only, never written
    QString PORT;
    int32_t LENUNIT = 0;          // 0..4
    int32_t TEMPUNIT = 0;         // 0..1
    int32_t TIMEUNIT = 0;         // 0..1
    bool SHOWTEMPAREALINE = false;
    TColor TEMPAREALINECOLOR = 0;
    bool AUTOSELFIRST = true;
    QString DATAROOTPATH;         // empty or ending in "/"
    QString LASTHISDATAPATH;      // empty or ending in "/"
    bool SHOWSYSTEMOVENPRESET = true;
    bool SHOWCUSTOMOVENPRESET = true;
    int32_t SAVENAMECOUNT = 8;    // read only, never written
    QStringList LASTCOMPANYNAMES;
    QStringList LASTLINENAMES;
    QStringList LASTOVENNAMES;
    QStringList LASTOPERNAMES;
};

extern THVSysCfg SysCfg;
// The executable's path with the extension ".ini".
extern QString SysCfgFileName;

// Folders, each ending in "/".
extern QString DefaultDataRootPath;   // the executable's folder
extern QString ResPath;               // home-page skin
extern QString ProjectPath;           // process files ("tech")
extern QString DataPath;              // curve data files ("data")
extern QString PresetPath;            // oven presets ("preset")

// The sub-folders of a data root, at start-up and after the user picks
// another root alike.
inline constexpr char kProjectFolderName[] = "tech";
inline constexpr char kDataFolderName[] = "data";
inline constexpr char kPresetFolderName[] = "preset";

// The built-in language name, the default of LANG.
QString DefaultLanguageName();
// Defaults, then the settings file when it exists; true when it existed and was read.
bool LoadSysCfg();
// Writes the settings file (keeping every line it does not write); true on success.
bool SaveSysCfg();

// The display units and model text of SysCfg, as the unit routines read
// them (SetDisplayUnitsReader of frame/hv_common_units.h).
THVDisplayUnits SysCfgDisplayUnits();

// Trimmed; a trailing "/" added when not empty.
QString NormalizeFolderSetting(const QString &path);

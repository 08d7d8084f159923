#pragma once
// The Chinese characters of every text Qt draws (windows, dialogs, grids,
// charts and the report's chart pictures) come from the installed face made
// for Simplified Chinese. The families the program's texts name ("新宋体",
// "宋体", "Arial") exist on no Linux machine, so Qt draws Latin letters in
// the face fontconfig substitutes and each Chinese character in the first
// of its fallbacks that has it, ranked by the locale's language: outside a
// Chinese locale often a collection's Japanese face. For each such family
// that face's simplified-Chinese sibling (or, where its collection and
// family have none, another face made for Simplified Chinese) now comes
// right after the face of the Latin letters, which stay as they were (a
// family whose Latin letters come from a Chinese face of another region
// takes both from that face's sibling, which draws Latin alike, or stays as
// it is without one). Where the first face with Chinese characters is made
// for Simplified Chinese already, or none is installed, nothing changes.
//
// Looking for the faces takes milliseconds the launcher's first paint must
// not wait for, and a family's font once drawn keeps its fallbacks: so the
// faces are looked for after the launcher shows and before anything else
// opens, when no text but the launcher's own Latin has been drawn.
#include <QString>
#include <QStringList>

namespace qv {

// Families the program draws text in. Before the faces are looked for they
// are kept for then; after, each is seen to at once (a chart's font named in
// a file). Cheap for a family seen before.
void NoteScreenFamilies(const QStringList &families);
// Looks for the installed faces and sees to the families noted and the
// application's font, once; later calls return at once.
void PreferSimplifiedChineseOnScreen();
// Whether the faces have been looked for.
bool ScreenFacesLookedFor();
// Tests: as before the faces were looked for, the substitutions made taken back.
void ForgetScreenFaces();
// What now comes first for a family: the face of its Latin letters and the
// face of its Chinese characters; empty where nothing changed.
QStringList ScreenSubstitutesOf(const QString &family);

} // namespace qv

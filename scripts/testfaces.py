"""Faces the report font's tests make from Noto Sans Mono CJK SC, each a
subset holding printable ASCII and the characters below:

- a static CFF2 face (as variable Noto Sans CJK is, on Fedora), whose glyphs
  are those of the CFF face;
- a CFF face whose "山" draws a point 60,000 units out, which no TrueType
  glyph can hold.

Beside them, faces of a few digits named anew ("Probe Sans ..."), each the
way a face says, or does not say, that it is made for Simplified Chinese;
and in otf/ the whole face in a file of its own, as Noto's language-specific
OpenType files have it.

Usage: testfaces.py NotoSansCJK-Regular.ttc FOLDER
"""
import io
import os
import sys

from fontTools import subset
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont
from fontTools.varLib.cff import convertCFFtoCFF2

MONO_SC = 7  # Noto Sans Mono CJK SC in NotoSansCJK-Regular.ttc
TEXT = "".join(map(chr, range(0x20, 0x7F))) + "温度报表工艺通道第页共，。：（）°€山﨑"


def subset_face(collection, path, text=TEXT):
    face = TTFont(collection, fontNumber=MONO_SC)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    options.desubroutinize = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(face)
    face.save(path)
    return TTFont(path, recalcBBoxes=False)


def write_cff2(collection, path):
    face = subset_face(collection, path)
    # CFF2 charstrings carry no width: each glyph drawn again without one.
    glyphs = face.getGlyphSet()
    charstrings = face["CFF "].cff.topDictIndex[0].CharStrings
    for name in face.getGlyphOrder():
        pen = T2CharStringPen(None, glyphs)
        glyphs[name].draw(pen)
        charstrings[name].setProgram(pen.getCharString().program)
    convertCFFtoCFF2(face)
    face.save(path)


def write_damaged_cff(collection, path):
    face = subset_face(collection, path)
    name = face.getBestCmap()[ord("山")]
    charstrings = face["CFF "].cff.topDictIndex[0].CharStrings
    charstrings[name].setProgram([30000, 0, "rmoveto", 30000, 0, "rlineto", 0, 500, "rlineto", "endchar"])
    face.save(path)


ENGLISH, PRC, SINGAPORE, TAIWAN, HONG_KONG, MACAO = 0x0409, 0x0804, 0x1004, 0x0404, 0x0C04, 0x1404

# File, English family (name ID 1), and the names beyond it as (name ID,
# Windows language, name).
PROBES = [
    ("ProbeSans-PRC.otf", "Probe Sans", [(1, PRC, "探针黑体")]),
    ("ProbeSans-Singapore.otf", "Probe Sans", [(1, SINGAPORE, "探针黑体")]),
    ("ProbeSans-PRCTypographic.otf", "Probe Sans", [(16, ENGLISH, "Probe Sans"), (16, PRC, "探针黑体")]),
    ("ProbeSans-Traditional.otf", "Probe Sans",
     [(1, TAIWAN, "探針黑體"), (1, HONG_KONG, "探針黑體"), (1, MACAO, "探針黑體")]),
    ("ProbeSans-PRCCopyright.otf", "Probe Sans", [(0, PRC, "版权所有")]),
    # A weight beyond regular and bold names itself in ID 1; the family its
    # weights share is ID 16.
    ("ProbeSansJP-Medium.otf", "Probe Sans JP Medium", [(16, ENGLISH, "Probe Sans JP"), (17, ENGLISH, "Medium")]),
    ("ProbeSansSC.otf", "Probe Sans SC", []),
    ("PROBESansSC.otf", "PROBE Sans SC", []),
]


def write_probes(collection, folder):
    subset_face(collection, f"{folder}/{PROBES[0][0]}", text="0123456789")
    with open(f"{folder}/{PROBES[0][0]}", "rb") as f:
        digits = f.read()
    for file, family, more in PROBES:
        face = TTFont(io.BytesIO(digits), recalcBBoxes=False)
        postscript = file.rsplit(".", 1)[0]
        table = face["name"]
        table.names = []
        for name_id, name in [(1, family), (2, "Regular"), (4, f"{family} Regular"), (6, postscript)]:
            table.setName(name, name_id, 3, 1, ENGLISH)
        for name_id, language, name in more:
            table.setName(name, name_id, 3, 1, language)
        face.save(f"{folder}/{file}")


def write_own_file(collection, path):
    # Its tables copied as they are.
    TTFont(collection, fontNumber=MONO_SC, lazy=True).save(path)


if __name__ == "__main__":
    collection, folder = sys.argv[1], sys.argv[2]
    write_cff2(collection, f"{folder}/NotoSansMonoCJKsc-CFF2.otf")
    write_damaged_cff(collection, f"{folder}/NotoSansMonoCJKsc-DamagedCFF.otf")
    write_probes(collection, folder)
    os.makedirs(f"{folder}/otf", exist_ok=True)
    write_own_file(collection, f"{folder}/otf/NotoSansMonoCJKsc-Regular.otf")

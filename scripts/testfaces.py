"""Faces the report font's tests make from Noto Sans Mono CJK SC, each a
subset holding printable ASCII and the characters below:

- a static CFF2 face (as variable Noto Sans CJK is, on Fedora), whose glyphs
  are those of the CFF face;
- a CFF face whose "山" draws a point 60,000 units out, which no TrueType
  glyph can hold.

Usage: testfaces.py NotoSansCJK-Regular.ttc FOLDER
"""
import sys

from fontTools import subset
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont
from fontTools.varLib.cff import convertCFFtoCFF2

MONO_SC = 7  # Noto Sans Mono CJK SC in NotoSansCJK-Regular.ttc
TEXT = "".join(map(chr, range(0x20, 0x7F))) + "温度报表工艺通道第页共，。：（）°€山﨑"


def subset_face(collection, path):
    face = TTFont(collection, fontNumber=MONO_SC)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    options.desubroutinize = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=TEXT)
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


if __name__ == "__main__":
    collection, folder = sys.argv[1], sys.argv[2]
    write_cff2(collection, f"{folder}/NotoSansMonoCJKsc-CFF2.otf")
    write_damaged_cff(collection, f"{folder}/NotoSansMonoCJKsc-DamagedCFF.otf")

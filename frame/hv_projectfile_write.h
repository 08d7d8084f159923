#pragma once
// The version 3 process document.
#include <QDomDocument>

#include "frame/hv_common_project.h"
#include "frame/hv_xmlstore.h"

namespace projectfile {

// Small writer over one parent element.
class TNode {
public:
    explicit TNode(QDomElement e) : E(std::move(e)) {}
    TNode Group(const char *name)
    {
        QDomElement g = E.ownerDocument().createElement(QString::fromLatin1(name));
        E.appendChild(g);
        return TNode(g);
    }
    TNode Rec() { return Group("Rec"); }
    void Text(const char *name, const QString &v) { WriteXmlText(E, QString::fromLatin1(name), v); }
    void Int(const char *name, int64_t v) { WriteXmlInt(E, QString::fromLatin1(name), v); }
    void Float(const char *name, float v) { WriteXmlFloat(E, QString::fromLatin1(name), v); }
    void Bool(const char *name, bool v) { WriteXmlBool(E, QString::fromLatin1(name), v); }

private:
    QDomElement E;
};

template <class T>
void WriteConveyor(TNode root, const T &part)
{
    TNode c = root.Group("Converyor");
    c.Float("Velo", part.Velo);
    c.Int("VeloUnitLen", part.VeloUnitLen);
    c.Int("VeloUnitTime", part.VeloUnitTime);
    c.Float("Len", part.Len);
    c.Int("LenUnit", part.LenUnit);
}

template <class TRec>
void WriteTimeLimits(TNode r, const TRec &x)
{
    r.Float("TimeLowerLimit", x.TimeLowerLimit);
    r.Float("TimeUpperLimit", x.TimeUpperLimit);
}

template <class TChannel>
TNode WriteChannelBase(TNode g, const TChannel &c)
{
    TNode r = g.Rec();
    r.Int("ID", c.ID);
    r.Text("Name", c.Name);
    r.Int("Color", c.Color);
    r.Float("POSX", c.POSX);
    r.Float("POSY", c.POSY);
    return r;
}

// The kind parts, in the order their elements follow the common part.
void WriteReflow(TNode root, const TReflowOvenProjectDef &ro);
void WriteWave(TNode root, const TWaveSolderProjectDef &ws);

// The whole document; "Graph"/"FileName" holds the file-name part of
// GraphFileName.
QDomDocument BuildProjectDocument(const TProjectDef &def);
// False for a record the reader would refuse: a blank name, an unknown
// kind, a conveyor out of range, a laminator without phases.
bool IsWritableProject(const TProjectDef &def);

} // namespace projectfile

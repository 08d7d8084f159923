#include "fixture_doc.h"

#include "report/qv_pdfcanvas.h"

namespace qv::test {

void BuildFixtureDocument(TPdfDoc &doc)
{
    doc.StartDocument();
    doc.GetRoot()->SetPageMode(TPdfPageMode::pmUseNone);
    doc.GetRoot()->SetPageLayout(TPdfPageLayout::plSinglePage);
    TPdfInfo *info = doc.GetInfo();
    info->SetAuthor("QV");
    info->SetCreationDate(0);
    info->SetCreator("");
    info->SetKeywords("");
    info->SetSubject("");
    info->SetTitle("Fixture");
    info->SetModDate(0);
    doc.AddPage();
    TPdfCanvas &c = *doc.GetCanvas();
    c.SetPageWidth(842);
    c.SetPageHeight(596);
    c.DrawTextInBox({40, 560, 240, 540}, "Hello (PDF)", 0, false);
    c.SelectFont("SimSun", 12);
    c.DrawTextInBox({40, 530, 240, 510}, QString::fromUtf8("温度"), 2, true);
    c.SetLineWidth(0.5);
    c.MoveTo(40, 500);
    c.LineTo(240, 500);
    c.Stroke();
}

} // namespace qv::test

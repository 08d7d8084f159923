/*
 * Implements the statistic-column chooser: a string grid whose first pe::kStatColFixedCols columns
 * are fixed label columns and whose other columns are check boxes. One Init filler records the
 * mode and builds a pe::TStatColTable from the matching channel list, and ShowTable loads that
 * table into the grid. Select all, select none and header clicks all read the grid back with
 * Table(), change the table and show it again, so the grid plus titles_ and mode_ is the whole
 * state. On OK the table is applied to the channel list of the recorded mode and Accepted is set.
 */
#include "process/ui/hv_customstatcolshowing.h"

#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include "platform/ui/qv_stringgrid.h"

#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace sres = hv_customstatcolshowing_res;

TfHVCustomStatColShowing::TfHVCustomStatColShowing(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fHVCustomStatColShowing"));
    setFont(QFont(UiFontName()));
    setWindowTitle(sres::caption);
    resize(760, 420);
    lPrompt = new QLabel(sres::prompt.Str(), this);
    lPrompt->setGeometry(12, 8, 600, 22);
    sgStatColShowing = new qv::TQVStringGrid(this);
    sgStatColShowing->setObjectName(QStringLiteral("sgStatColShowing"));
    sgStatColShowing->setGeometry(12, 34, 736, 330);
    sgStatColShowing->SetEditable(true);
    sgStatColShowing->SetDefaultRowHeight(22);
    // Clicks on row headers are ignored; only column headers go on to the inversion.
    sgStatColShowing->OnHeaderClick = [this](qv::TQVStringGrid *, bool isColumn, int index) {
        if (isColumn)
            sgStatColShowingHeaderClick(index);
    };
    // The fixed columns paint centred on the button face.
    sgStatColShowing->OnDrawCell = [](qv::TQVStringGrid *g, QPainter &p, int col, int row, const QRect &r,
                                      qv::TQVGridDrawState s) {
        if (!s.Fixed) {
            g->DefaultDrawCell(p, col, row, r, s);
            return;
        }
        p.fillRect(r, g->palette().color(QPalette::Button));
        p.setPen(g->palette().color(QPalette::WindowText));
        qv::TQVStringGrid::DrawCellText(p, r, g->Cells(col, row), Qt::AlignCenter);
    };

    alChooser = new qv::TQVActionList(this);
    // Select all and select none read the grid back as a table, pass it to pe::SetAllStatCells
    // with true or false, and redraw the whole grid from the result.
    acSelectAll = alChooser->Add(sres::action_selectall, [this] {
        pe::TStatColTable t = Table();
        pe::SetAllStatCells(t, true);
        ShowTable(t);
    });
    acSelectNone = alChooser->Add(sres::action_selectnone, [this] {
        pe::TStatColTable t = Table();
        pe::SetAllStatCells(t, false);
        ShowTable(t);
    });
    acOk = alChooser->Add(sres::action_ok, [this] { acOkExecute(); });
    acCancel = alChooser->Add(sres::action_cancel, [this] {
        // Accepted is cleared so the opener keeps its own channel definitions.
        Accepted = false;
        reject();
    });
    pe::ui::Button(this, "bSelectAll", acSelectAll, {12, 378, 100, 30});
    pe::ui::Button(this, "bSelectNone", acSelectNone, {118, 378, 100, 30});
    QPushButton *ok = pe::ui::Button(this, "bOk", acOk, {542, 378, 100, 30});
    pe::ui::Button(this, "bCancel", acCancel, {648, 378, 100, 30});
    ok->setDefault(true);
}

void TfHVCustomStatColShowing::InitROStatCols()
{
    // mode_ decides which Apply function OK runs; if no Init call was made it stays kNone and OK
    // accepts without applying anything.
    mode_ = TMode::kReflow;
    ShowTable(pe::BuildROStatCols(ROChannels));
}

void TfHVCustomStatColShowing::InitWSStatCols()
{
    mode_ = TMode::kWave;
    // DoubleWave must already be set, since the wave columns are built from it.
    ShowTable(pe::BuildWSStatCols(WSChannels, DoubleWave));
}

void TfHVCustomStatColShowing::InitLMStatCols()
{
    mode_ = TMode::kLaminator;
    ShowTable(pe::BuildLMStatCols(LMChannels));
}

void TfHVCustomStatColShowing::ShowTable(const pe::TStatColTable &table)
{
    qv::TQVStringGrid *g = sgStatColShowing;
    // The titles are kept so that Table() can rebuild a table with the same header.
    titles_ = table.titles;
    g->SetColCount(static_cast<int>(table.titles.size()));
    // Row 0 is the fixed title row, so the grid has one row more than the table, and table row r
    // shows in grid row r + 1.
    g->SetRowCount(static_cast<int>(table.rows.size()) + 1);
    g->SetFixedRows(1);
    g->SetFixedCols(pe::kStatColFixedCols);
    for (int c = 0; c < table.titles.size(); ++c) {
        qv::TQVGridColumn column;
        column.Title = table.titles[c];
        column.TitleAlignment = Qt::AlignCenter;
        column.Alignment = Qt::AlignCenter;
        // Only the columns from kStatColFixedCols onwards get check boxes.
        column.CheckBox = c >= pe::kStatColFixedCols;
        g->SetColumn(c, column);
        g->SetCells(c, 0, table.titles[c]);
        for (int r = 0; r < table.rows.size(); ++r)
            g->SetCells(c, r + 1, table.rows[r].value(c));
    }
    // Columns as wide as their title and texts + 12 pixels; never narrower.
    const QFontMetrics fm(g->font());
    for (int c = 0; c < table.titles.size(); ++c) {
        int w = fm.horizontalAdvance(table.titles[c]) + 12;
        for (const QStringList &row : table.rows)
            w = std::max(w, fm.horizontalAdvance(row.value(c)) + 12);
        // For example, a 40 px title with a widest text of 70 px gives w = 82; a column already
        // 100 px wide stays at 100.
        g->SetColWidth(c, std::max(g->ColWidths(c), w));
    }
    g->Invalidate();
}

pe::TStatColTable TfHVCustomStatColShowing::Table() const
{
    pe::TStatColTable t;
    t.titles = titles_;
    // Reading starts at row 1 to skip the title row; every cell is taken as its text.
    for (int r = 1; r < sgStatColShowing->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < sgStatColShowing->ColCount(); ++c)
            row << sgStatColShowing->Cells(c, r);
        t.rows << row;
    }
    return t;
}

void TfHVCustomStatColShowing::sgStatColShowingHeaderClick(int col)
{
    // Clicks on the fixed label columns change nothing.
    if (col < pe::kStatColFixedCols)
        return;
    // Committing first puts a cell still being edited into the table before the column is
    // inverted.
    sgStatColShowing->CommitEditor();
    pe::TStatColTable t = Table();
    pe::InvertStatColumn(t, col);
    ShowTable(t);
}

void TfHVCustomStatColShowing::acOkExecute()
{
    // Accepted stays false until the apply step for the current mode has run.
    Accepted = false;
    sgStatColShowing->CommitEditor();
    const pe::TStatColTable t = Table();
    switch (mode_) {
    case TMode::kReflow: pe::ApplyROStatCols(t, ROChannels); break;
    case TMode::kWave: pe::ApplyWSStatCols(t, DoubleWave, WSChannels); break;
    case TMode::kLaminator: pe::ApplyLMStatCols(t, LMChannels); break;
    case TMode::kNone: break;
    }
    Accepted = true;
    accept();
}

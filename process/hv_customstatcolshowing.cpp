/*
 * A dialog in which the user ticks, for each channel, which statistics columns are shown, for one
 * of three process kinds. The caller sets the matching channel list, then calls one Init*StatCols,
 * which records the mode and fills the grid from a TStatColTable. Select all, select none and
 * header clicks each read the grid back with Table(), change that table with a pe function and
 * show it again. OK writes the ticks back into the channel list chosen by the mode and sets
 * Accepted before accepting.
 */
#include "process/hv_customstatcolshowing.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "frame/hv_common_units.h"
#include "process/hv_projecteditor_ui.h"

namespace sres = hv_customstatcolshowing_res;

TfHVCustomStatColShowing::TfHVCustomStatColShowing(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fHVCustomStatColShowing"));
    setFont(QFont(UiFontName()));
    setWindowTitle(sres::caption);
    resize(760, 420);
    lPrompt = new QLabel(sres::prompt.Str(), this);
    lPrompt->setGeometry(12, 8, 600, 22);
    sgStatColShowing = new QTableWidget(this);
    sgStatColShowing->setObjectName(QStringLiteral("sgStatColShowing"));
    sgStatColShowing->setGeometry(12, 34, 736, 330);
    sgStatColShowing->verticalHeader()->setVisible(false);
    sgStatColShowing->verticalHeader()->setDefaultSectionSize(22);
    // A header click inverts a whole flag column.
    connect(sgStatColShowing->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { sgStatColShowingHeaderClick(col); });

    alChooser = new qv::TQVActionList(this);
    acSelectAll = alChooser->Add(sres::action_selectall, [this] {
        // Buttons change the table and redisplay it, never the grid items directly.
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
        // Accepted is cleared so that a cancel never reads as success.
        Accepted = false;
        reject();
    });
    pe::ui::Button(this, "bSelectAll", acSelectAll, {12, 378, 100, 30});
    pe::ui::Button(this, "bSelectNone", acSelectNone, {118, 378, 100, 30});
    QPushButton *ok = pe::ui::Button(this, "bOk", acOk, {542, 378, 100, 30});
    pe::ui::Button(this, "bCancel", acCancel, {648, 378, 100, 30});
    // As the default button, OK is triggered by Enter.
    ok->setDefault(true);
}

void TfHVCustomStatColShowing::InitROStatCols()
{
    // The mode picks which Apply function OK calls. ROChannels must already hold the channels.
    mode_ = TMode::kReflow;
    ShowTable(pe::BuildROStatCols(ROChannels));
}

void TfHVCustomStatColShowing::InitWSStatCols()
{
    mode_ = TMode::kWave;
    ShowTable(pe::BuildWSStatCols(WSChannels, DoubleWave));
}

void TfHVCustomStatColShowing::InitLMStatCols()
{
    mode_ = TMode::kLaminator;
    ShowTable(pe::BuildLMStatCols(LMChannels));
}

void TfHVCustomStatColShowing::ShowTable(const pe::TStatColTable &table)
{
    QTableWidget *g = sgStatColShowing;
    // The titles are kept because Table() does not read them back from the header.
    titles_ = table.titles;
    g->setColumnCount(static_cast<int>(table.titles.size()));
    g->setRowCount(static_cast<int>(table.rows.size()));
    g->setHorizontalHeaderLabels(table.titles);
    const QPalette pal = g->palette();
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.titles.size(); ++c) {
            auto *item = new QTableWidgetItem;
            // value() yields an empty string for a row shorter than the titles.
            const QString text = table.rows[r].value(c);
            // The leading fixed columns are read-only centred text with the button colours; every
            // other column is a check item, checked when the value is "1".
            if (c < pe::kStatColFixedCols) {
                item->setText(text);
                item->setFlags(Qt::ItemIsEnabled);
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(pal.button());
                item->setForeground(pal.windowText());
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
            }
            g->setItem(r, c, item);
        }
    // Columns as wide as their title and texts + 12 pixels (a check box
    // counts as its box); never narrower than before.
    const QFontMetrics fm(g->font());
    for (int c = 0; c < table.titles.size(); ++c) {
        int w = fm.horizontalAdvance(table.titles[c]) + 12;
        for (const QStringList &row : table.rows)
            w = std::max(w, fm.horizontalAdvance(row.value(c)) + 12);
        // A column whose title measures 50 pixels asks for 62. If it is already 80 wide it stays
        // at 80, and no column goes below 36.
        g->setColumnWidth(c, std::max(g->columnWidth(c), std::max(w, 36)));
    }
}

pe::TStatColTable TfHVCustomStatColShowing::Table() const
{
    pe::TStatColTable t;
    t.titles = titles_;
    for (int r = 0; r < sgStatColShowing->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < sgStatColShowing->columnCount(); ++c) {
            const QTableWidgetItem *item = sgStatColShowing->item(r, c);
            // Fixed columns give back their text. Check columns give "1" or "0", and a missing
            // item counts as "0".
            if (c < pe::kStatColFixedCols)
                row << (item ? item->text() : QString());
            else
                row << QString::fromLatin1(item && item->checkState() == Qt::Checked ? "1" : "0");
        }
        t.rows << row;
    }
    return t;
}

void TfHVCustomStatColShowing::sgStatColShowingHeaderClick(int col)
{
    // Clicks on the fixed columns' headers change nothing.
    if (col < pe::kStatColFixedCols)
        return;
    pe::TStatColTable t = Table();
    pe::InvertStatColumn(t, col);
    ShowTable(t);
}

void TfHVCustomStatColShowing::acOkExecute()
{
    // Accepted becomes true only after the apply step; kNone applies nothing but still accepts.
    Accepted = false;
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

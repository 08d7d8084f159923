// The editor's grid mechanics: statistic-grid rows, the marked cell, the
// zone grid and the channel grids of the three kinds.
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QCheckBox>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/qv_msgsink.h"
#include "process/ui/hv_customstatcolshowing.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_gridcells.h"
#include "process/hv_projecteditor_headers.h"
#include "process/hv_projecteditor_markers.h"
#include "process/hv_projecteditor_res.h"
#include "process/hv_projecteditor_rostats.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace res = hv_projecteditor_res;

// ---- statistic grids ----

void TfHVProjectEditor::PrepareStatGrid(pe::TEditorGrid *grid, const std::array<QStringList, 2> &headers,
                                        const QStringList &tags, bool clearsOnKeyUp)
{
    // The first header row decides the column count; a shorter second row gives empty captions
    // through value().
    const int cols = static_cast<int>(headers[0].size());
    grid->ClearAll();
    grid->SetCols(cols);
    // Three rows: the two header rows plus one blank data row, which NumberDataRows labels "1".
    grid->SetRows(3);
    grid->SetFixedRows(2);
    grid->SetFixedCols(1);
    grid->TwoRowHeader = true;
    grid->PaintsMarkedCell = true;
    grid->TagTexts = tags;
    for (int c = 0; c < cols; ++c) {
        grid->SetCells(c, 0, headers[0].value(c));
        grid->SetCells(c, 1, headers[1].value(c));
    }
    pe::NumberDataRows(grid, 2);
    pe::AutoSizeChannelColumns(grid);
    // Reset first, so a grid prepared again without clearsOnKeyUp drops the handler from an
    // earlier call.
    grid->OnKeyUp = nullptr;
    if (clearsOnKeyUp)
        grid->OnKeyUp = [this](qv::TQVStringGrid *sender, int, Qt::KeyboardModifiers) {
            // A key release clears the mark only when it comes from the grid that is currently
            // marked.
            if (MarkedGrid == sender)
                ClearMarkedCell();
        };
    grid->Invalidate();
}

void TfHVProjectEditor::PrepareAboveTempGrid(pe::TEditorGrid *grid)
{
    const THVDisplayUnits units = CurrentDisplayUnits();
    // The headers carry the current temperature and time units; this grid has no tag texts.
    PrepareStatGrid(grid, pe::ROListHeaders(pe::TROList::kAboveTemp, units.TEMPUNIT, units.TIMEUNIT), {}, true);
}

void TfHVProjectEditor::FillStatRows(pe::TEditorGrid *grid, const QVector<pe::TStatRowFill> &rows)
{
    // With no rows the grid keeps the single blank data row it was prepared with.
    if (rows.isEmpty())
        return;
    // Two header rows plus one per entry: 3 entries give 5 rows, with data in rows 2 to 4 numbered
    // 1 to 3.
    grid->SetRows(static_cast<int>(rows.size()) + 2);
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows[i].size(); ++c)
            if (rows[i][c])
                pe::SetCell(grid, c + 1, i + 2, *rows[i][c]);
    pe::NumberDataRows(grid, 2);
}

void TfHVProjectEditor::RemoveEmptyStatRows(pe::TEditorGrid *grid, pe::TEmptyTest test)
{
    pe::TTableRows rows(grid);
    pe::RemoveEmptyRows(rows, test);
    // Renumbering follows because removal shifts the rows below.
    pe::NumberDataRows(grid, 2);
}

void TfHVProjectEditor::CreateRowButtons(QWidget *page, pe::TEditorGrid *grid, pe::TEmptyTest test, QPoint at,
                                         qv::TQVAction *&add, qv::TQVAction *&remove, std::function<bool()> allowed)
{
    // The buttons act on the grid's current row while the grid has the focus.
    auto enabled = [grid, allowed] { return grid->hasFocus() && (!allowed || allowed()); };
    // Inserts relative to the current row. A negative result means no row was added; otherwise the
    // cursor moves to column 1 of the new row.
    add = alEditor->Add(QStringLiteral("+"), [grid, test] {
        pe::TTableRows rows(grid);
        const int added = pe::InsertGridRow(rows, grid->Row(), test);
        pe::NumberDataRows(grid, 2);
        if (added >= 0)
            grid->SetCurrentCell(1, added);
    }, enabled);
    remove = alEditor->Add(QStringLiteral("-"), [grid] {
        pe::TTableRows rows(grid);
        pe::DeleteGridRow(rows, grid->Row());
        pe::NumberDataRows(grid, 2);
    }, enabled);
    // 26-pixel buttons, the second placed 28 pixels right of the first, which leaves a 2-pixel
    // gap.
    pe::ui::ToolButton(page, "", add, {at.x(), at.y(), 26, 24});
    pe::ui::ToolButton(page, "", remove, {at.x() + 28, at.y(), 26, 24});
}

void TfHVProjectEditor::ClearMarkedCell()
{
    if (MarkedGrid) {
        // The grid's own mark is reset and the grid repainted so the red cell disappears; the
        // editor's record is reset below.
        MarkedGrid->MarkedCol = MarkedGrid->MarkedRow = -1;
        MarkedGrid->Invalidate();
    }
    MarkedGrid = nullptr;
    MarkedCol = MarkedRow = -1;
}

void TfHVProjectEditor::CommitOpenEdits()
{
    // Commits the in-place editor of all 13 listed grids, the three laminating phases included.
    // ShowStatColChooser calls this before reading a channel grid.
    for (pe::TEditorGrid *grid : {sgTempZones, sgLMPhaseSetting, lmPhase[0].sgAboveTemp, lmPhase[1].sgAboveTemp,
                                  lmPhase[2].sgAboveTemp, sgROChannelDef, sgWSChannelDef, sgLMChannelDef,
                                  sgROHeatingTime, sgAboveTemp, sgCoolingTime, sgHeatingSlope, sgCoolingSlope})
        grid->CommitEditor();
}


// ---- zone grid ----

bool TfHVProjectEditor::ReadZoneCount(bool messages, int &count)
{
    // On success count holds the parsed value.
    if (pe::ReadZoneCount(leTempZoneAmount->text(), count))
        return true;
    // A failure is only reported when messages is set; either way false is returned.
    if (messages)
        ReportEditFailure(res::hint_invalidtempzoneamount, leTempZoneAmount);
    return false;
}

void TfHVProjectEditor::SetZoneRows(int n)
{
    // A count of zero or less empties the grid in both directions.
    if (n <= 0) {
        sgTempZones->SetRows(0);
        sgTempZones->SetCols(0);
        return;
    }
    // One header row plus one row per zone.
    sgTempZones->SetRows(n + 1);
    QString titles;
    // Reflow ovens use the three-column format for single zones and the four-column one for dual
    // zones; wave solder always uses three. Any other oven type gets no titles.
    if (rbReflowOven->isChecked())
        titles = rbROTZTypeSingle->isChecked() ? res::colheaderfmt_tempzone_3.Str() : res::colheaderfmt_tempzone_4.Str();
    else if (rbWaveSolder->isChecked())
        titles = res::colheaderfmt_tempzone_3;
    // Without titles, the rows are set but the columns keep their previous count and captions.
    if (titles.isEmpty())
        return;
    const QStringList captions = pe::SplitCaptions(titles);
    const int old = sgTempZones->ColCount();
    sgTempZones->SetCols(static_cast<int>(captions.size()));
    const QFontMetrics fm(sgTempZones->font());
    for (int c = 0; c < captions.size(); ++c) {
        // Only columns new to the grid start at 64 pixels; existing ones keep their width as the
        // floor.
        if (c >= old)
            sgTempZones->SetColWidth(c, 64);
        pe::SetFixedCell(sgTempZones, c, 0, captions[c]);
        // Widened to the caption plus 16 when that is wider: a 70-pixel caption gives 86. Columns
        // are never narrowed here.
        sgTempZones->SetColWidth(c, std::max(sgTempZones->ColWidths(c), fm.horizontalAdvance(captions[c]) + 16));
    }
}

void TfHVProjectEditor::RefreshZoneGrid()
{
    int n = 0;
    if (ReadZoneCount(true, n))
        SetZoneRows(n);
    // Follows the zone type even when the count failed to read.
    cbROSameTemp->setEnabled(rbROTZTypeDual->isChecked());
}

// ---- channel grids ----

pe::TEditorGrid *TfHVProjectEditor::ChannelGridOf(int32_t kind) const
{
    // 0 is reflow and 1 is wave solder; any other kind falls to the laminator.
    return kind == 0 ? sgROChannelDef : kind == 1 ? sgWSChannelDef : sgLMChannelDef;
}

QComboBox *TfHVProjectEditor::ChannelCountBoxOf(int32_t kind) const
{
    return kind == 0 ? cmbChannelCount : kind == 1 ? cmbWSChannelCount : cmbLMChannelCount;
}

namespace {

QString GroupIndexToText(int32_t group)
{
    // Only 1 maps to the second entry; every other group value shows the first.
    return pe::SplitCaptions(hv_projecteditor_res::strlst_rosensorgroup).value(group == 1 ? 1 : 0);
}

int32_t GroupTextToIndex(const QString &text)
{
    // Any text other than the second entry reads back as 0, so an unknown or empty cell becomes
    // group 0.
    return text == pe::SplitCaptions(hv_projecteditor_res::strlst_rosensorgroup).value(1) ? 1 : 0;
}

QString BoardSideIndexToText(int32_t side)
{
    return pe::SplitCaptions(hv_projecteditor_res::strlst_wssensorpoxz).value(side == 1 ? 1 : 0);
}

int32_t BoardSideTextToIndex(const QString &text)
{
    return text == pe::SplitCaptions(hv_projecteditor_res::strlst_wssensorpoxz).value(1) ? 1 : 0;
}

void ShowColorCell(pe::TEditorGrid *grid, int row, TColor color)
{
    // The colour column holds the colour as decimal text, which DrawCell turns into a filled
    // rectangle.
    grid->SetCells(2, row, QString::number(color));
}

// The channel list of a kind as (number, colour, name, column-3 text) per
// channel.
struct TChannelView {
    // Number of channels; the functions below take indexes from 0 to count - 1.
    int count = 0;
    // The lambdas hold a reference to the project's channel vector, so a view stays usable only
    // while that TProjectDef lives.
    std::function<int(int)> id;
    std::function<TColor(int)> color;
    std::function<QString(int)> name;
    std::function<QString(int)> column3;   // empty function: no column 3
};

TChannelView ViewOf(const TProjectDef &def, int32_t kind)
{
    TChannelView v;
    if (kind == 0) {
        const auto &c = def.ReflowOven.Channels;
        v.count = static_cast<int>(c.size());
        v.id = [&c](int i) { return static_cast<int>(c[i].ID); };
        v.color = [&c](int i) { return static_cast<TColor>(c[i].Color); };
        v.name = [&c](int i) { return c[i].Name; };
        // Reflow channels show their group in column 3.
        v.column3 = [&c](int i) { return GroupIndexToText(c[i].GROUP); };
    } else if (kind == 1) {
        const auto &c = def.WaveSolder.ChannelDefs;
        v.count = static_cast<int>(c.size());
        v.id = [&c](int i) { return static_cast<int>(c[i].ID); };
        v.color = [&c](int i) { return static_cast<TColor>(c[i].Color); };
        v.name = [&c](int i) { return c[i].Name; };
        // Wave-solder channels show their board side in column 3.
        v.column3 = [&c](int i) { return BoardSideIndexToText(c[i].POSZ); };
    } else {
        const auto &c = def.Laminator.Channels;
        v.count = static_cast<int>(c.size());
        v.id = [&c](int i) { return static_cast<int>(c[i].ID); };
        v.color = [&c](int i) { return static_cast<TColor>(c[i].Color); };
        // column3 stays empty for the laminator, so ShowChannelRow writes nothing in column 3.
        v.name = [&c](int i) { return c[i].Name; };
    }
    return v;
}

// Row i + 1 shows channel i: its own channel number, name, colour and
// column-3 text.
void ShowChannelRow(pe::TEditorGrid *grid, const TChannelView &view, int i)
{
    // The channel number goes into the fixed column 0 as a caption.
    pe::SetFixedCell(grid, 0, i + 1, QString::number(view.id(i)));
    grid->SetCells(1, i + 1, view.name(i));
    ShowColorCell(grid, i + 1, view.color(i));
    if (view.column3)
        grid->SetCells(3, i + 1, view.column3(i));
}

} // namespace

void TfHVProjectEditor::SetChannelCountOf(int32_t kind)
{
    QComboBox *box = ChannelCountBoxOf(kind);
    int n = 0;
    const pe::TCountCheck check = pe::ReadChannelCount(box->currentText(), n);
    // On a bad count the box gets the focus and the message is shown; the grid and channels stay
    // as they were.
    if (check != pe::TCountCheck::kOk) {
        box->setFocus();
        ReportFailure(pe::ChannelCountMessage(check));
        return;
    }
    // Not afresh, so existing channels and their rows are kept.
    SetChannelRows(kind, n, false);
}

void TfHVProjectEditor::SetChannelRows(int32_t kind, int n, bool afresh)
{
    pe::TEditorGrid *grid = ChannelGridOf(kind);
    TProjectDef &def = ProjectDef();
    // Afresh cuts the grid to its header and empties the channel list, so every row is refilled
    // from the new definitions.
    if (afresh) {
        grid->SetRows(1);
        if (kind == 0)
            def.ReflowOven.Channels.clear();
        else if (kind == 1)
            def.WaveSolder.ChannelDefs.clear();
        else
            def.Laminator.Channels.clear();
    }
    const QString header = kind == 0   ? res::rowheader_rochanneldef.Str()
                           : kind == 1 ? res::rowheader_wschanneldef.Str()
                                       : res::rowheader_lmchanneldef.Str();
    const QStringList captions = pe::SplitCaptions(header);
    grid->SetCols(static_cast<int>(captions.size()));
    // Row count before resizing, at least 1, so oldRows - 1 counts data rows that already exist.
    const int oldRows = std::max(1, grid->RowCount());
    grid->SetRows(n + 1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    grid->ColorColumn = 2;
    qv::TQVGridColumn colour = grid->Column(2);
    // Colour cells are not typed in; they change only through the double-click chooser.
    colour.ReadOnly = true;
    grid->SetColumn(2, colour);
    // Reflow and wave-solder grids offer column 3 as a pick list of groups or board sides; the
    // laminator has no column 3.
    if (kind != 2) {
        qv::TQVGridColumn place = grid->Column(3);
        place.PickList = pe::SplitCaptions(kind == 0 ? res::strlst_rosensorgroup.Str() : res::strlst_wssensorpoxz.Str());
        grid->SetColumn(3, place);
    }
    grid->OnDblClick = [this, kind](qv::TQVStringGrid *, int col, int row) {
        // Only data-row cells in the colour column open the chooser.
        if (row >= 1 && col == 2)
            ChooseChannelColor(kind, row, col);
    };
    for (int c = 0; c < captions.size(); ++c)
        pe::SetFixedCell(grid, c, 0, captions[c]);
    // Channel count before the list is resized to n.
    const int before = pe::ChannelCountOf(def, kind);
    if (kind == 0)
        SetROChannelCount(def.ReflowOven.Channels, n);
    else if (kind == 1)
        SetWSChannelCount(def.WaveSolder.ChannelDefs, n);
    else
        SetLMChannelCount(def.Laminator.Channels, n);
    const TChannelView view = ViewOf(def, kind);
    // Rows that already showed a channel keep their texts, including unsaved edits. Only new
    // channels are written: with 4 channels, 4 data rows and n = 6, rows 5 and 6 are filled. After
    // afresh, before is 0, so all rows are filled.
    for (int i = std::min(before, oldRows - 1); i < n; ++i)
        ShowChannelRow(grid, view, i);
    {
        // QSignalBlocker keeps the box from emitting change signals while its text is set to the
        // new count.
        const QSignalBlocker block(ChannelCountBoxOf(kind));
        ChannelCountBoxOf(kind)->setCurrentText(QString::number(n));
    }
    pe::AutoSizeChannelColumns(grid);
    DrawPicture();
    grid->Invalidate();
}

void TfHVProjectEditor::FillChannelGrid(int32_t kind)
{
    const int count = pe::ChannelCountOf(ProjectDef(), kind);
    if (count == 0) {
        // A project without channels starts afresh with the default count for new projects.
        SetChannelRows(kind, kNewProjectChannelCount, true);
        return;
    }
    // With an unchanged count SetChannelRows may show no rows, so every row is written explicitly
    // below to mirror the definitions.
    SetChannelRows(kind, count, false);
    pe::TEditorGrid *grid = ChannelGridOf(kind);
    const TChannelView view = ViewOf(ProjectDef(), kind);
    for (int i = 0; i < count; ++i)
        ShowChannelRow(grid, view, i);
    pe::AutoSizeChannelColumns(grid);
}

namespace {

template <class Def, class Extra>
bool ReadChannels(TfHVProjectEditor &w, pe::TEditorGrid *grid, QVector<Def> &channels, Extra extra)
{
    // Returns false without a message when there are no channels or the grid's data rows do not
    // match them one to one.
    if (channels.isEmpty() || grid->RowCount() != channels.size() + 1)
        return false;
    // Each definition keeps its own channel number, and its name unless the
    // user changed the cell.
    QVector<Def> out = channels;
    for (int i = 0; i < out.size(); ++i) {
        const QString name = grid->Cells(1, i + 1);
        // An unchanged name is kept exactly as stored; only an edited one is trimmed.
        if (name != out[i].Name)
            out[i].Name = name.trimmed();
        int32_t color = 0;
        // Colours must lie between 0 and 0xFFFFFF. The first bad cell is reported with its
        // position and ends the read.
        if (!ParseIntInRange(grid->Cells(2, i + 1), color, 0, 0xFFFFFF, true)) {
            w.ReportCellFailure(hv_projecteditor_res::hint_invalidchannelcolor, grid, 2, i + 1);
            return false;
        }
        out[i].Color = color;
        // The kind-specific reader turns the column-3 text into the group or board side.
        extra(out[i], grid->Cells(3, i + 1));
    }
    // Written back only after every row has passed.
    channels = out;
    return true;
}

} // namespace

bool TfHVProjectEditor::ReadChannelGrid(int32_t kind, TProjectDef &work)
{
    pe::TEditorGrid *grid = ChannelGridOf(kind);
    if (kind == 0)
        return ReadChannels(*this, grid, work.ReflowOven.Channels,
                            [](TROChannelDef &d, const QString &t) { d.GROUP = GroupTextToIndex(t); });
    if (kind == 1)
        return ReadChannels(*this, grid, work.WaveSolder.ChannelDefs,
                            [](TWSChannelDef &d, const QString &t) { d.POSZ = BoardSideTextToIndex(t); });
    // Laminator channels have no column 3, so the extra step does nothing.
    return ReadChannels(*this, grid, work.Laminator.Channels, [](TLMChannelDef &, const QString &) {});
}

void TfHVProjectEditor::ChooseChannelColor(int32_t kind, int row, int col)
{
    pe::TEditorGrid *grid = ChannelGridOf(kind);
    int32_t current = 0;
    // The cell's colour becomes the starting choice in the dialog.
    ParseIntInRange(grid->Cells(col, row), current, 0, 0xFFFFFF, true);
    // The 20 static colours of the Windows system palette.
    static const QList<uint32_t> custom = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
        0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    uint32_t color = static_cast<uint32_t>(current);
    if (!qv::MessageSink().ChooseColor(color, custom))
        return;
    ShowColorCell(grid, row, color);
    TProjectDef &def = ProjectDef();
    // Grid row 1 is channel 0. A row past the channel list only updates the grid cell.
    const int i = row - 1;
    if (kind == 0 && i < def.ReflowOven.Channels.size())
        def.ReflowOven.Channels[i].Color = static_cast<int32_t>(color);
    else if (kind == 1 && i < def.WaveSolder.ChannelDefs.size())
        def.WaveSolder.ChannelDefs[i].Color = static_cast<int32_t>(color);
    else if (kind == 2 && i < def.Laminator.Channels.size())
        def.Laminator.Channels[i].Color = static_cast<int32_t>(color);
    DrawPicture();
}

void TfHVProjectEditor::ShowStatColChooser(int32_t kind)
{
    // Open edits are committed and the grid read into a copy; if the read fails, nothing in the
    // project changes.
    CommitOpenEdits();
    TProjectDef &def = ProjectDef();
    TProjectDef work = def;
    if (!ReadChannelGrid(kind, work))
        return;
    // Only this kind's channel list is copied back, so edits to other parts of the copy are
    // discarded.
    if (kind == 0)
        def.ReflowOven.Channels = work.ReflowOven.Channels;
    else if (kind == 1)
        def.WaveSolder.ChannelDefs = work.WaveSolder.ChannelDefs;
    else
        def.Laminator.Channels = work.Laminator.Channels;
    TfHVCustomStatColShowing chooser(this);
    if (kind == 0) {
        chooser.ROChannels = def.ReflowOven.Channels;
        chooser.InitROStatCols();
    } else if (kind == 1) {
        chooser.WSChannels = def.WaveSolder.ChannelDefs;
        // Wave solder also passes the double-wave choice to the chooser.
        chooser.DoubleWave = cbWSDoubleWave->isChecked();
        chooser.InitWSStatCols();
    } else {
        chooser.LMChannels = def.Laminator.Channels;
        chooser.InitLMStatCols();
    }
    // A runner, when set, replaces the modal exec.
    if (StatColChooserRunner)
        StatColChooserRunner(chooser);
    else
        chooser.exec();
    // Only an accepted chooser writes its channel list back into the project.
    if (!chooser.Accepted)
        return;
    if (kind == 0)
        def.ReflowOven.Channels = chooser.ROChannels;
    else if (kind == 1)
        def.WaveSolder.ChannelDefs = chooser.WSChannels;
    else
        def.Laminator.Channels = chooser.LMChannels;
}

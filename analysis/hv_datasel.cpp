/*
 * A dialog that lists the curve data files of a folder, filters them by process, line, oven and
 * record date, and previews the selected file's channels in a chart. Choosing a folder stores it
 * in the system settings and runs refresh. Refresh rereads the files, rebuilds the three filter
 * combos while keeping their old choices where it can, and then runs the filter. The filter stores
 * the indexes of the matching files in ShownRows and refills the list in the current sort order.
 * Each row keeps its file's path under a user role in its first column, and selection, loading,
 * sorting and removal all find the file through that path.
 */
#include "analysis/hv_datasel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_datasel_res.h"
#include "analysis/hv_dataanalysis_ui.h"
#include "controls/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_projectfile.h"
#include "frame/qvu_common.h"
#include "frame/ui/qvu_common_grid.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_actionlist.h"

using namespace hv_datasel_res;

namespace {

// One width per list column, in the order of the header labels set in CreateLayout.
constexpr int kColumnWidths[dcColumnCount] = {100, 150, 150, 80, 80, 70};
// Each row's file path is stored under this role in column 0. Files are found through this path,
// never through the texts shown.
constexpr int kPathRole = Qt::UserRole;

// Grid lines between the cells of the list.
class TGridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the cell as usual, then its right and bottom edges in the palette's mid colour.
    // Neighbouring cells therefore share one line between them.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, option, index);
        p->save();
        p->setPen(option.palette.color(QPalette::Mid));
        const QRect r = option.rect;
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

QLabel *Header(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton *Button(qv::TQVAction *action, QWidget *parent)
{
    auto *b = new QPushButton(action->text(), parent);
    b->setAutoDefault(false);
    // The button mirrors the action. A click executes the action, and every change to the action
    // copies its enabled state onto the button.
    QObject::connect(b, &QPushButton::clicked, action, [action] { action->Execute(); });
    QObject::connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    b->setEnabled(action->isEnabled());
    return b;
}

// Copies a combo's items and current index into the plain form the filter logic works on.
// SetComboState does the reverse.
TFilterCombo ComboState(const QComboBox *box)
{
    TFilterCombo c;
    for (int i = 0; i < box->count(); ++i)
        c.Items << box->itemText(i);
    c.Index = box->currentIndex();
    return c;
}

void SetComboState(QComboBox *box, const TFilterCombo &c)
{
    box->clear();
    box->addItems(c.Items);
    box->setCurrentIndex(c.Index);
}

} // namespace

// The order of these steps matters. The actions must exist before the layout builds buttons from
// them. The combos also need their two fixed items before acClear sets index 0 and runs the first
// filter.
TfHVDataSel::TfHVDataSel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(QFont(UiFontName()));
    resize(1000, 620);
    CreateActions();
    CreateLayout();
    SetupPreviewChart();
    for (QComboBox *c : {cmbProjectSel, cmbLineSel, cmbOvenSel})
        SetComboState(c, ResetFilterCombo());
    // Resets the filter controls and filters once, before any folder has been read.
    acClear->Execute();
}

void TfHVDataSel::CreateActions()
{
    alDataSel = new qv::TQVActionList(this);
    acFilter = alDataSel->Add(acfilter, [this] { acFilterExecute(); });
    acClear = alDataSel->Add(acclear, [this] { acClearExecute(); });
    acSelectDataPath = alDataSel->Add(acselectdatapath, [this] {
        // An empty answer leaves the current folder unchanged, and SetDataPath ignores it as well.
        const QString folder = qv::MessageSink().FolderName(hint_selectdatapath, SysCfg.LASTHISDATAPATH);
        if (!folder.isEmpty())
            SetDataPath(folder);
    });
    acRestoreDefaultDataPath = alDataSel->Add(acrestoredefaultdatapath, [this] { SetDataPath(DataPath); });
    acRefresh = alDataSel->Add(acrefresh, [this] { acRefreshExecute(); });
    acLoad = alDataSel->Add(
        acload,
        [this] {
            // value(0) gives an empty string when nothing is selected. The enable test below
            // allows Load only when exactly one selected row names an existing file.
            SelectedFile = SelectedPaths().value(0);
            Accepted = true;
            accept();
        },
        [this] {
            const QStringList paths = SelectedPaths();
            return paths.size() == 1 && QFileInfo(paths[0]).isFile();
        });
    // Enabled while at least one row is selected.
    acRemove = alDataSel->Add(acremove, [this] { acRemoveExecute(); }, [this] { return !SelectedPaths().isEmpty(); });
    acClose = alDataSel->Add(acclose, [this] {
        Accepted = false;
        reject();
    });
}

void TfHVDataSel::CreateLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *listSide = new QWidget(split);
    auto *lv = new QVBoxLayout(listSide);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(Header(lrecordlist, listSide));
    // Extended selection lets several rows be removed at once, while Load needs exactly one.
    lvDataList = new QTreeWidget(listSide);
    lvDataList->setObjectName(QStringLiteral("lvDataList"));
    lvDataList->setColumnCount(dcColumnCount);
    lvDataList->setHeaderLabels({col_curvename, col_project, col_recordtime, col_line, col_oven, col_samplecount});
    for (int c = 0; c < dcColumnCount; ++c)
        lvDataList->setColumnWidth(c, kColumnWidths[c]);
    lvDataList->setRootIsDecorated(false);
    lvDataList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDataList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDataList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDataList->setUniformRowHeights(true);
    lvDataList->setItemDelegate(new TGridLineDelegate(lvDataList));
    // Header clicks drive the sort through ColumnClicked. The view's own sorting is never switched
    // on, so the row order is exactly the order of ShownRows.
    lvDataList->header()->setSectionsClickable(true);
    lvDataList->header()->setStretchLastSection(false);
    lv->addWidget(lvDataList, 1);
    auto *previewSide = new QWidget(split);
    auto *pv = new QVBoxLayout(previewSide);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(Header(lcurvepreview, previewSide));
    scTempCurve = new TQVStaticCurve(previewSide);
    pv->addWidget(scTempCurve, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({640, 360});
    root->addWidget(split, 1);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(lmcurrentpath, this));
    lCurrentPath = new QLabel(this);
    // The Ignored horizontal policy stops a long path from widening the dialog. SetDataPath
    // shortens the text to fit the label instead, and the full path goes into the tooltip.
    lCurrentPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pathRow->addWidget(lCurrentPath, 1);
    root->addLayout(pathRow);
    root->addWidget(CreateFilterGroup());

    auto *buttons = new QHBoxLayout;
    for (qv::TQVAction *a : {acSelectDataPath, acRestoreDefaultDataPath, acRefresh})
        buttons->addWidget(Button(a, this));
    buttons->addStretch(1);
    for (qv::TQVAction *a : {acLoad, acRemove, acClose})
        buttons->addWidget(Button(a, this));
    root->addLayout(buttons);

    // Sorting and selection changes run guarded, so an exception there does not leave the slot.
    connect(lvDataList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { qv::Guarded("data browser", [&] { ColumnClicked(column); }); });
    connect(lvDataList, &QTreeWidget::itemSelectionChanged, this, GuardedSlot([this] { SelectionChanged(); }));
    // A double-click does the same as the Load button.
    connect(lvDataList, &QTreeWidget::itemDoubleClicked, this, [this] { acLoad->Execute(); });
}

QWidget *TfHVDataSel::CreateFilterGroup()
{
    gbFilter = new QGroupBox(gbfilter, this);
    auto *row = new QHBoxLayout(gbFilter);
    // Each call appends a caption label and a combo to the filter row, in the order the calls are
    // made.
    const auto combo = [this, row](const QString &caption, const char *name) {
        row->addWidget(new QLabel(caption, gbFilter));
        auto *c = new QComboBox(gbFilter);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(120);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(c);
        return c;
    };
    cmbProjectSel = combo(lfilterbyproject, "cmbProjectSel");
    cmbLineSel = combo(lfilterbylinename, "cmbLineSel");
    cmbOvenSel = combo(lfilterbyovenname, "cmbOvenSel");
    cbFilterByDate = new QCheckBox(cbfilterbydate, gbFilter);
    row->addWidget(cbFilterByDate);
    for (QDateEdit **d : {&dtpDateFrom, &dtpDateTo}) {
        *d = new QDateEdit(gbFilter);
        (*d)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*d)->setCalendarPopup(true);
        row->addWidget(*d);
    }
    row->addStretch(1);
    row->addWidget(Button(acFilter, gbFilter));
    row->addWidget(Button(acClear, gbFilter));
    return gbFilter;
}

void TfHVDataSel::SetupPreviewChart()
{
    TQVStaticCurve &c = *scTempCurve;
    // The preview chart only views. It is configured once here, and ClearPreview then gives it its
    // empty state of 2 points and a 0 to 100 range.
    c.SetCurveOperationMode(ecomView);
    SetEqualDivisionGrids(c, 10);
    c.CoordStyle().VerGridStyle().SetShowGridMark(false);
    c.SetShowTitleOn(etsShowOnTop);
    c.SetAutoAdjustCoordField(true);
    c.SetFocusCurveWhenSelected(true);
    SetChartFontName(c, UiFontName());
    c.CoordStyle().YAxisStyle().SetAxisMarkStr(TempUnitName());
    ClearPreview();
}

void TfHVDataSel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system. Only a show by the program resets the
    // dialog: no result, newest records first, and the last folder used.
    if (event->spontaneous())
        return;
    qv::Guarded("data browser", [this] {
        Accepted = false;
        SelectedFile.clear();
        SortColumn = dcRecordTime;
        SortDescending = true;
        // A saved folder that no longer exists is ignored by SetDataPath, which leaves the current
        // folder and list in place.
        SetDataPath(SysCfg.LASTHISDATAPATH);
        AutoSizeListViewColumns(lvDataList);
    });
}

void TfHVDataSel::SetDataPath(const QString &Path)
{
    // An empty path, or one that is not an existing folder, changes nothing, including the
    // settings.
    if (Path.isEmpty() || !QFileInfo(Path).isDir())
        return;
    // The cleaned and normalised path is compared with the stored setting. The settings are
    // therefore written only when the folder really changes.
    CurrentPath = NormalizeFolderSetting(QDir::cleanPath(Path));
    if (CurrentPath != SysCfg.LASTHISDATAPATH) {
        SysCfg.LASTHISDATAPATH = CurrentPath;
        SaveSysCfg();
    }
    QString shown;
    // The label's width is taken as at least 80 pixels when the path is shortened, so a label not
    // yet laid out still shows part of the path.
    CompactPathToWidth(CurrentPath, lCurrentPath->fontMetrics(), std::max(80, lCurrentPath->width()), shown);
    lCurrentPath->setText(shown);
    lCurrentPath->setToolTip(CurrentPath);
    acRefresh->Execute();
    ClearPreview();
}

void TfHVDataSel::acRefreshExecute()
{
    // Files is emptied first, so a folder that has vanished gives an empty list and empty combos.
    Files.clear();
    QComboBox *const combos[] = {cmbProjectSel, cmbLineSel, cmbOvenSel};
    TFilterCombo states[3];
    int oldIndex[3];
    QString oldText[3];
    // Each combo's old index and text are kept before the combos are rebuilt from the new files.
    for (int i = 0; i < 3; ++i) {
        oldIndex[i] = combos[i]->currentIndex();
        oldText[i] = combos[i]->currentText();
        states[i] = ResetFilterCombo();
    }
    if (QFileInfo(CurrentPath).isDir())
        Files = ListDataFiles(CurrentPath);
    // Each distinct non-blank process, line and oven name becomes a combo item after the two fixed
    // items, in file order.
    for (const TItemData &f : Files) {
        AddFilterValue(states[0], f.DevData.ProjectName);
        AddFilterValue(states[1], f.DevData.Line);
        AddFilterValue(states[2], f.DevData.Oven);
    }
    for (int i = 0; i < 3; ++i) {
        // A fixed item keeps its index, and a name is found again by its text; otherwise the combo
        // falls back to index 0. For example, old index 3 "Line B" with new items [all, empty,
        // Line A, Line B] gives index 3. If Line B is gone, it gives index 0.
        RestoreFilterSelection(states[i], oldIndex[i], oldText[i]);
        SetComboState(combos[i], states[i]);
    }
    // Refilters with the rebuilt combos, so ShownRows indexes the new Files.
    acFilter->Execute();
}

void TfHVDataSel::acFilterExecute()
{
    TDataFilter f;
    f.Project = ComboState(cmbProjectSel);
    f.Line = ComboState(cmbLineSel);
    f.Oven = ComboState(cmbOvenSel);
    f.ByDate = cbFilterByDate->isChecked();
    // The date range counts whole days at both ends, because FilterDataFiles compares only the
    // date part.
    if (f.ByDate) {
        const QDate from = dtpDateFrom->date(), to = dtpDateTo->date();
        // A reversed range shows an error, focuses the end date and leaves the list as it was.
        if (to < from) {
            ShowErrorMsg(err_invaliddaterange);
            dtpDateTo->setFocus();
            return;
        }
        f.From = qv::EncodeDateTime(from.year(), from.month(), from.day());
        f.To = qv::EncodeDateTime(to.year(), to.month(), to.day());
    }
    // ShownRows holds indexes into Files. Any change to Files therefore has to be followed by a
    // rebuild of ShownRows.
    ShownRows = FilterDataFiles(Files, f);
    FillList();
}

void TfHVDataSel::FillList()
{
    // Only the shown indexes are sorted, and the rows are rebuilt from scratch on every fill.
    SortDataFiles(ShownRows, Files, SortColumn, SortDescending);
    // Updates and signals are off while the list is rebuilt, so clearing it does not fire a
    // selection change for each row. One SelectionChanged call follows instead.
    lvDataList->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(lvDataList);
        lvDataList->clear();
        QList<QTreeWidgetItem *> items;
        for (int i : ShownRows) {
            auto *item = new QTreeWidgetItem(DataFileRowTexts(Files[i]));
            item->setData(0, kPathRole, Files[i].FileName);
            items << item;
        }
        lvDataList->addTopLevelItems(items);
    }
    lvDataList->setUpdatesEnabled(true);
    SelectionChanged();
}

void TfHVDataSel::acClearExecute()
{
    for (QComboBox *c : {cmbProjectSel, cmbLineSel, cmbOvenSel})
        c->setCurrentIndex(0);
    cbFilterByDate->setChecked(false);
    dtpDateFrom->setDate(QDate::currentDate());
    dtpDateTo->setDate(QDate::currentDate());
    acFilter->Execute();
}

QStringList TfHVDataSel::SelectedPaths() const
{
    QStringList paths;
    // Enable tests can run before CreateLayout has made the list. In that case nothing counts as
    // selected.
    if (!lvDataList)
        return paths;
    // Paths come in list order, so the first one is the topmost selected row.
    for (int i = 0; i < lvDataList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvDataList->topLevelItem(i);
        if (item->isSelected())
            paths << item->data(0, kPathRole).toString();
    }
    return paths;
}

void TfHVDataSel::ColumnClicked(int column)
{
    // Clicking the same column flips the direction. A new column starts descending only if it is
    // record time.
    ClickSortColumn(column, SortColumn, SortDescending);
    // The selection is saved by path because FillList rebuilds every item.
    const QStringList selected = SelectedPaths();
    FillList();
    for (int i = 0; i < lvDataList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvDataList->topLevelItem(i);
        item->setSelected(selected.contains(item->data(0, kPathRole).toString()));
    }
}

void TfHVDataSel::SelectionChanged()
{
    ClearPreview();
    // The current item is previewed when it is selected. Otherwise the topmost selected row is
    // previewed, and with no selection the chart stays empty.
    const QTreeWidgetItem *current = lvDataList->currentItem();
    if (!current || !current->isSelected()) {
        const QList<QTreeWidgetItem *> selected = lvDataList->selectedItems();
        current = selected.isEmpty() ? nullptr : selected.first();
    }
    if (current)
        PreviewFile(current->data(0, kPathRole).toString());
    // Re-evaluates every action's enable test, for example Load after one file is selected.
    alDataSel->UpdateAll();
}

void TfHVDataSel::acRemoveExecute()
{
    // Nothing is deleted unless the user answers yes.
    if (!qv::MessageSink().Question(hint_removedatafileconfirm))
        return;
    ClearPreview();
    // Signals stay blocked while items are deleted, so the preview and action updates do not run
    // for each row.
    const QSignalBlocker quiet(lvDataList);
    // The selected items are collected before anything is deleted.
    const QList<QTreeWidgetItem *> rows = [this] {
        QList<QTreeWidgetItem *> selected;
        for (int i = 0; i < lvDataList->topLevelItemCount(); ++i)
            if (lvDataList->topLevelItem(i)->isSelected())
                selected << lvDataList->topLevelItem(i);
        return selected;
    }();
    for (QTreeWidgetItem *item : rows) {
        const QString path = item->data(0, kPathRole).toString();
        // A file that cannot be deleted keeps its row and its companion.
        if (!DeleteCurveDataSet(path))
            continue;
        delete item;
        // Removing a file's entry shifts the later indexes, so ShownRows is rebuilt below from the
        // paths of the rows that remain.
        for (qsizetype f = 0; f < Files.size(); ++f)
            if (Files[f].FileName == path) {
                Files.removeAt(f);
                break;
            }
    }
    // The rows left, as indexes into what is left of the files.
    ShownRows.clear();
    // For example, take Files [a, b, c] with rows shown as c, b, a, and delete b. Files becomes
    // [a, c] and ShownRows becomes [1, 0].
    for (int i = 0; i < lvDataList->topLevelItemCount(); ++i) {
        const QString path = lvDataList->topLevelItem(i)->data(0, kPathRole).toString();
        for (int f = 0; f < Files.size(); ++f)
            if (Files[f].FileName == path)
                ShownRows << f;
    }
    // Signals were blocked, so the action states are refreshed by hand here. The preview stays
    // cleared.
    alDataSel->UpdateAll();
}

void TfHVDataSel::ClearPreview()
{
    TQVStaticCurve &c = *scTempCurve;
    // Redraw stays off until this function returns, so the cleared chart is drawn only once.
    TRedrawPause pause(scTempCurve);
    c.SetTitle(QString());
    c.Curves().Clear();
    c.GuideLines().Clear();
    c.SetCurvePoints(2);
    c.SetCoordYMin(0);
    c.SetCoordYMax(100);
    c.RestoreView();
}

bool TfHVDataSel::PreviewFile(const QString &Path)
{
    // Both flags and the process are reset first, so a failed load leaves nothing of the previous
    // file behind.
    PreviewDataLoaded = false;
    PreviewProjectLoaded = false;
    ClearProjectDef(PreviewProject);
    PreviewDataLoaded = LoadCurveDataFile(Path, PreviewData);
    // The companion process file is read only when the data loaded. Without it, PreviewProject is
    // left cleared, and the channel colours come from an empty process.
    if (PreviewDataLoaded)
        PreviewProjectLoaded = LoadProjectFile(CompanionProjectFile(Path), PreviewProject);
    if (!PreviewProjectLoaded)
        ClearProjectDef(PreviewProject);
    ShowPreview();
    // The result tells only whether the data loaded, whatever happened to the companion.
    return PreviewDataLoaded;
}

void TfHVDataSel::ShowPreview()
{
    // A file with fewer than two samples leaves the empty chart that ClearPreview set up.
    if (!PreviewDataLoaded || PreviewData.SampleCount < 2)
        return;
    TQVStaticCurve &c = *scTempCurve;
    TRedrawPause pause(scTempCurve);
    c.SetCurvePoints(PreviewData.SampleCount);
    // Samples are stored in °C and are converted point by point to the user's temperature unit.
    const int32_t unit = CurrentDisplayUnits().TEMPUNIT;
    for (const TChannelData &channel : PreviewData.Channels) {
        TQVCurve *curve = c.Curves().Add();
        curve->SetTag(channel.ChannelId);
        // The colours the analysis window gives the channel.
        curve->LineStyle().SetColor(static_cast<TColor>(ChannelColor(PreviewProject, channel.ChannelId)));
        const float *samples = channel.Samples.constData();
        // The chart is SampleCount points long. A shorter channel fills only its own points, and a
        // longer one is cut to the chart's length.
        const int n = std::min(c.CurvePoints(), static_cast<int>(channel.Samples.size()));
        curve->FillValuesBy(n, [samples, unit](int i) { return CelsiusToDisplay(samples[i], unit); });
    }
    c.AutoAdjustCoord(true, 100, 0);
    c.RestoreView();
}

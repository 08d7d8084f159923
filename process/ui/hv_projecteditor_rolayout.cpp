// Building the reflow-oven pages of the editor: the seven statistic pages
// and the channel page.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_form.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace cres = hv_common_res;
namespace form = hv_projecteditor_form;
using namespace pe::ui;

namespace {

// Pages whose item the edition leaves out are not offered; their controls
// stay with the window.
void AddPageIf(QTabWidget *tabs, QWidget *page, const QString &caption, bool enabled, QWidget *owner)
{
    if (enabled) {
        tabs->addTab(page, caption);
    } else {
        // Reparenting to the window keeps the unoffered page owned by it and destroyed with it,
        // while hide keeps it off screen.
        page->setParent(owner);
        page->hide();
    }
}

} // namespace

// Holds only the five list pages: top temperature and curve valid time are limit pages and are
// handled apart. ReadROStatPages reads this array by position, so the order must stay. Each
// entry's enabled member is a function, asked at the time of use.
std::array<TfHVProjectEditor::TROListPage, 5> TfHVProjectEditor::ROListPages() const
{
    return {{
        {pe::TROList::kHeatingTime, cbROShowHeatingTime, sgROHeatingTime, IsROHeatingTimeEnabled},
        {pe::TROList::kAboveTemp, cbROShowAboveTemp, sgAboveTemp, IsROAboveTempEnabled},
        {pe::TROList::kCoolingTime, cbROShowCoolingTime, sgCoolingTime, IsROCoolingTimeEnabled},
        {pe::TROList::kHeatingSlope, cbROShowHeatingSlope, sgHeatingSlope, IsROHeatingSlopeEnabled},
        {pe::TROList::kCoolingSlope, cbROShowCoolingSlope, sgCoolingSlope, IsROCoolingSlopeEnabled},
    }};
}

// Tabs appear in call order, skipping pages the edition leaves out. The top-temperature page must
// exist before the peak-difference check, which is placed on it. sgTempZones must already exist,
// since its edit handler is set here. EnableROPages runs last to give the new controls their
// starting state.
void TfHVProjectEditor::CreateReflowGroup()
{
    gbReflowProject = Group(this, "gbReflowProject", form::gbprojectsetting, {8, 300, 728, 322});
    pcReflowProject = new QTabWidget(gbReflowProject);
    pcReflowProject->setObjectName(QStringLiteral("pcReflowProject"));
    pcReflowProject->setGeometry(8, 20, 712, 294);
    using enum pe::TROList;
    CreateROListPage(kHeatingTime, cres::project_heatingtime, "cbROShowHeatingTime", cbROShowHeatingTime,
                     "sgROHeatingTime", sgROHeatingTime, acAddHeatingTime, acRemoveHeatingTime,
                     IsROHeatingTimeEnabled);
    CreateROListPage(kAboveTemp, cres::project_abovetemp, "cbROShowAboveTemp", cbROShowAboveTemp, "sgAboveTemp",
                     sgAboveTemp, acAddAboveTemp, acRemoveAboveTemp, IsROAboveTempEnabled);
    CreateROListPage(kCoolingTime, cres::project_coolingtime, "cbROShowCoolingTime", cbROShowCoolingTime,
                     "sgCoolingTime", sgCoolingTime, acAddCoolingTime, acRemoveCoolingTime, IsROCoolingTimeEnabled);
    CreateROLimitPage(cres::project_toptemp, "cbROShowTopTemp", cbROShowTopTemp, "leTopTempUpper", leTopTempUpper,
                      "leTopTempLower", leTopTempLower, IsROTopTempEnabled);
    // The check goes onto the top-temperature page, which is the parent of that page's upper edit.
    cbROShowPeakTempDiff = Check(leTopTempUpper->parentWidget(), "cbROShowPeakTempDiff",
                                 form::cbroshowpeaktempdiff, {12, 112, 200, 24});
    CreateROListPage(kHeatingSlope, cres::project_heatingslope, "cbROShowHeatingSlope", cbROShowHeatingSlope,
                     "sgHeatingSlope", sgHeatingSlope, acAddHeatingSlope, acRemoveHeatingSlope,
                     IsROHeatingSlopeEnabled);
    CreateROListPage(kCoolingSlope, cres::project_coolingslope, "cbROShowCoolingSlope", cbROShowCoolingSlope,
                     "sgCoolingSlope", sgCoolingSlope, acAddCoolingSlope, acRemoveCoolingSlope,
                     IsROCoolingSlopeEnabled);
    CreateROLimitPage(cres::project_validtime, "cbROShowCurveValidTime", cbROShowCurveValidTime,
                      "leCurveValidTimeUpper", leCurveValidTimeUpper, "leCurveValidTimeLower", leCurveValidTimeLower,
                      IsROCurveValidTimeEnabled);
    tsROChannelDef = CreateChannelPage(pcReflowProject, cres::project_channeldef, sgROChannelDef, cmbChannelCount,
                                       acSetChannelCount, acROCustomStatColShowing);
    sgROChannelDef->setObjectName(QStringLiteral("sgROChannelDef"));
    cmbChannelCount->setObjectName(QStringLiteral("cmbChannelCount"));
    pcReflowProject->setCurrentIndex(0);
    // Editing a zone cell mirrors the temperature to its partner cell.
    sgTempZones->OnCellEdited = [this](qv::TQVStringGrid *, int col, int row) { MirrorZoneTemp(col, row); };
    EnableROPages();
}

// Builds one list page unparented: a show check, a grid and its add and remove row buttons. The
// created controls go back through the reference parameters, and AddPageIf then parents the page
// to either the tab widget or the window.
void TfHVProjectEditor::CreateROListPage(pe::TROList list, const QString &caption, const char *showName,
                                         QCheckBox *&show, const char *gridName, pe::TEditorGrid *&grid,
                                         qv::TQVAction *&add, qv::TQVAction *&remove, bool (*enabled)())
{
    auto *page = new QWidget;
    show = Check(page, showName, form::cbshowstatcol, {12, 8, 200, 24});
    grid = NewGrid(page, gridName, {12, 66, 682, 170});
    // Only the heating-time buttons depend on their show check; for the other lists this stays
    // empty.
    std::function<bool()> allowed;
    if (list == pe::TROList::kHeatingTime)
        allowed = [this] { return cbROShowHeatingTime->isChecked(); };
    CreateRowButtons(page, grid, pe::ROListEmptyTest(list), {12, 38}, add, remove, allowed);
    PrepareROListGrid(list, grid);
    // Load sets these checks through SetCheckedQuiet, so this handler runs only on user toggles.
    connect(show, &QCheckBox::toggled, this, [this] { EnableROPages(); });
    AddPageIf(pcReflowProject, page, caption, enabled(), this);
}

// Headers come from the current display units, which is why LoadReflowPages prepares the grids
// again on each load.
void TfHVProjectEditor::PrepareROListGrid(pe::TROList list, pe::TEditorGrid *grid)
{
    const THVDisplayUnits units = CurrentDisplayUnits();
    // A key release clears the red cell in the above-temperature and
    // cooling-time grids; in the others it stays until the next save.
    PrepareStatGrid(grid, pe::ROListHeaders(list, units.TEMPUNIT, units.TIMEUNIT), pe::ROListTags(list),
                    list == pe::TROList::kAboveTemp || list == pe::TROList::kCoolingTime);
}

void TfHVProjectEditor::CreateROLimitPage(const QString &caption, const char *showName, QCheckBox *&show,
                                          const char *upperName, TQVDualLabeledEdit *&upper, const char *lowerName,
                                          TQVDualLabeledEdit *&lower, bool (*enabled)())
{
    auto *page = new QWidget;
    show = Check(page, showName, form::cbshowstatcol, {12, 8, 200, 24});
    // Both limit edits carry the current temperature unit's name as their unit caption.
    upper = Edit(page, upperName, form::letempupper, TempUnitName(), {96, 44, 110, 24});
    lower = Edit(page, lowerName, form::letemplower, TempUnitName(), {96, 78, 110, 24});
    connect(show, &QCheckBox::toggled, this, [this] { EnableROPages(); });
    AddPageIf(pcReflowProject, page, caption, enabled(), this);
}

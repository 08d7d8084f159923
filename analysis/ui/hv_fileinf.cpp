/*
 * Builds and runs the file-information dialog as a fixed-size form of absolutely placed rows. Each
 * name row is an editable combo with a button that opens the name-list manager on the matching
 * recent-name list in SysCfg. Each show that the program requests refills the form from DevData
 * and those lists. OK writes the fields back into DevData through StoreFileInfFields, passes the
 * four names to AddRecentName, saves the settings and sets Accepted. Cancel only rejects, so
 * DevData keeps what it was filled with.
 */
#include "analysis/ui/hv_fileinf.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "analysis/ui/hv_analysisdialogs.h"
#include "analysis/hv_fileinf_logic.h"
#include "analysis/ui/hv_fileinf_res.h"
#include "analysis/ui/hv_namelistman.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_guarded.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace hv_fileinf_res;
namespace ui = pe::ui;

namespace {

// Vertical step between rows, so row n sits at 12 + n * 32. The remark at row 6 starts at 204 and
// ends at 284, above the buttons at 302.
constexpr int kRowStep = 32;

// Uses whole seconds only: any fraction of a second in t is lost here, which acOkExecute detects
// through FShownTime.
QDateTime ToQDateTime(qv::TDateTime t)
{
    const qv::TDateTimeFields f = qv::DecodeDateTime(t);
    return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second));
}

qv::TDateTime FromQDateTime(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return qv::EncodeDateTime(d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second());
}

// The typed text is read before clear() and set back afterwards, so the user's entry survives the
// new item list.
void FillNames(QComboBox *combo, const QStringList &names)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(names);
    combo->setEditText(text);
}

} // namespace

TfHVFileInf::TfHVFileInf(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(QFont(UiFontName()));
    setFixedSize(420, 338);
    alFileInf = new qv::TQVActionList(this);

    leCurveName = ui::Edit(this, "leCurveName", lecurvename, QString(), {88, 12, 320, 22});
    auto *time = new QLabel(ltesttime, this);
    time->setGeometry(8, 12 + kRowStep, 72, 22);
    time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dtpTestTime = new QDateTimeEdit(this);
    dtpTestTime->setObjectName(QStringLiteral("dtpTestTime"));
    dtpTestTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dtpTestTime->setCalendarPopup(true);
    dtpTestTime->setGeometry(88, 12 + kRowStep, 180, 22);
    cmbCompanyNames = NameRow("cmbCompanyNames", lcompanyname, 12 + 2 * kRowStep);
    cmbLineNames = NameRow("cmbLineNames", llinename, 12 + 3 * kRowStep);
    cmbOvenNames = NameRow("cmbOvenNames", lovenname, 12 + 4 * kRowStep);
    cmbOperNames = NameRow("cmbOperNames", lopername, 12 + 5 * kRowStep);
    // Each manage action holds a reference to its SysCfg list, so accepting the manager changes
    // that list in memory at once. In this file only OK saves the settings.
    acManCompanyNames = ManageRow(cmbCompanyNames, SysCfg.LASTCOMPANYNAMES, "bManCompanyNames");
    acManLineNames = ManageRow(cmbLineNames, SysCfg.LASTLINENAMES, "bManLineNames");
    acManOvenNames = ManageRow(cmbOvenNames, SysCfg.LASTOVENNAMES, "bManOvenNames");
    acManOperNames = ManageRow(cmbOperNames, SysCfg.LASTOPERNAMES, "bManOperNames");
    auto *remark = new QLabel(lremark, this);
    remark->setGeometry(8, 12 + 6 * kRowStep, 72, 22);
    remark->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mRemark = new QPlainTextEdit(this);
    mRemark->setObjectName(QStringLiteral("mRemark"));
    mRemark->setGeometry(88, 12 + 6 * kRowStep, 320, 80);

    acOk = alFileInf->Add(acok, [this] { acOkExecute(); });
    acCancel = alFileInf->Add(accancel, [this] { reject(); });
    bOk = ui::Button(this, "bOk", acOk, {232, 302, 84, 26});
    bCancel = ui::Button(this, "bCancel", acCancel, {324, 302, 84, 26});
}

QComboBox *TfHVFileInf::NameRow(const char *name, const QString &caption, int top)
{
    auto *label = new QLabel(caption, this);
    label->setGeometry(8, top, 72, 22);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(88, top, 248, 22);
    return combo;
}

qv::TQVAction *TfHVFileInf::ManageRow(QComboBox *combo, QStringList &list, const char *button)
{
    // After an accepted run, the edited names replace the SysCfg list and the combo's items while
    // keeping the combo's typed text. A cancelled run changes nothing.
    qv::TQVAction *a = alFileInf->Add(
        acmannames,
        [this, combo, &list] {
            TfHVNameListMan names(this);
            names.Names = list;
            AnalysisDialogRunner()(names);
            if (!names.Accepted)
                return;
            list = names.Names;
            FillNames(combo, list);
        },
        [combo] { return combo->count() > 0; });
    // Placed one pixel above the combo and two pixels taller, so the button lines up with the
    // combo's row.
    ui::Button(this, button, a, {344, combo->y() - 1, 64, 24});
    return a;
}

void TfHVFileInf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program refills the form. A spontaneous show from the window
    // system keeps what the user typed.
    if (!event->spontaneous())
        qv::Guarded("file information", [this] { FormShow(); });
}

void TfHVFileInf::FormShow()
{
    // Reset on each show, so a reused dialog never reports an earlier OK.
    Accepted = false;
    leCurveName->setText(DevData.CurveName);
    dtpTestTime->setDateTime(ToQDateTime(DevData.RecordStart));
    // Taken after the round trip through the picker, at whole seconds, so OK can tell whether the
    // user changed the time.
    FShownTime = FromQDateTime(dtpTestTime->dateTime());
    const std::pair<QComboBox *, const QString *> rows[] = {{cmbCompanyNames, &DevData.Company},
                                                            {cmbLineNames, &DevData.Line},
                                                            {cmbOvenNames, &DevData.Oven},
                                                            {cmbOperNames, &DevData.Operator}};
    const QStringList *lists[] = {&SysCfg.LASTCOMPANYNAMES, &SysCfg.LASTLINENAMES, &SysCfg.LASTOVENNAMES,
                                  &SysCfg.LASTOPERNAMES};
    // Each combo gets its recent list as items and the DevData value as its text, even when that
    // value is not in the list.
    for (int i = 0; i < 4; ++i) {
        rows[i].first->clear();
        rows[i].first->addItems(*lists[i]);
        rows[i].first->setEditText(*rows[i].second);
    }
    mRemark->setPlainText(DevData.Remark);
    // Updates the manage actions' enabled state now that the combos are filled.
    alFileInf->UpdateAll();
}

void TfHVFileInf::acOkExecute()
{
    TFileInfFields f;
    f.CurveName = leCurveName->text();
    // Worked case: a RecordStart of 10:15:30.250 shows as 10:15:30. Leaving it unchanged gives
    // back 10:15:30.250, while picking 10:16:00 stores exactly that.
    const qv::TDateTime picked = FromQDateTime(dtpTestTime->dateTime());
    // An untouched picker keeps the time to the millisecond.
    f.TestTime = picked == FShownTime ? DevData.RecordStart : picked;
    f.Company = cmbCompanyNames->currentText();
    f.Line = cmbLineNames->currentText();
    f.Oven = cmbOvenNames->currentText();
    f.Operator = cmbOperNames->currentText();
    f.Remark = mRemark->toPlainText();
    StoreFileInfFields(f, DevData);
    // The recent lists change only after DevData holds the new fields, and the settings are saved
    // once for all four lists.
    const int count = SysCfg.SAVENAMECOUNT;
    AddRecentName(f.Company, SysCfg.LASTCOMPANYNAMES, count);
    AddRecentName(f.Line, SysCfg.LASTLINENAMES, count);
    AddRecentName(f.Oven, SysCfg.LASTOVENNAMES, count);
    AddRecentName(f.Operator, SysCfg.LASTOPERNAMES, count);
    SaveSysCfg();
    Accepted = true;
    accept();
}

/*
 * Runs the launcher's home page in one of two modes fixed at construction: built-in pictures read
 * on demand through TLazyPictures, or the skin buttons copied from HomePage. Every paint lays the
 * page out again, draws the background and then the buttons into an off-screen bitmap, and copies
 * the bitmap to the window. Mouse events record the cursor and, on a skin page, each button's
 * state. A release turns a hit into a command code, which RunHomePageCommand maps to an action,
 * the help file or quit. ApplyLanguage loads catalogues, sets the help file, syncs the combo and
 * saves the setting; a LanguageChange event then reruns Retranslate.
 */
#include "frame/ui/hv_main.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "frame/hv_common_handover.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "frame/hv_main_homepage.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_fontsahead.h"
#include "platform/qv_progfolder.h"
#include "platform/qv_screenfonts.h"
#include "platform/qv_shell.h"
#include "platform/ui/qv_guarded.h"

using namespace hv_main_res;
using qv::Guarded;

// Set by the constructor; the destructor clears it only while it still points at that window, so a
// newer launcher keeps its entry.
TfHVMain *fHVMain = nullptr;

namespace {

// Relative, so ListLanguages and SetLanguage look for catalogues below the program folder.
const QString kLanguagesFolder = QStringLiteral("languages");
// The hover pictures are read this long after the first paint, when the
// start-up's own work is over and well before a hand reaches a button.
constexpr int kHoversAfterShowMs = 100;
// The installed Chinese faces are looked for as soon after the first paint,
// before a window over the launcher or a message draws Chinese text.
constexpr int kFacesAfterShowMs = 100;

// Opens a window over the launcher once its texts can draw their Chinese
// characters in the simplified-Chinese face.
void OpenOver(std::function<void()> open)
{
    qv::PreferSimplifiedChineseOnScreen();
    open();
}

QString BuiltinPicturePath(const char *name)
{
    return QString::fromLatin1(kBuiltinPicturePrefix) + QString::fromLatin1(name);
}

} // namespace

// A function-local static, created on first use. The action lambdas hold a reference to it, so
// openers assigned after CreateActions are still run, and the enable checks read whatever is
// registered at that moment.
TLauncherWindows &LauncherWindows()
{
    static TLauncherWindows windows;
    return windows;
}

// Order matters here: builtin_ must be known before LoadBuiltinPictures and LayoutHomePage, the
// actions must exist before Retranslate sets their texts, and the combo must be filled before
// ApplyLanguage selects an entry in it.
TfHVMain::TfHVMain(QWidget *parent, bool languageApplied) : QWidget(parent)
{
    fHVMain = this;
    setFont(QFont(UiFontName()));
    setMouseTracking(true);
    setWindowState(Qt::WindowMaximized);
    builtin_ = UseBuiltinHomePage;
    if (!builtin_)
        buttons_ = HomePage.Buttons;
    LoadBuiltinPictures();

    cmbLanguage = new QComboBox(this);
    cmbLanguage->setEditable(false);
    QStringList names;
    ListLanguages(kLanguagesFolder, names);
    cmbLanguage->addItems(names);
    // No entry is selected until ApplyLanguage picks the configured name.
    cmbLanguage->setCurrentIndex(-1);
    connect(cmbLanguage, &QComboBox::textActivated, this,
            [this](const QString &text) { Guarded("launcher", [&] { cmbLanguageChange(text); }); });

    CreateActions();
    Retranslate();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        bitmap_ = QPixmap(screen->size());
    qv::WaitForFontsAhead();   // the layout measures the first text
    LayoutHomePage();
    // When the start-up has already loaded the language, load is false: catalogues are not read
    // again, but the help file, the combo and the setting are still brought in line.
    ApplyLanguage(SysCfg.LANG, !languageApplied);
}

TfHVMain::~TfHVMain()
{
    if (fHVMain == this)
        fHVMain = nullptr;
}

void TfHVMain::CreateActions()
{
    alMain = new qv::TQVActionList(this);
    const TLauncherWindows &w = LauncherWindows();
    acSysCfg = alMain->Add(QString(), [] {});
    // Openers run from copies: a window may register others while it runs.
    acDevCfg = alMain->Add(QString(), [&w] { OpenOver(w.devCfg); }, [&w] { return bool(w.devCfg); });
    acProjectMan = alMain->Add(QString(), [&w] { OpenOver(w.projectMan); }, [&w] { return bool(w.projectMan); });
    // These two run member functions because they hand over the pending data file; their enable
    // checks read the same registry as the others.
    acDataDownload = alMain->Add(QString(), [this] { acDataDownloadExecute(); },
                                 [&w] { return bool(w.dataDownload); });
    acDataAnalysis = alMain->Add(QString(), [this] { acDataAnalysisExecute(); },
                                 [&w] { return bool(w.dataAnalysis); });
    acReadtimeMon = alMain->Add(QString(), [&w] { OpenOver(w.realtimeMon); }, [&w] { return bool(w.realtimeMon); });
    acQuit = alMain->Add(QString(), [this] { close(); });
    for (qv::TQVAction *a : alMain->Actions())
        addAction(a);
}

void TfHVMain::LoadBuiltinPictures()
{
    if (!builtin_)
        return;
    // The order must match the picture enum: 0 background, 1 frame, then one hover picture per
    // built-in button. DrawHomePageButtons reads button i's hover picture at kFirstHoverPicture +
    // i.
    QStringList files = {BuiltinPicturePath(kBuiltinBackgroundFile), BuiltinPicturePath(kBuiltinFrameFile)};
    for (const TBuiltinButton &b : BuiltinButtons())
        files << BuiltinPicturePath(b.hoverFile);
    pictures_ = std::make_unique<TLazyPictures>(files);
    // The first paint needs these two: each decodes while the window is built.
    pictures_->DecodeAhead({kFramePicture});
    pictures_->DecodeAhead({kBackgroundPicture});
}

void TfHVMain::Retranslate()
{
    // Each TResString is read at call time, so the texts follow whatever catalogue is current when
    // the constructor or a LanguageChange event calls this.
    setWindowTitle(caption.Str());
    acSysCfg->setText(acsyscfg.Str());
    acDevCfg->setText(acdevcfg.Str());
    acProjectMan->setText(acprojectman.Str());
    acDataDownload->setText(acdatadownload.Str());
    acDataAnalysis->setText(acdataanalysis.Str());
    acReadtimeMon->setText(acreadtimemon.Str());
    acQuit->setText(acquit.Str());
}

void TfHVMain::SetLanguage(const QString &name)
{
    ApplyLanguage(name, true);
}

void TfHVMain::ApplyLanguage(const QString &name, bool load)
{
    TLCID lcid = 0;
    if (!EnglishNameToLCID(name, lcid)) {
        if (load)
            SetSystemLanguage(kLanguagesFolder);
        return;
    }
    if (load)
        ::SetLanguage(lcid, kLanguagesFolder);
    QString code;
    // The separator is '-', so a Simplified Chinese LCID gives "zh-CN" and the help file becomes
    // "help.zh-CN.pdf" in the program folder. For an LCID without a code, the previous help file
    // name stays.
    if (LCIDToLangCode(lcid, code, QLatin1Char('-')))
        HelpFileName = qv::ProgramFolder() + QStringLiteral("help.%1.pdf").arg(code);
    if (cmbLanguage->currentText().compare(name, Qt::CaseInsensitive) != 0)
        cmbLanguage->setCurrentIndex(cmbLanguage->findText(name, Qt::MatchFixedString));
    // The settings are written only on a real change (case ignored), so reapplying the stored
    // language at start-up saves nothing.
    if (SysCfg.LANG.compare(name, Qt::CaseInsensitive) != 0) {
        SysCfg.LANG = name;
        SaveSysCfg();
    }
}

void TfHVMain::cmbLanguageChange(const QString &text)
{
    SetLanguage(text);
}

void TfHVMain::RunHomePageCommand(int code)
{
    switch (code) {
    case cmdSysCfg: acSysCfg->Execute(); break;
    case cmdDevCfg: acDevCfg->Execute(); break;
    case cmdProjectMan: acProjectMan->Execute(); break;
    case cmdDataDownload: acDataDownload->Execute(); break;
    case cmdDataAnalysis: acDataAnalysis->Execute(); break;
    case cmdRealtimeMon: acReadtimeMon->Execute(); break;
    case cmdHelp: OpenHelp(); break;
    case cmdQuit: acQuit->Execute(); break;
    default: break;   // negative and unknown codes do nothing
    }
}

void TfHVMain::OpenHelp()
{
    // Without a help file for the current language, the command quietly does nothing.
    if (!HelpFileName.isEmpty() && QFileInfo(HelpFileName).isFile())
        qv::ShellOpen(HelpFileName);
}

void TfHVMain::acDataDownloadExecute()
{
    OpenOver(LauncherWindows().dataDownload);
    // Per the registry's rule, the opener shows its window modally, so this test runs after the
    // download window has closed. If that window asked for its file to be opened, analysis starts
    // at once.
    if (OpenPendingDataFile)
        acDataAnalysis->Execute();
}

void TfHVMain::acDataAnalysisExecute()
{
    // The pending file is used once and then forgotten.
    const QString file = OpenPendingDataFile && QFileInfo(PendingDataFile).isFile() ? PendingDataFile : QString();
    PendingDataFile.clear();
    OpenPendingDataFile = false;
    // The opener is copied before it runs. The lambda's by-reference captures are valid because
    // OpenOver calls it before returning.
    auto open = LauncherWindows().dataAnalysis;
    OpenOver([&] { open(file); });
}

QSize TfHVMain::FrameSize() const
{
    if (!builtin_)
        return QSize(HomePage.Frame.FrameWidth, HomePage.Frame.FrameHeight);
    const QSize frame = pictures_->HeaderSize(kFramePicture);
    // If the frame picture yields no valid size, the fixed built-in frame dimensions are used for
    // layout.
    return frame.isValid() ? frame : QSize(kBuiltinFrameWidth, kBuiltinFrameHeight);
}

void TfHVMain::LayoutHomePage()
{
    const QSize frame = FrameSize();
    frameOrigin_ = CentredFrameOrigin(size(), frame);
    const QSize combo = cmbLanguage->sizeHint();
    // The combo is at least 180 pixels wide, wider when its text needs it.
    cmbLanguage->resize(qMax(combo.width(), 180), combo.height());
    const QPoint pos = builtin_ ? BuiltinComboPos(frameOrigin_, frame, cmbLanguage->size())
                                : SkinComboPos(frameOrigin_, frame, cmbLanguage->size());
    // LayoutHomePage runs on every repaint, so the combo is moved only when its position has
    // actually changed.
    if (cmbLanguage->pos() != pos)
        cmbLanguage->move(pos);
}

void TfHVMain::DrawHomePageBackground(QPainter &p)
{
    const QRect all(QPoint(0, 0), size());
    if (builtin_) {
        const QImage background = pictures_->Picture(kBackgroundPicture);
        if (background.isNull())
            p.fillRect(all, QColor(0xD8, 0xE2, 0xEC));
        else
            p.drawImage(all, background);
        const QImage frame = pictures_->Picture(kFramePicture);
        if (!frame.isNull())
            p.drawImage(frameOrigin_, frame);
        return;
    }
    const QImage &bg = HomePage.Frame.Background;
    // The skin background is tiled in rows and columns from the offset CentredTiling gives, then
    // the frame is drawn at the frame origin.
    const TTiling t = CentredTiling(size(), bg.size());
    for (int row = 0; row < t.rows; ++row)
        for (int col = 0; col < t.columns; ++col)
            p.drawImage(t.offset + QPoint(col * bg.width(), row * bg.height()), bg);
    p.drawImage(frameOrigin_, HomePage.Frame.Frame);
}

void TfHVMain::DrawHomePageButtons(QPainter &p)
{
    if (builtin_) {
        // The built-in page has no pressed look: hover pictures are drawn only while the cursor is
        // inside the window. Each one is drawn at the frame origin.
        if (!mouseInside_)
            return;
        // A hover picture not read yet is read now (or its reading awaited).
        for (size_t i = 0; i < BuiltinButtons().size(); ++i)
            if (IsPointInOffsetRect(mouse_, BuiltinButtons()[i].rect, frameOrigin_.x(), frameOrigin_.y(), true))
                p.drawImage(frameOrigin_, pictures_->Picture(kFirstHoverPicture + int(i)));
        return;
    }
    for (const THomePageButton &b : buttons_) {
        // State 2 takes the "down" sheet, 1 "hot" and 0 "normal". The button's own rectangle is
        // copied from that sheet and shifted by the frame origin. For example, rect (10,20) 50×30
        // with origin (100,80) is drawn at (110,100).
        const QImage &sheet = b.State == 2 ? HomePage.Down : b.State == 1 ? HomePage.Hot : HomePage.Normal;
        p.drawImage(b.Rect.translated(frameOrigin_), sheet, b.Rect);
    }
}

void TfHVMain::RepaintHomePage()
{
    // The whole page goes to the off-screen bitmap first, so the window
    // never shows a half-drawn page. A window larger than the screen grows it.
    if (bitmap_.width() < width() || bitmap_.height() < height())
        bitmap_ = QPixmap(bitmap_.size().expandedTo(size()));
    LayoutHomePage();
    QPainter p(&bitmap_);
    DrawHomePageBackground(p);
    DrawHomePageButtons(p);
}

void TfHVMain::paintEvent(QPaintEvent *)
{
    Guarded("launcher", [this] {
        RepaintHomePage();
        QPainter p(this);
        p.drawPixmap(QPoint(0, 0), bitmap_, QRect(QPoint(0, 0), size()));
    });
    // Scheduled only on the first paint: the flag stays set for the window's life.
    if (!facesAhead_) {
        facesAhead_ = true;
        QTimer::singleShot(kFacesAfterShowMs, this, [] { Guarded("launcher", qv::PreferSimplifiedChineseOnScreen); });
    }
    if (pictures_ && !hoversAhead_) {
        // Once the page shows, the hover pictures are read in the background.
        hoversAhead_ = true;
        QTimer::singleShot(kHoversAfterShowMs, this, [this] {
            Guarded("launcher", [this] {
                // Two threads: all are ready long before a hand reaches a button.
                std::vector<int> first, second;
                // The count includes the background and the frame, so the loop starts at the first
                // hover picture. With 8 pictures, 2, 4 and 6 go to the first batch and 3, 5 and 7
                // to the second.
                for (int i = kFirstHoverPicture; i < pictures_->Count(); ++i)
                    (i % 2 ? second : first).push_back(i);
                pictures_->DecodeAhead(first);
                pictures_->DecodeAhead(second);
            });
        });
    }
}

void TfHVMain::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Re-laid out on resize so the frame origin and the combo match the new size before the next
    // paint.
    LayoutHomePage();
}

int TfHVMain::HomePageButtonAt(QPoint pos) const
{
    // Returns the first button in list order whose rectangle holds the point, or -1. On the
    // built-in page the list is empty, so the result is always -1.
    for (int i = 0; i < buttons_.size(); ++i) {
        // Borders included: (left, top, left + width, top + height).
        const TRect r = TRect::FromQRect(buttons_[i].Rect);
        if (IsPointInOffsetRect(pos, r, frameOrigin_.x(), frameOrigin_.y(), true))
            return i;
    }
    return -1;
}

void TfHVMain::SetSkinStates(QPoint pos, Qt::MouseButtons held)
{
    for (THomePageButton &b : buttons_)
        b.State = 0;
    const int hit = HomePageButtonAt(pos);
    if (hit >= 0)
        buttons_[hit].State = held.testFlag(Qt::LeftButton) ? 2 : 1;
}

void TfHVMain::mousePressEvent(QMouseEvent *e)
{
    mouse_ = e->position().toPoint();
    mouseInside_ = true;
    // e->buttons() already includes the button just pressed, so a left press shows the button as
    // down.
    SetSkinStates(mouse_, e->buttons());
    update();
}

void TfHVMain::mouseMoveEvent(QMouseEvent *e)
{
    mouse_ = e->position().toPoint();
    mouseInside_ = true;
    // On the built-in page nothing needs updating but the cursor position; the repaint redraws the
    // hover pictures.
    if (!builtin_)
        SetSkinStates(mouse_, e->buttons());
    update();
}

void TfHVMain::mouseReleaseEvent(QMouseEvent *e)
{
    Guarded("launcher", [&] {
        const QPoint pos = e->position().toPoint();
        mouse_ = pos;
        if (builtin_) {
            // BuiltinCommandsAt may return several codes for one point; each is run in the order
            // given.
            for (int code : BuiltinCommandsAt(pos, frameOrigin_))
                RunHomePageCommand(code);
        } else {
            for (THomePageButton &b : buttons_)
                b.State = 0;
            const int hit = HomePageButtonAt(pos);
            // Only a left release runs a command. The button goes back to "hot" because the cursor
            // is still over it.
            if (hit >= 0 && e->button() == Qt::LeftButton) {
                buttons_[hit].State = 1;
                RunHomePageCommand(buttons_[hit].CmdCode);
            }
        }
    });
    // Outside Guarded, so the page is repainted even if a command throws.
    update();
}

void TfHVMain::leaveEvent(QEvent *e)
{
    mouseInside_ = false;
    // Leaving the window clears the built-in hover and every skin button's state.
    for (THomePageButton &b : buttons_)
        b.State = 0;
    update();
    QWidget::leaveEvent(e);
}

void TfHVMain::changeEvent(QEvent *e)
{
    // On a LanguageChange event, the window title and action texts are reread from the current
    // catalogue.
    if (e->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(e);
}

// The same choice ApplyLanguage makes with load set, but it leaves the combo, the help file and
// the settings alone. It needs no launcher window.
void ApplyStartupLanguage()
{
    TLCID lcid = 0;
    if (EnglishNameToLCID(SysCfg.LANG, lcid))
        ::SetLanguage(lcid, kLanguagesFolder);
    else
        SetSystemLanguage(kLanguagesFolder);
}

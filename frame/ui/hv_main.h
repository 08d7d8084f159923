#pragma once
// The launcher: the only window created at start; closing it ends the
// program. It shows the home page (built-in pictures or the skin of
// "layout.ini") whose buttons open the program's windows, the help file,
// or quit, and the language combo.
#include <QImage>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

#include "frame/hv_common_layout.h"
#include "frame/hv_main_pictures.h"
#include "platform/qv_resstr.h"
#include "platform/ui/qv_actionlist.h"

class QComboBox;

namespace hv_main_res {
inline constexpr qv::TResString caption{"tfhvmain.caption", "温度曲线测试仪"};
inline constexpr qv::TResString acsyscfg{"tfhvmain.acsyscfg.caption", "系统设置(&S)"};
inline constexpr qv::TResString acdevcfg{"tfhvmain.acdevcfg.caption", "仪器设置(&D)"};
inline constexpr qv::TResString acprojectman{"tfhvmain.acprojectman.caption", "工艺设置(&T)"};
inline constexpr qv::TResString acdatadownload{"tfhvmain.acdatadownload.caption", "数据下载(&L)"};
inline constexpr qv::TResString acdataanalysis{"tfhvmain.acdataanalysis.caption", "数据分析(&A)"};
inline constexpr qv::TResString acreadtimemon{"tfhvmain.acreadtimemon.caption", "实时监测(&M)"};
inline constexpr qv::TResString acquit{"tfhvmain.acquit.caption", "退出系统(&X)"};
} // namespace hv_main_res

// The windows the launcher opens live in libraries built on this one; the
// program hands the launcher one opener per window. Each opener creates its
// window, shows it modally and frees it. An action stays disabled while its
// opener is missing.
struct TLauncherWindows {
    std::function<void()> devCfg;          // TfHVDevCfg
    std::function<void()> projectMan;      // TfHVProjectMan
    std::function<void()> dataDownload;    // TfHVDataDownload
    std::function<void()> realtimeMon;     // TfHVRealtimeMon
    // TfHVDataAnalysis, loading the data file when it is not empty and
    // without a minimise button.
    std::function<void(const QString &dataFile)> dataAnalysis;
};
TLauncherWindows &LauncherWindows();

class TfHVMain : public QWidget {
    Q_OBJECT
public:
    // languageApplied: the start-up has just applied the language of the
    // settings, which the window then takes as it is instead of reading
    // its catalogues a second time.
    explicit TfHVMain(QWidget *parent = nullptr, bool languageApplied = false);
    ~TfHVMain() override;

    // Applies a language by its English name; see the combo.
    void SetLanguage(const QString &name);
    void RunHomePageCommand(int code);
    QPoint FrameOrigin() const { return frameOrigin_; }
    bool UsesBuiltinPage() const { return builtin_; }
    // The skin buttons as the launcher tracks them (state included).
    const QVector<THomePageButton> &SkinButtons() const { return buttons_; }
    // The built-in pictures: background, frame, then one hover picture per
    // built-in button in its order; none on a skin page.
    enum { kBackgroundPicture = 0, kFramePicture = 1, kFirstHoverPicture = 2 };
    TLazyPictures *BuiltinPictures() const { return pictures_.get(); }

    QComboBox *cmbLanguage;
    qv::TQVActionList *alMain;
    qv::TQVAction *acSysCfg;
    qv::TQVAction *acDevCfg;
    qv::TQVAction *acProjectMan;
    qv::TQVAction *acDataDownload;
    qv::TQVAction *acDataAnalysis;
    qv::TQVAction *acReadtimeMon;
    qv::TQVAction *acQuit;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage(const QString &name, bool load);
    void CreateActions();
    void LoadBuiltinPictures();
    void Retranslate();
    void cmbLanguageChange(const QString &text);
    void acDataDownloadExecute();
    void acDataAnalysisExecute();
    void OpenHelp();

    QSize FrameSize() const;
    void LayoutHomePage();
    void DrawHomePageBackground(QPainter &p);
    void DrawHomePageButtons(QPainter &p);
    void RepaintHomePage();
    int HomePageButtonAt(QPoint pos) const;
    void SetSkinStates(QPoint pos, Qt::MouseButtons held);

    bool builtin_;
    QVector<THomePageButton> buttons_;   // skin buttons; empty on the built-in page
    // Read as the page needs them: the first paint waits for the background
    // and the frame alone, the hover pictures follow once it is shown.
    std::unique_ptr<TLazyPictures> pictures_;
    bool hoversAhead_ = false;
    bool facesAhead_ = false;
    QPixmap bitmap_;                     // off-screen page
    QPoint frameOrigin_;
    QPoint mouse_;                       // last cursor position in the window
    bool mouseInside_ = false;
};

extern TfHVMain *fHVMain;

// Start-up: the language of the settings (LANG, an English name), else the
// system default locale; an unsupported one keeps the built-in texts.
void ApplyStartupLanguage();

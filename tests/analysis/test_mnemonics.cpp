// Alt and the letter of every caption the analysis windows show with one
// runs its action, in Chinese and in English.
#include <QDir>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/hv_datasel_res.h"
#include "analysis/hv_setcurvecoord_res.h"
#include "analysis/ui/hv_datasel.h"
#include "analysis/ui/hv_fileinf.h"
#include "analysis/ui/hv_fileinf_res.h"
#include "analysis/ui/hv_guideline.h"
#include "analysis/ui/hv_guideline_res.h"
#include "analysis/ui/hv_namelistman.h"
#include "analysis/ui/hv_namelistman_res.h"
#include "analysis/ui/hv_setcurvecoord.h"
#include "analysis_window_fixture.h"
#include "mnemonic_keys.h"

using namespace fixtures;

// Each entry pairs a window factory with the action resource ids whose captions must answer to Alt
// and their letter. The factories return fresh unique_ptr<QWidget>s, so the helper can build a
// window as often as it needs across both languages.
TEST_F(AnalysisWindowFixture, EveryCaptionAnswersToAltAndItsLetter)
{
    const QString folder = dir.filePath("data");
    QDir().mkpath(folder);
    // The data browser's last data path must name an existing folder before that window is
    // constructed.
    SysCfg.LASTHISDATAPATH = folder + "/";
    namespace da = hv_dataanalysis_res;
    testutil::ExpectMnemonicsAnswerInBothLanguages({
        {"analysis window",
         [this] {
             // The analysis window is loaded with the fixture's set and shown before its captions
             // are checked.
             auto w = std::make_unique<TfHVDataAnalysis>();
             EXPECT_TRUE(w->LoadDataFile(dataFile));
             Show(*w);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {da::acloaddata, da::acproject, da::acprint, da::acclose, da::acfileinf, da::acexportcurvedata,
          da::acsaveas, da::acexportstatdata}},
        {"data-file browser", [] { return std::make_unique<TfHVDataSel>(); },
         {hv_datasel_res::acfilter, hv_datasel_res::acclear, hv_datasel_res::acselectdatapath,
          hv_datasel_res::acrestoredefaultdatapath, hv_datasel_res::acload, hv_datasel_res::acclose}},
        {"file information",
         [] {
             auto d = std::make_unique<TfHVFileInf>();
             // The file-information dialog is given a small two-sample set to show.
             d->DevData = CurveSet({{20, 21}});
             return std::unique_ptr<QWidget>(std::move(d));
         },
         {hv_fileinf_res::acok, hv_fileinf_res::accancel}},
        {"guide line",
         [] {
             auto d = std::make_unique<TfHVGuideLine>();
             d->MaxIndex = 1799;
             d->PointIndex = 600;
             d->SamplePeriod = 0.5f;
             d->MaxTemp = 200;
             // The same setup as the English guide-line test: fields first, then NewGuideLine.
             d->NewGuideLine(true, true);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         {hv_guideline_res::acok, hv_guideline_res::accancel}},
        {"axis settings", [] { return std::make_unique<TfHVSetCurveCoord>(); },
         {hv_setcurvecoord_res::acok, hv_setcurvecoord_res::accancel}},
        {"name list", [] { return std::make_unique<TfHVNameListMan>(); },
         {hv_namelistman_res::acremove, hv_namelistman_res::acclear, hv_namelistman_res::acsave,
          hv_namelistman_res::accancel}},
    });
}

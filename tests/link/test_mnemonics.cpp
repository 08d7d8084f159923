// Alt and the letter of every caption the logger windows show with one runs
// its action, in Chinese and in English.
#include <gtest/gtest.h>

#include "link/ui/hv_datadownload.h"
#include "link/ui/hv_devcfg.h"
#include "link/ui/hv_realtimemon.h"
#include "link/ui/hv_realtimemon_res.h"
#include "mnemonic_keys.h"
#include "window_fixture.h"

TEST_F(LinkWindowTest, EveryCaptionAnswersToAltAndItsLetter)
{
    namespace dc = hv_devcfg_res;
    namespace dd = hv_datadownload_res;
    namespace rm = hv_realtimemon_res;
    // Each entry names a window, gives a factory for a fresh one, and lists the captions whose
    // Alt-letter must run the action.
    testutil::ExpectMnemonicsAnswerInBothLanguages({
        {"device settings",
         [] {
             auto w = std::make_unique<TfHVDevCfg>();
             // Only the device settings window gets Pause, here a callable that does nothing.
             w->Pause = [] {};
             // The window is kept as its own type so Pause can be set, then moved into the
             // returned QWidget pointer.
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {dc::acread, dc::acwrite, dc::acautodetect, dc::acselectdev, dc::acsetdatarootpath,
          dc::acrestoredefaultdatarootpath, dc::acclose}},
        {"data download", [] { return std::make_unique<TfHVDataDownload>(); },
         {dd::acdownload, dd::acanalysis, dd::acclose, dd::acrefresh}},
        {"real-time monitor", [] { return std::make_unique<TfHVRealtimeMon>(); },
         {rm::acrefresh, rm::acclose, rm::name_startmon}},
    });
}

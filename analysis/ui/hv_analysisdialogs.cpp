/*
 * One shared runner, exec() by default, replaceable through the returned reference.
 */
#include "analysis/ui/hv_analysisdialogs.h"

#include <QDialog>

std::function<void(QDialog &)> &AnalysisDialogRunner()
{
    static std::function<void(QDialog &)> runner = [](QDialog &d) { d.exec(); };
    return runner;
}

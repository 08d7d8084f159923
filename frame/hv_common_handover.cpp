/*
 * Storage for the handover variables; both strings start empty and the flag false.
 */
#include "frame/hv_common_handover.h"

QString PendingDataFile;
bool OpenPendingDataFile = false;
QString HelpFileName;

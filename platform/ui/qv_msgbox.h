#pragma once
// The window form of the message sink: modal boxes captioned with the
// application title, and the platform's file dialogs.
#include "platform/qv_msgsink.h"

namespace qv {

class TWidgetMessageSink : public IMessageSink {
public:
    void Info(const QString &text) override;
    void Error(const QString &text) override;
    bool Question(const QString &text) override;
    QString OpenFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString SaveFileName(const QString &title, const QString &fileName, const QString &filter) override;
    QString FolderName(const QString &title, const QString &folder) override;
    bool ChooseColor(uint32_t &color, const QList<uint32_t> &customColors) override;
};

// Installs TWidgetMessageSink for the rest of the run.
void InstallWidgetMessageSink();

} // namespace qv

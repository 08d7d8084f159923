#pragma once
// Window tests in English: loads the shipped en_US catalogue into the
// resource strings and the English UI locale while it lives, and finds the
// texts that do not fit their controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "frame/qvul_i18n.h"
#include "platform/qv_pofile.h"
#include "platform/qv_resstr.h"

namespace testutil {

inline QString EnglishCataloguePath()
{
    return qEnvironmentVariable("HV_SOURCE_DIR") + "/resources/languages/hvprofiler.en_US.po";
}

class TEnglishTexts {
public:
    TEnglishTexts()
    {
        QHash<QString, QString> table;
        QString error;
        EXPECT_TRUE(qv::LoadPoCatalogue(EnglishCataloguePath(), table, &error)) << error.toStdString();
        qv::SetResOverrides(table);
        oldLCID_ = GetCurrentLCID();
        SetCurrentLCID(0x0409);
    }
    ~TEnglishTexts()
    {
        qv::ClearResOverrides();
        SetCurrentLCID(oldLCID_);
    }
    TEnglishTexts(const TEnglishTexts &) = delete;
    TEnglishTexts &operator=(const TEnglishTexts &) = delete;

private:
    TLCID oldLCID_ = 0x0804;
};

// "class name 'text' needs N px, has M" for each visible label, button
// and group-box title of the window whose text is wider than its room.
inline QStringList ClippedTexts(const QWidget &window)
{
    QStringList clipped;
    auto report = [&](const QWidget *w, const QString &text, int need, int have) {
        if (need > have)
            clipped << QStringLiteral("%1 '%2' needs %3 px, has %4")
                           .arg(QString::fromLatin1(w->metaObject()->className()), text)
                           .arg(need)
                           .arg(have);
    };
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window))
            continue;
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull())
                report(w, label->text(), label->minimumSizeHint().width(), label->width());
        } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (!button->text().isEmpty())
                report(w, button->text(), button->minimumSizeHint().width(), button->width());
        } else if (auto *box = qobject_cast<const QGroupBox *>(w)) {
            // The title sits inside the frame, a few pixels in from each side.
            const QString title = QString(box->title()).remove(QLatin1Char('&'));
            if (!title.isEmpty())
                report(w, title, QFontMetrics(box->font()).horizontalAdvance(title) + 16, box->width());
        }
    }
    return clipped;
}

} // namespace testutil

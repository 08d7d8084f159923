#pragma once
// Window tests in English: loads the shipped en_US catalogue into the
// resource strings and the English UI locale while it lives, and finds the
// texts that do not fit their controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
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

// The width a button needs for its text: the text, the check or radio
// indicator and its spacing, the icon, and a few pixels of frame. Not the
// style's size hint, which rounds push buttons up to a minimum width.
inline int ButtonNeeds(const QAbstractButton &b)
{
    const QString text = QString(b.text()).remove(QLatin1Char('&'));
    int need = QFontMetrics(b.font()).horizontalAdvance(text);
    const QStyle *style = b.style();
    if (qobject_cast<const QRadioButton *>(&b))
        need += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b) +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b);
    else if (qobject_cast<const QCheckBox *>(&b))
        need += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    else
        need += 4;   // the button's frame
    if (!b.icon().isNull())
        need += b.iconSize().width() + 4;
    return need;
}

// "class name 'text' needs N px, has M" for each visible label, button
// and group-box title of the window whose text is wider than its room by
// more than a couple of pixels (fonts differ a little between systems).
inline QStringList ClippedTexts(const QWidget &window)
{
    constexpr int kTolerance = 2;
    QStringList clipped;
    auto report = [&](const QWidget *w, const QString &text, int need, int have) {
        if (need > have + kTolerance)
            clipped << QStringLiteral("%1 %2 '%3' needs %4 px, has %5")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                           .arg(need)
                           .arg(have);
    };
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window))
            continue;
        // A text pushed past its parent's edge is cut there.
        const QRect inside = w->geometry().intersected(w->parentWidget()->rect());
        const bool hasText = !w->property("text").toString().isEmpty();
        if (hasText && (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)))
            report(w, w->property("text").toString(), w->width(), inside.width());
        if (auto *bar = qobject_cast<const QTabBar *>(w)) {
            // Every tab shows its whole text. More tabs than room get
            // scroll arrows, as they may with the built-in texts too.
            for (int i = 0; i < bar->count(); ++i)
                report(w, bar->tabText(i), bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 8,
                       bar->tabRect(i).width());
            continue;
        }
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull())
                report(w, label->text(), label->minimumSizeHint().width(), label->width());
        } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (!button->text().isEmpty())
                report(w, button->text(), ButtonNeeds(*button), button->width());
        } else if (auto *box = qobject_cast<const QGroupBox *>(w)) {
            // The title sits inside the frame, a few pixels in from each side.
            const QString title = QString(box->title()).remove(QLatin1Char('&'));
            if (!title.isEmpty())
                report(w, title, QFontMetrics(box->font()).horizontalAdvance(title) + 16, box->width());
        }
    }
    return clipped;
}

// Fails the test with every clipped text of the window, one a line.
inline void ExpectTextsFit(const QWidget &window)
{
    EXPECT_EQ(ClippedTexts(window).join(QLatin1Char('\n')).toStdString(), "")
        << "in " << window.windowTitle().toStdString();
}

// Whether every tab of the bar is in sight without scrolling.
inline bool AllTabsInSight(const QTabWidget &tabs)
{
    const QTabBar *bar = tabs.tabBar();
    return bar->count() == 0 || bar->tabRect(bar->count() - 1).right() < bar->width();
}

// The same on each page of every tab widget shown, one page at a time;
// each tab widget goes back to the page it showed.
inline void ExpectTextsFitOnEveryPage(const QWidget &window)
{
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(&window))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            SCOPED_TRACE(tabs->tabText(i).toStdString());
            ExpectTextsFit(*tabs->widget(i));
        }
        tabs->setCurrentIndex(current);
    }
    ExpectTextsFit(window);
}

// A window shown in English: its title, and every text fitting on every page.
inline void ExpectEnglishWindow(QWidget &window, const QString &title)
{
    if (!window.isVisible())
        window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), title);
    ExpectTextsFitOnEveryPage(window);
}

} // namespace testutil

/*
 * Implements the shared pieces: the driver choice, and the exchange guard that blocks a window's
 * actions while keeping non-input events flowing during driver waits. It also holds factories for
 * preset tool buttons, report views, two-column check lists and ranged integer edits.
 */
#include "link/ui/hv_linkui.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_numedit.h"

namespace linkui {

namespace {

// A list view whose grid cells are recomputed on every resize so that two cells fit side by side
// in each row.
class TTwoColumnList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QListWidget::resizeEvent(e);
        // Room for the check box and the text; the layout wraps a little
        // before the viewport's full width.
        const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
        // Example: a 16 px font and a 13 px indicator give max(16, 13) + 8 = 24 px rows. A 400 px
        // viewport gives cells (400 - 24) / 2 = 188 px wide, and max(1, …) stops a viewport under
        // 26 px from giving a zero or negative width.
        const int rowHeight = std::max(fontMetrics().height(), indicator) + 8;
        setGridSize(QSize(std::max(1, (viewport()->width() - 24) / 2), rowHeight));
    }
};

} // namespace

TWindowDriver::TWindowDriver(TVamirHavrel *given) : driver_(given ? given : LoggerDevice)
{
    if (!driver_) {
        own_ = std::make_unique<TVamirHavrel>();
        driver_ = own_.get();
    }
}

TExchange::TExchange(TVamirHavrel &driver, qv::TQVActionList *actions)
    : driver_(driver), actions_(actions), wasBlocked_(actions && actions->Blocked())
{
    if (actions_)
        actions_->SetBlocked(true);
    driver_.SetWaitHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

TExchange::~TExchange()
{
    driver_.SetWaitHook({});
    if (actions_)
        actions_->SetBlocked(wasBlocked_);
}

QToolButton *ActionToolButton(QWidget *parent, qv::TQVAction *action)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(56);
    return button;
}

QTreeWidget *ReportView(QWidget *parent, const QStringList &columns, const QVector<int> &widths)
{
    auto *view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHeaderLabels(columns);
    view->header()->setStretchLastSection(true);
    // Widths pair with columns by index; extra widths are ignored, and a width of 0 or less leaves
    // that column at its default.
    for (int i = 0; i < widths.size() && i < columns.size(); ++i)
        if (widths[i] > 0)
            view->setColumnWidth(i, widths[i]);
    return view;
}

QListWidget *TwoColumnCheckList(QWidget *parent)
{
    auto *list = new TTwoColumnList(parent);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

qv::TQVIntEdit *IntEdit(QWidget *parent, int minimum, int maximum)
{
    auto *edit = new qv::TQVIntEdit(parent);
    edit->setRange(minimum, maximum);
    return edit;
}

} // namespace linkui

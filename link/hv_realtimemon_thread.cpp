/*
 * Runs the logger reading loop on a worker thread and hands results to the GUI thread through
 * queued calls on Context_. Publish coalesces: the mailbox keeps only the newest report and
 * values, and at most one call to collect them is pending. A slow GUI therefore gets the latest
 * values rather than a backlog. Acquire posts SetupChannels before the first report, and the ended
 * call follows the last report.
 */
#include "link/hv_realtimemon_thread.h"

#include <mutex>

// Held by shared_ptr so that a queued call still owns the mailbox if the thread object is
// destroyed first.
struct TDataReadingThread::TMailbox {
    std::mutex Lock;
    THVMonitorReport Report;
    QVector<float> Values;
    bool NewValues = false;
    bool Posted = false;   // a call to take them is on its way
};

TDataReadingThread::TDataReadingThread(TVamirHavrel &driver, QObject *context, THVReadingHandlers handlers)
    : Driver_(driver), Context_(context), Handlers_(std::move(handlers)), Mailbox_(std::make_shared<TMailbox>())
{
}

TDataReadingThread::~TDataReadingThread()
{
    // Destruction blocks until run() has returned.
    Stop();
    wait();
}

void TDataReadingThread::Post(std::function<void()> call)
{
    // The wrapper swallows exceptions from any handler, so a failing handler never propagates out
    // of the GUI event loop.
    QMetaObject::invokeMethod(
        Context_,
        [call = std::move(call)] {
            try {
                call();
            } catch (...) {
                // A handler that fails loses that report, nothing more.
            }
        },
        Qt::QueuedConnection);
}

void TDataReadingThread::Publish(const THVMonitorReport &report, const QVector<float> *values)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> guard(Mailbox_->Lock);
        Mailbox_->Report = report;
        if (values) {
            Mailbox_->Values = *values;
            Mailbox_->NewValues = true;
        }
        // Posts only if no collection call is pending. For example, three reads before the GUI
        // gets to run give one call, which carries the third set of values.
        post = !Mailbox_->Posted;
        Mailbox_->Posted = true;
    }
    if (!post)
        return;
    Post([mailbox = Mailbox_, handler = Handlers_.Report] {
        THVMonitorReport taken;
        QVector<float> values;
        bool fresh = false;
        {
            std::lock_guard<std::mutex> guard(mailbox->Lock);
            taken = mailbox->Report;
            fresh = mailbox->NewValues;
            // Swapping hands the values over without copying them.
            if (fresh)
                values.swap(mailbox->Values);
            mailbox->NewValues = false;
            // Cleared under the lock, so the next Publish posts a new call.
            mailbox->Posted = false;
        }
        if (handler)
            handler(taken, fresh ? &values : nullptr);
    });
}

void TDataReadingThread::run()
{
    try {
        Acquire();
    } catch (...) {
        // Out of memory: the run ends as if the logger had failed.
        try {
            Driver_.Disconnect();
            // A report that is neither running, OK nor holding data, followed by a failed end.
            Publish({false, false, 0, false}, nullptr);
            PostEnded(THVReadingEnd::Failed);
        } catch (...) {
        }
    }
}

void TDataReadingThread::PostEnded(THVReadingEnd end)
{
    Post([handler = Handlers_.Ended, end] {
        if (handler)
            handler(end);
    });
}

void TDataReadingThread::Acquire()
{
    TVHVDev dev;
    if (!Driver_.FindDevice(dev)) {
        PostEnded(THVReadingEnd::NotFound);
        return;
    }
    // Running with the device OK, no failures and no data yet.
    THVMonitorReport report{true, true, 0, false};
    Post([handler = Handlers_.SetupChannels, n = dev.ChannelCount] {
        if (handler)
            handler(n);
    });
    Publish(report, nullptr);
    int failuresInARow = 0;
    QVector<float> values;
    // Ends on interruption or after kMaxFailuresInARow consecutive failures. A successful read
    // resets the streak, while FailCount keeps the total.
    while (!isInterruptionRequested() && failuresInARow < kMaxFailuresInARow) {
        if (Driver_.ReadRealtimeTemps(values)) {
            report.HasData = true;
            failuresInARow = 0;
            Publish(report, &values);
        } else {
            ++failuresInARow;
            ++report.FailCount;
        }
    }
    Driver_.Disconnect();
    report.Running = false;
    // DeviceOk turns false only when failures ended the loop, which makes the end Failed.
    report.DeviceOk = failuresInARow < kMaxFailuresInARow;
    Publish(report, nullptr);
    PostEnded(report.DeviceOk ? THVReadingEnd::Stopped : THVReadingEnd::Failed);
}

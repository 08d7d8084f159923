#pragma once
// TDataReadingThread: the reader of one monitoring run. It finds the
// logger, reads its live values back to back until it is asked to stop or
// three reads in a row fail, and hands what it learns to the GUI thread by
// queued calls on a context object. It never waits for the GUI thread, so
// the GUI thread may wait for its end. Values coalesce: a set the GUI
// thread has not taken yet is replaced by a newer one.
#include <QObject>
#include <QThread>
#include <QVector>

#include <functional>
#include <memory>

#include "link/hv_realtimemon_run.h"
#include "link/hv_vamir_havrel.h"

enum class THVReadingEnd {
    NotFound,   // no logger answered the search
    Failed,     // three live reads in a row failed
    Stopped,    // asked to stop
};

// Run on the context object's thread, in the order the reader sent them.
struct THVReadingHandlers {
    std::function<void(int channels)> SetupChannels;
    // values: the newest set, or null when none came since the last call.
    std::function<void(const THVMonitorReport &report, const QVector<float> *values)> Report;
    std::function<void(THVReadingEnd end)> Ended;
};

class TDataReadingThread : public QThread {
    Q_OBJECT
public:
    static constexpr int kMaxFailuresInARow = 3;

    // The driver belongs to the thread until it ends; the context must
    // outlive the thread (the destructor waits for its end).
    TDataReadingThread(TVamirHavrel &driver, QObject *context, THVReadingHandlers handlers);
    ~TDataReadingThread() override;

    // Asks the thread to end after the read under way.
    void Stop() { requestInterruption(); }

protected:
    void run() override;

private:
    struct TMailbox;
    void Acquire();
    void Publish(const THVMonitorReport &report, const QVector<float> *values);
    void Post(std::function<void()> call);
    void PostEnded(THVReadingEnd end);

    TVamirHavrel &Driver_;
    QObject *Context_;
    THVReadingHandlers Handlers_;
    std::shared_ptr<TMailbox> Mailbox_;
};

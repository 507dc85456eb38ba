#include "shell/QtEventHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vesk {

QtEventHost::QtEventHost(QObject* parent) : QObject(parent) {}

QtEventHost::~QtEventHost() = default;

uint32_t QtEventHost::TickCount() const {
    // Milliseconds of the steady clock (since boot on this platform), 32 bits.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<uint32_t>(ms);
}

double QtEventHost::SecondsOfDay() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

LocalDateTime QtEventHost::Now() const {
    QDateTime now = QDateTime::currentDateTime();
    LocalDateTime t;
    t.year = now.date().year();
    t.month = now.date().month();
    t.day = now.date().day();
    t.hour = now.time().hour();
    t.minute = now.time().minute();
    t.second = now.time().second();
    return t;
}

void QtEventHost::ProcessPendingEvents(uint32_t maxWaitMs) {
    if (ended_) {
        // A wait that was in progress when the keyer closed: the program is
        // over, its settings are saved; nothing may act after the shutdown.
        std::fflush(nullptr);
        std::exit(0);
    }
    if (maxWaitMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A single-shot timer wakes the loop at the deadline; until then the
    // thread sleeps in the event loop.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(maxWaitMs));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

TimerId QtEventHost::CreateTimer(uint32_t intervalMs, std::function<void()> onTick) {
    TimerId id = next_++;
    Timer& t = timers_[id];
    t.timer = new QTimer(this);
    t.timer->setInterval(static_cast<int>(intervalMs));
    t.timer->setTimerType(Qt::PreciseTimer);
    t.onTick = std::move(onTick);
    QObject::connect(t.timer, &QTimer::timeout, this, [this, id] { RunTick(id); });
    return id;
}

void QtEventHost::RunTick(TimerId id) {
    Timer& tm = timers_.at(id);
    if (tm.running) return;  // a tick never re-enters itself
    tm.running = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{tm.running};
    auto tick = tm.onTick;
    tick();
}

void QtEventHost::SetTimerEnabled(TimerId id, bool enabled) {
    QTimer* t = timers_.at(id).timer;
    if (enabled == t->isActive()) return;  // a running timer keeps its schedule
    if (enabled)
        t->start();
    else
        t->stop();
}

bool QtEventHost::TimerEnabled(TimerId id) const {
    return timers_.at(id).timer->isActive();
}

void QtEventHost::SetTimerInterval(TimerId id, uint32_t intervalMs) {
    timers_.at(id).timer->setInterval(static_cast<int>(intervalMs));  // restarts a running one
}

uint32_t QtEventHost::TimerInterval(TimerId id) const {
    return static_cast<uint32_t>(timers_.at(id).timer->interval());
}

void QtEventHost::TickSoon(TimerId id) {
    Timer& t = timers_.at(id);
    if (!t.timer->isActive() || t.running) return;
    t.timer->start();  // the interval counts from now
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            if (timers_.at(id).timer->isActive()) RunTick(id);
        },
        Qt::QueuedConnection);
}

void QtEventHost::PostFromAnyThread(std::function<void()> action) {
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void QtEventHost::EndProgram() {
    ended_ = true;
    for (auto& [id, t] : timers_) t.timer->stop();
    QCoreApplication::quit();
}

}  // namespace vesk

/*
 * Turns logind's sleep signal into a wake event: the constructor subscribes a listener on the
 * system bus, the listener passes each resume to NotifyWake, and that raises the event if calls
 * are switched on.
 */
#include "platform/wake/WakeNotifierMBS.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>

namespace {

const char kLogindService[] = "org.freedesktop.login1";
const char kLogindPath[] = "/org/freedesktop/login1";
const char kLogindManager[] = "org.freedesktop.login1.Manager";

// Receives logind's PrepareForSleep(bool) signal; false means the system has just woken.
class SleepListener : public QObject
{
    Q_OBJECT
public:
    explicit SleepListener(WakeNotifierMBS &owner) : mOwner(owner) {}

public slots:
    void prepareForSleep(bool goingToSleep)
    {
        if (!goingToSleep)
            mOwner.NotifyWake();
    }

private:
    WakeNotifierMBS &mOwner;
};

} // namespace

WakeNotifierMBS::WakeNotifierMBS(bool listen)
{
    if (!listen)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    // A failed query makes value() return false, so it ends here like an absent service, with
    // mValid still false.
    if (!bus.interface()->isServiceRegistered(QLatin1String(kLogindService)).value())
        return;
    auto listener = std::make_unique<SleepListener>(*this);
    mValid =
        bus.connect(QLatin1String(kLogindService), QLatin1String(kLogindPath), QLatin1String(kLogindManager),
                    QStringLiteral("PrepareForSleep"), listener.get(), SLOT(prepareForSleep(bool)));
    // Without a connection the listener is destroyed on return.
    if (mValid)
        mListener = std::move(listener);
}

// Defined here because deleting mListener needs the complete QObject type, which the header only
// forward-declares.
WakeNotifierMBS::~WakeNotifierMBS() = default;

void WakeNotifierMBS::NotifyWake()
{
    if (mCallEvents)
        Event_WakeUp();
}

#include "WakeNotifierMBS.moc"

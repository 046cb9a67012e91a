/*
 * Turns Qt's event loop and activation signal into calls of the virtual event methods. The Qt
 * application object has to exist before construction, or no activation is reported. Run queues
 * the open event ahead of the loop and raises the close event after it ends.
 */
#include "platform/app/Application.h"

#include "platform/app/SessionBus.h"

#include <QGuiApplication>
#include <QTimer>

Application::Application(const Platform &platform) : mPlatform(platform)
{
    StopSessionBusAutolaunch();
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        mStateConnection = QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui,
                                            [this](Qt::ApplicationState state) {
                                                if (state == Qt::ApplicationActive)
                                                    Event_Activate();
                                            });
    }
}

Application::~Application()
{
    // The connected lambda holds this, so it must not outlive the object.
    QObject::disconnect(mStateConnection);
}

int Application::Run()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { Event_Open(); });
    const int code = QCoreApplication::exec();
    Event_Close();
    return code;
}

/*
 * Builds the surroundings of an App out of test doubles and holds the helpers for files and
 * waiting. The TestPlatform constructor makes the private folders and limits the HTTP engine to
 * loopback hosts; platform() then hands out the addresses of its members, so the object must
 * outlive whatever uses that Platform. Dialogs are answered from a queue that the test fills.
 */
#include "support/FakePlatform.h"

#include "app/App.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

DialogButton FakeDialogs::ShowModal(const MessageDialog &dialog)
{
    // Noted before whileOpen runs, so that it can look at the dialog in shown; the answer is taken
    // afterwards, so whileOpen may still queue it.
    shown.push_back(dialog);
    if (whileOpen)
        whileOpen(dialog);
    if (answers.empty())
        return DialogButton::Action;
    const DialogButton b = answers.front();
    answers.pop_front();
    return b;
}

void FakeDialogs::MsgBox(const QString &text)
{
    messageBoxes << text;
}

TestPlatform::TestPlatform() : http(std::make_unique<HttpEngine>(clock))
{
    // No test reaches beyond the loopback address: every other host counts as unresolvable.
    http->SetResolverSeam([](const QString &host) {
        return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") ||
               host == QLatin1String("::1") || host == QLatin1String("[::1]");
    });
    folders.SetPreferences(dir.filePath(QStringLiteral("config")));
    folders.SetAutostart(dir.filePath(QStringLiteral("config/autostart")));
    folders.SetTemporaryBase(dir.filePath(QStringLiteral("tmp")));
    folders.SetResources(QString());
    folders.SetApplicationParent(dir.path());
    QDir().mkpath(folders.Preferences());
    QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
}

TestPlatform::~TestPlatform() = default;

Platform TestPlatform::platform()
{
    Platform p;
    p.clock = &clock;
    p.http = http.get();
    p.dialogs = &dialogs;
    p.desktop = &desktop;
    p.folders = &folders;
    p.system = &system;
    p.listenForWake = false;
    p.newStatusItemBackend = [this] {
        auto backend = std::make_unique<FakeStatusItemBackend>(refuseStatusItem);
        // Ownership goes to the caller, so this pointer is valid only while the status item keeps
        // its backend.
        statusItem = backend.get();
        return backend;
    };
    return p;
}

QString TestPlatform::prefsFilePath() const
{
    return QDir(folders.Preferences()).filePath(App::PrefsFileName());
}

bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it gets one test even with a timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A fatal assertion leaves only this function; the caller carries on after a failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

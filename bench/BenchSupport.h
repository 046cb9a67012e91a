#pragma once

// What every benchmark program shares: quiet stand-ins for the desktop services, and a main that
// prepares the process as the program does.
#include "platform/desktop/Desktop.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/statusitem/StatusItemBackend.h"
#include "platform/text/LocalTimeZone.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

class QuietDesktop : public Desktop
{
public:
    void ShowURL(const QString &) override {}
    void ActivateApp() override {}
    void Quit(int) override {}
};

class QuietDialogs : public Dialogs
{
public:
    DialogButton ShowModal(const MessageDialog &) override { return DialogButton::Action; }
    void MsgBox(const QString &) override {}
};

// A status item that shows nothing; the program draws its pictures and menus all the same.
class QuietStatusItem : public StatusItemBackend
{
public:
    bool Create() override { return true; }
    void SetImage(const QImage &image) override { width = image.width(); }
    void SetTitle(const QString &) override {}
    void SetHighlightMode(bool) override {}
    void DrawBackground(const QRectF &, bool) override {}
    void SetMenu(const std::shared_ptr<NSMenuMBS> &) override { ++menus; }
    double Left() const override { return 0; }
    double Width() const override { return width; }
    double Bottom() const override { return 22; }
    QRect ScreenArea() const override { return {}; }

    int width = 0;
    int menus = 0;
};

// The process as the program sets it up (time zone), on the offscreen platform.
inline void PrepareBenchmarkProcess()
{
    PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main of a Google Benchmark program that needs a Qt application.
inline int RunBenchmarks(int argc, char **argv)
{
    PrepareBenchmarkProcess();
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

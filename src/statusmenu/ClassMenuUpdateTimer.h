#pragma once

#include "platform/clock/Timer.h"

#include <QString>

// A menu timer whose tick republishes the status menu. The menu updater's own timer takes the modes
// "Normal", "Rapid" and "Rotate"; the application's timer keeps an empty RunMode.
class ClassMenuUpdateTimer : public Timer
{
public:
    explicit ClassMenuUpdateTimer(Clock &clock);

    void StartTimer();
    void NormalPublish();
    void RapidPublish();
    void RotatePublish();

    int Interval = 0;
    QString RunMode;

protected:
    void Event_Action() override;
};

/*
 * Passes the wake event on to the application object, which must exist then.
 */
#include "app/Monitor.h"

#include "app/App.h"

void Monitor::Event_WakeUp()
{
    theApp().GETSTOCKDATA();
}

#pragma once

#include <QString>

// A one-button alert: constructing it brings the program to the front, shows the message and the
// explanation with the button "Close", and returns when the user has closed it.
class SimpleMessageDialog
{
public:
    SimpleMessageDialog(const QString &message, const QString &explanation);
};

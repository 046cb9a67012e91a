#include "windows/SingleWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A window that refuses to close while it is told to.
class Stubborn : public QWidget
{
public:
    static inline bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
};

TEST(SingleWindow, SameWindowWhileOpenANewOneOnceClosed)
{
    SingleWindow<Stubborn> holder;
    EXPECT_EQ(holder.Existing(), nullptr);
    QPointer<Stubborn> first = &holder.Get();
    EXPECT_EQ(&holder.Get(), first.data());
    first->show();

    // A refused close keeps the window.
    Stubborn::refuse = true;
    first->close();
    EXPECT_EQ(holder.Existing(), first.data());
    EXPECT_EQ(&holder.Get(), first.data());

    // An accepted one discards it at once, and deletes it at the next pass of the event loop.
    Stubborn::refuse = false;
    first->close();
    EXPECT_EQ(holder.Existing(), nullptr);
    Stubborn &second = holder.Get();
    EXPECT_NE(&second, first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(holder.Existing(), &second);
    second.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

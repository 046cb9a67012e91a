#pragma once

// The Edit Symbols window of a started program on the test platform: the real start-up from a
// preferences file that holds the harness's preferences, then the window made as the menu command
// makes it. The window is discarded at the end.

#include "statusmenu/common/MenuHarness.h"
#include "windows/AddRemoveButtons.h"
#include "windows/ListBox.h"
#include "windows/WindowEditSymbols.h"
#include "windows/WindowPlacement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTest>

#include <ostream>

#include <gtest/gtest.h>

// Failure messages show texts as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString() << '}';
}

namespace editsymbols {

using menutest::MenuHarness;
using menutest::Prefs;

// Symbols "S0,S1,..." with names "Name 0,Name 1,...".
inline Prefs NumberedSymbols(int count, int selected = 0)
{
    QStringList symbols, names;
    for (int i = 0; i < count; ++i) {
        symbols << QStringLiteral("S%1").arg(i);
        names << QStringLiteral("Name %1").arg(i);
    }
    return {{"stocksymbols", symbols.join(',')},
            {"stocknames", names.join(',')},
            {"selection", QStringLiteral("S%1").arg(selected)}};
}

class EditSymbols
{
public:
    explicit EditSymbols(const Prefs &prefs = Prefs(),
                         const QString &service = QStringLiteral("http://127.0.0.1:9"))
        : h(prefs, service)
    {
        h.ChartsAtOnce();
        h.Open();
    }
    ~EditSymbols() { Discard(); }

    // The window, made on first use and shown, as the menu command does.
    class WindowEditSymbols &Window()
    {
        class WindowEditSymbols &window = WindowEditSymbols();
        if (!window.isVisible())
            window.Show();
        return window;
    }
    ListBox &List() { return *Window().ListboxStockSymbols; }

    // The rows as "symbol|name".
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < List().ListCount(); ++i)
            rows << List().Cell(i, 0) + QLatin1Char('|') + List().Cell(i, 1);
        return rows;
    }

    // A click on the add (x 10) or the remove (x 30) button.
    void Click(int x)
    {
        AddRemoveButtons &buttons = *Window().AddRemoveButtons1;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(x, 10), buttons.mapToGlobal(QPointF(x, 10)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&buttons, &event);
        }
    }
    void Add() { Click(10); }
    void Remove() { Click(30); }
    void Select() { Window().PushButtonSelect->click(); }
    void Cancel() { Window().PushButtonSelect1->click(); }

    // The open cell editor, or nullptr.
    QLineEdit *Editor() { return qobject_cast<QLineEdit *>(List().CellEditor()); }
    // Types text into the open cell editor key by key, running what each key leaves queued; a key
    // with no editor open fails the test.
    void Type(const QString &text)
    {
        for (QChar c : text) {
            QLineEdit *editor = Editor();
            if (!editor) {
                ADD_FAILURE() << "no cell is being edited for " << QString(c).toStdString();
                return;
            }
            if (c == QLatin1Char('\t'))
                QTest::keyClick(editor, Qt::Key_Tab);
            else
                QTest::keyClicks(editor, QString(c));
            RunQueued();
        }
    }
    // Presses key in the open cell editor and runs what it leaves queued.
    void Key(Qt::Key key)
    {
        if (QLineEdit *editor = Editor())
            QTest::keyClick(editor, key);
        else
            ADD_FAILURE() << "no cell is being edited";
        RunQueued();
    }
    // Runs the calls that handlers have queued for after their event, as the event loop would.
    static void RunQueued() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
    // The cell being edited as "row,column", or "none".
    QString Edited()
    {
        return List().EditedRow() < 0
                   ? QStringLiteral("none")
                   : QStringLiteral("%1,%2").arg(List().EditedRow()).arg(List().EditedColumn());
    }

    QStringList Messages() const { return h.tp.dialogs.messageBoxes; }
    bool Open() const { return OpenWindowEditSymbols() != nullptr; }
    // Lets a closed window go as the event loop would.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void Discard()
    {
        delete OpenWindowEditSymbols();
        Settle();
    }

    MenuHarness h;
};

} // namespace editsymbols

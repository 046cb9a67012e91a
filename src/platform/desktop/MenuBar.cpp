#include "platform/desktop/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The toolkit's own edit actions on whatever text field has the focus.
void EditInFocus(const char *slot)
{
    QWidget *w = QApplication::focusWidget();
    if (w &&
        (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)))
        QMetaObject::invokeMethod(w, slot);
}

void ClearInFocus()
{
    QWidget *w = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->del();
    else if (auto *edit = qobject_cast<QTextEdit *>(w))
        edit->textCursor().removeSelectedText();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->textCursor().removeSelectedText();
}

// The bar is never drawn (see MenuBar.h). A native bar would make Qt's platform theme ask the
// session bus for a global menu service at once, a connection the program has no use for (and,
// where no session bus runs, one that makes libdbus start a bus that outlives the program).
std::unique_ptr<QMenuBar> NewBar()
{
    const bool wasNonNative = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
    auto bar = std::make_unique<QMenuBar>();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, wasNonNative);
    return bar;
}

} // namespace

MenuBar::MenuBar() : mBar(NewBar()) {}

MenuBar::~MenuBar() = default;

int MenuBar::AddMenu(const QString &name, const QString &text)
{
    QMenu *menu = mBar->addMenu(text);
    menu->setObjectName(name);
    mMenus.push_back(menu);
    return MenuCount() - 1;
}

void MenuBar::AddItem(int menuIndex, const QString &name, const QString &text, const QString &shortcut,
                      Kind kind)
{
    QMenu *menu = menuAt(menuIndex);
    if (!menu)
        return;
    QAction *action = kind == Kind::Separator ? menu->addSeparator() : menu->addAction(text);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    switch (kind) {
    case Kind::Quit:
        action->setMenuRole(QAction::QuitRole);
        QObject::connect(action, &QAction::triggered, action, [] { QCoreApplication::quit(); });
        break;
    case Kind::Undo:
        QObject::connect(action, &QAction::triggered, action, [] { EditInFocus("undo"); });
        break;
    case Kind::Cut:
        QObject::connect(action, &QAction::triggered, action, [] { EditInFocus("cut"); });
        break;
    case Kind::Copy:
        QObject::connect(action, &QAction::triggered, action, [] { EditInFocus("copy"); });
        break;
    case Kind::Paste:
        QObject::connect(action, &QAction::triggered, action, [] { EditInFocus("paste"); });
        break;
    case Kind::Clear:
        QObject::connect(action, &QAction::triggered, action, [] { ClearInFocus(); });
        break;
    case Kind::SelectAll:
        QObject::connect(action, &QAction::triggered, action, [] { EditInFocus("selectAll"); });
        break;
    case Kind::Separator:
        break;
    }
}

int MenuBar::MenuCount() const
{
    return int(mMenus.size());
}

QMenu *MenuBar::menuAt(int i) const
{
    return i >= 0 && i < MenuCount() ? mMenus[size_t(i)] : nullptr;
}

void MenuBar::Attach(QWidget *window) const
{
    // Only the quit shortcut is added: text fields already answer the edit shortcuts themselves.
    for (int i = 0; i < MenuCount(); ++i) {
        const auto actions = menuAt(i)->actions();
        for (QAction *a : actions)
            if (a->menuRole() == QAction::QuitRole)
                window->addAction(a);
    }
}
